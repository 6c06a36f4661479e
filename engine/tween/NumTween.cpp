/*
 * Maps the base tween's scale onto a range of numbers and reports the value through a function.
 */
#include "engine/tween/NumTween.h"

namespace vx {

NumTween& NumTween::tween(double fromValue, double toValue, double duration,
                          std::function<void(double)> tweenFunction) {
    value = _start = fromValue;
    _range = toValue - fromValue;
    this->duration = duration;
    _tweenFunction = std::move(tweenFunction);
    // start reads duration, so it must be set first.
    start();
    return *this;
}

void NumTween::update(double elapsed) {
    VxTween::update(elapsed);
    // From 10 to 20, scale 0.25 gives 12.5. The function is also called during a start delay, as
    // the early return only leaves the base update.
    value = _start + _range * scale;
    if (auto function = _tweenFunction) function(value);  // a copy: the callee may destroy the tween
}

void NumTween::destroy() {
    VxTween::destroy();
    _tweenFunction = nullptr;
}

}  // namespace vx
