#pragma once
#include <memory>

#include "engine/tween/VxTween.h"

namespace vx {

// Blends two ARGB colours channel by channel; colours a sprite (its "color" and
// "alpha" properties) when one is given.
class ColorTween : public VxTween {
public:
    using VxTween::VxTween;
    std::string className() const override { return "ColorTween"; }

    VxColor color{0u};
    VxColor startColor{0u};
    VxColor endColor{0u};
    std::shared_ptr<VxObject> sprite;

    ColorTween& tween(double duration, VxColor fromColor, VxColor toColor, std::shared_ptr<VxObject> sprite);
    void destroy() override;
    void update(double elapsed) override;
    bool isTweenOf(const platform::Dynamic& object, std::optional<std::string_view> field = {}) const override;
};

}  // namespace vx
