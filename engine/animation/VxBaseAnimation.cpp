/*
 * Stores an animation's frame index and passes it to the controller only while that animation is
 * the current one.
 */
#include "engine/animation/VxBaseAnimation.h"

#include "engine/animation/VxAnimationController.h"

namespace vx {

int VxBaseAnimation::set_curIndex(int value) {
    curIndex = value;
    if (auto controller = parent.lock())
        if (controller->get_curAnim().get() == this) controller->set_frameIndex(value);
    return value;
}

void VxBaseAnimation::destroy() {
    parent.reset();
    name = std::nullopt;
}

}  // namespace vx
