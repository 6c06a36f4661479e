#pragma once
#include <functional>

#include "engine/tween/VxTween.h"

namespace vx {

// Tweens a number and hands it to a function every step.
class NumTween : public VxTween {
public:
    using VxTween::VxTween;
    std::string className() const override { return "NumTween"; }

    double value = 0;
    std::function<void(double)> _tweenFunction;
    double _start = 0;
    double _range = 0;

    NumTween& tween(double fromValue, double toValue, double duration, std::function<void(double)> tweenFunction);
    void destroy() override;
    void update(double elapsed) override;
};

}  // namespace vx
