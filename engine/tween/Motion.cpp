/*
 * Connects a tween to the object it moves: the position in x and y is pushed to the object on
 * update, and the immovable flag is borrowed until the end.
 */
#include "engine/tween/Motion.h"

#include "engine/camera/VxObject.h"

namespace vx {

Motion& Motion::setObject(std::shared_ptr<VxObject> object) {
    _object = std::move(object);
    if (_object) {
        // The flag must be saved before it is overwritten, as onEnd restores this value.
        _wasObjectImmovable = _object->immovable;
        _object->set_immovable(true);
    }
    return *this;
}

void Motion::postUpdate() {
    // The local copy keeps the object alive if setPosition leads to this tween being destroyed.
    if (auto object = _object) object->setPosition(x, y);
}

void Motion::update(double elapsed) {
    VxTween::update(elapsed);
    postUpdate();
}

void Motion::onEnd() {
    // Restored before the base call, which may start the next chained tween.
    if (_object) _object->set_immovable(_wasObjectImmovable);
    VxTween::onEnd();
}

bool Motion::isTweenOf(const platform::Dynamic& object, std::optional<std::string_view> field) const {
    // Without a field any tween of this object matches; with one, only "x" and "y" do.
    return _object && object.objectRef() == _object && (!field || *field == "x" || *field == "y");
}

void Motion::destroy() {
    VxTween::destroy();
    _object = nullptr;
}

double Motion::durationFor(double length, double durationOrSpeed, bool useDuration) {
    if (useDuration) return durationOrSpeed;
    // A length of 100 at speed 50 takes 2 seconds.
    return durationOrSpeed != 0 ? length / durationOrSpeed : 0;
}

}  // namespace vx
