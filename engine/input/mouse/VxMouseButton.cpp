/*
 * Ties a button's state to the global mouse: stage events change it only while that mouse exists
 * and is enabled, and each update passes the remembered press position and time to the swipe
 * tracker.
 */
#include "engine/input/mouse/VxMouseButton.h"

#include "engine/core/VxG.h"
#include "engine/input/VxSwipe.h"
#include "engine/input/mouse/VxMouse.h"
#include "engine/util/VxDestroyUtil.h"

namespace vx {

void VxMouseButton::update() {
    // The state advances first, so the tracker works with this step's state.
    VxInput::update();
    if (VxG::mouse) VxSwipe::track(*this, *VxG::mouse, justPressedPosition, justPressedTimeInTicks);
}

void VxMouseButton::onDown() {
    if (VxG::mouse && VxG::mouse->enabled) pressBetweenSteps();
}

void VxMouseButton::onUp() {
    if (VxG::mouse && VxG::mouse->enabled) releaseBetweenSteps();
}

void VxMouseButton::destroy() { justPressedPosition = VxDestroyUtil::put(justPressedPosition); }

std::shared_ptr<VxMouseButton> VxMouseButton::getByID(int32_t id) {
    if (!VxG::mouse) return nullptr;
    switch (id) {
        case LEFT: return VxG::mouse->_leftButton;
        case MIDDLE: return VxG::mouse->_middleButton;
        case RIGHT: return VxG::mouse->_rightButton;
        default: return nullptr;
    }
}

}  // namespace vx
