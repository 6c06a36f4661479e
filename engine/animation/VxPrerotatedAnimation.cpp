/*
 * Turns an angle into the index of the nearest pre-drawn rotation and pushes it to the controller
 * when it changes.
 */
#include "engine/animation/VxPrerotatedAnimation.h"

#include <cmath>
#include <stdexcept>

#include "engine/animation/VxAnimationController.h"
#include "platform/runtime/IntMath.h"

namespace vx {

VxPrerotatedAnimation::VxPrerotatedAnimation(std::weak_ptr<VxAnimationController> parent, double baked)
    : VxBaseAnimation(std::move(parent), std::string(PREROTATED)),
      rotations(platform::toInt32(std::floor(360 / baked + 0.5))),
      baked(baked) {}

int VxPrerotatedAnimation::set_curIndex(int value) {
    curIndex = value;
    if (auto controller = parent.lock()) controller->set_frameIndex(value);
    return value;
}

double VxPrerotatedAnimation::set_angle(double value) {
    if (std::isnan(value)) throw std::runtime_error("angle must not be NaN");
    int h = platform::toInt32(std::floor(std::fmod(value, 360)));
    if (h < 0) h = platform::wrapAdd(h, 360);
    // Rounds to the nearest step, and the modulo wraps the last half step to frame 0. With baked
    // 90 there are 4 rotations: -10 becomes 350, 350 / 90 + 0.5 floors to 4, and 4 mod 4 is 0.
    int n = platform::intMod(platform::toInt32(std::floor(h / baked + 0.5)), rotations);
    if (n != curIndex) set_curIndex(n);
    angle = value;
    return value;
}

std::shared_ptr<VxBaseAnimation> VxPrerotatedAnimation::clone(std::weak_ptr<VxAnimationController> newParent) const {
    return std::make_shared<VxPrerotatedAnimation>(std::move(newParent), baked);
}

}  // namespace vx
