#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/math/VxPoint.h"
#include "platform/runtime/Dynamic.h"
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

// Null for an absent object.
template <class T>
platform::Dynamic objectValue(const std::shared_ptr<T>& object) {
    return object ? platform::Dynamic(object) : platform::Dynamic();
}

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

// Registers the by-name properties of VxBasic, VxPointRef and groups ("length") (once; later
// calls do nothing). Objects and a basic's cameras register theirs with the camera library,
// screens and the VxG statics with the game object.
void registerCoreProperties();

}  // namespace vx
