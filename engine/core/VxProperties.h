#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/math/VxPoint.h"
#include "platform/runtime/Object.h"

namespace vx {

// A point seen by name (an object's velocity, a sprite's scale), so dotted paths reach
// its x and y.
class VxPointRef : public platform::Object {
public:
    // The one wrapper of `point` while any is held, so every read of a point by name
    // gives the same object; null for a null point.
    static std::shared_ptr<VxPointRef> of(const VxPoint::Ptr& point);

    explicit VxPointRef(VxPoint::Ptr point) : point(std::move(point)) {}
    ~VxPointRef() override;
    std::string className() const override { return "VxPointRef"; }
    const VxPoint::Ptr point;
};

// Adds a read-only property of `className` that reads as the object's point (null when
// the object has none), so that "name.x" and "name.y" read and write the point itself.
void addPointProperty(const char* className, const char* name, std::function<VxPoint::Ptr(platform::Object&)> point);

template <class T>
void addPointProperty(const char* className, const char* name, VxPoint::Ptr T::*member) {
    addPointProperty(className, name, [member](platform::Object& o) -> VxPoint::Ptr {
        auto* self = dynamic_cast<T*>(&o);
        return self ? self->*member : nullptr;
    });
}

// Registers the by-name properties of VxBasic, VxObject, groups ("length"), VxState and
// the VxG statics (once; later calls do nothing).
void registerCoreProperties();

// The VxG statics as one object for by-name access ("VxG"): writes of updateFramerate,
// drawFramerate, fullscreen, mouse and scaleMode go through their setters; renderMethod
// reads and takes the constant's name.
std::shared_ptr<platform::Object> vxgStatics();

}  // namespace vx
