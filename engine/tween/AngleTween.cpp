/*
 * Moves an angle along a signed range by the scale taken from VxTween, and turns the sprite, if
 * there is one, to match.
 */
#include "engine/tween/AngleTween.h"

#include <cmath>

#include "engine/camera/VxObject.h"

namespace vx {

AngleTween& AngleTween::tween(double fromAngle, double toAngle, double duration, std::shared_ptr<VxObject> sprite) {
    angle = _start = fromAngle;
    this->duration = duration;
    // The range is not shortened: 350 to 10 turns back through 340 degrees.
    _range = toAngle - fromAngle;
    this->sprite = std::move(sprite);
    if (this->sprite) this->sprite->set_angle(std::fmod(fromAngle, 360));
    start();
    return *this;
}

void AngleTween::update(double elapsed) {
    VxTween::update(elapsed);
    // Reads scale, so the base update has to run first.
    angle = _start + _range * scale;
    if (auto target = sprite) target->set_angle(std::fmod(angle, 360));
}

bool AngleTween::isTweenOf(const platform::Dynamic& object, std::optional<std::string_view> field) const {
    return sprite && object.objectRef() == sprite && (!field || *field == "angle");
}

void AngleTween::destroy() {
    VxTween::destroy();
    sprite = nullptr;
}

}  // namespace vx
