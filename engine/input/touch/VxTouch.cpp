/*
 * Keeps one finger's position and button state together: positions arrive in stage coordinates
 * through setXY(), and update() advances the state before swipe tracking. After destroy() the
 * input is null, so update() does nothing.
 */
#include "engine/input/touch/VxTouch.h"

#include "engine/core/VxG.h"
#include "engine/core/VxGameRoot.h"
#include "engine/input/VxSwipe.h"
#include "engine/util/VxDestroyUtil.h"

namespace vx {

VxTouch::VxTouch(int32_t x, int32_t y, int32_t pointID) : input(std::make_shared<VxInput>(pointID)) { setXY(x, y); }

void VxTouch::update() {
    if (!input) return;
    input->update();
    VxSwipe::track(*input, *this, justPressedPosition, justPressedTimeInTicks);
}

void VxTouch::setXY(int32_t x, int32_t y) {
    flashPoint = {static_cast<double>(x), static_cast<double>(y)};
    // With no game root yet, the stage coordinates are used unconverted.
    if (VxG::game) flashPoint = VxG::game->globalToLocal(flashPoint);
    setGlobalScreenPositionUnsafe(flashPoint.x, flashPoint.y);
}

void VxTouch::recycle(int32_t x, int32_t y, int32_t pointID) {
    setXY(x, y);
    if (!input) return;
    input->ID = pointID;
    input->reset();
}

void VxTouch::destroy() {
    input = nullptr;
    justPressedPosition = VxDestroyUtil::put(justPressedPosition);
}

}  // namespace vx
