#pragma once
#include <string>

#include "engine/math/VxPoint.h"
#include "platform/runtime/Object.h"

namespace vx {

// A point seen by name (a sprite's scale, offset, origin), so dotted paths reach its x and y.
class VxPointRef : public platform::Object {
public:
    explicit VxPointRef(VxPoint::Ptr point) : point(std::move(point)) {}
    std::string className() const override { return "VxPointRef"; }
    VxPoint::Ptr point;
};

// Registers VxSprite for by-name access once: its properties ("alpha", "color", "flipX",
// "scale.x", ...) and its factory "vx.VxSprite" (arguments x, y, graphic id). Later calls
// do nothing.
void registerSpriteClass();

}  // namespace vx
