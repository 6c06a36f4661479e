#pragma once
#include <memory>

#include "engine/tween/VxTween.h"

namespace vx {

// Tweens an angle in degrees; turns a sprite (angle wrapped into -360..360) when one is given.
class AngleTween : public VxTween {
public:
    using VxTween::VxTween;
    std::string className() const override { return "AngleTween"; }

    double angle = 0;
    std::shared_ptr<VxObject> sprite;
    double _start = 0;
    double _range = 0;

    AngleTween& tween(double fromAngle, double toAngle, double duration, std::shared_ptr<VxObject> sprite);
    void destroy() override;
    void update(double elapsed) override;
    bool isTweenOf(const platform::Dynamic& object, std::optional<std::string_view> field = {}) const override;
};

}  // namespace vx
