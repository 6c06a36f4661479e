#pragma once
#include <memory>

#include "engine/animation/VxBaseAnimation.h"

namespace vx {

// Picks the frame of a baked-rotation strip from an angle.
class VxPrerotatedAnimation : public VxBaseAnimation {
public:
    static constexpr const char* PREROTATED = "prerotated_animation";

    VxPrerotatedAnimation(std::weak_ptr<VxAnimationController> parent, double baked);

    // Shows the index whatever animation is current.
    int set_curIndex(int value) override;
    double get_angle() const { return angle; }
    // Throws "angle must not be NaN", and "Mod by 0 Error." when the strip has no rotations.
    double set_angle(double value);
    std::shared_ptr<VxBaseAnimation> clone(std::weak_ptr<VxAnimationController> newParent) const override;

    int rotations = 0;
    double baked = 0;

private:
    double angle = 0;
};

}  // namespace vx
