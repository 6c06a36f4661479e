/*
 * Turns sticks, gamepad triggers, the directional pad and the mouse into x and y values with a
 * moved state per axis. update() reads the device and passes the numbers to the virtual
 * updateValues(), which presses or releases xMoved and yMoved. check() then tests those states, so
 * it answers for the latest update(). Subclasses redefine movement by overriding updateValues().
 */
#include "engine/input/actions/VxActionInputAnalogs.h"

#include <cmath>

#include "engine/core/VxG.h"
#include "engine/gamepad/VxGamepadInputID.h"
#include "engine/gamepad/VxGamepadManager.h"
#include "engine/input/actions/VxAction.h"
#include "engine/input/mouse/VxMouse.h"

namespace vx {

namespace {

bool moving(const VxInput& moved) { return moved.get_pressed(); }
bool still(const VxInput& moved) { return moved.get_released(); }

}  // namespace

VxActionInputAnalog::VxActionInputAnalog(VxInputDevice device, int32_t inputID, int32_t trigger, int32_t axis,
                                         int32_t deviceID)
    : VxActionInput(VxInputType::ANALOG, device, inputID, trigger, deviceID), axis(axis) {}

bool VxActionInputAnalog::checkAxis(bool isX, int32_t state) const {
    return compareState(state, (isX ? xMoved : yMoved).current);
}

bool VxActionInputAnalog::check(VxAction& action) {
    bool answer = false;
    switch (axis) {
        case 0: answer = checkAxis(true, trigger); break;
        case 1: answer = checkAxis(false, trigger); break;
        case 2: answer = checkAxis(true, trigger) && checkAxis(false, trigger); break;
        case 3:
            switch (trigger) {
                case VxInputState::PRESSED: answer = moving(xMoved) || moving(yMoved); break;
                case VxInputState::RELEASED: answer = still(xMoved) || still(yMoved); break;
                case VxInputState::JUST_PRESSED:
                    // Only a start from rest counts: if y has been moving for a while and x goes
                    // from 0 to 1, yMoved is neither just pressed nor still, so the answer is no.
                    answer = (xMoved.get_justPressed() && (yMoved.get_justPressed() || still(yMoved))) ||
                             (still(xMoved) && yMoved.get_justPressed());
                    break;
                case VxInputState::JUST_RELEASED:
                    answer = (xMoved.get_justReleased() && still(yMoved)) ||
                             (still(xMoved) && yMoved.get_justReleased());
                    break;
                default: break;
            }
            break;
        default: break;
    }
    if (answer) {
        // Values set by an input that answered earlier are kept; each axis is filled on its own.
        if (!action._x) action._x = x;
        if (!action._y) action._y = y;
    }
    return answer;
}

// NaN compares unequal to 0, so it counts as movement.
void VxActionInputAnalog::updateValues(double newX, double newY) {
    newX != 0 ? xMoved.press() : xMoved.release();
    newY != 0 ? yMoved.press() : yMoved.release();
    x = newX;
    y = newY;
}

void VxActionInputAnalogGamepad::update() {
    // ALL names no single pad to read, so the values and moved states stay as they are.
    if (deviceID == VxInputDeviceID::ALL) return;
    std::shared_ptr<VxGamepad> pad;
    if (VxG::gamepads) {
        if (deviceID == VxInputDeviceID::FIRST_ACTIVE)
            pad = VxG::gamepads->getFirstActiveGamepad();
        else if (deviceID >= 0)
            pad = VxG::gamepads->getByID(deviceID);
    }
    // Zeros release both axes, so a stick that was tilted when its pad vanished does not go on
    // counting as moving.
    if (!pad) {
        updateValues(0, 0);
        return;
    }
    using ID = VxGamepadInputID;
    switch (inputID) {
        case ID::LEFT_TRIGGER:
        case ID::RIGHT_TRIGGER:
        case ID::POINTER_X:
        case ID::POINTER_Y: updateValues(pad->getAxis(inputID), 0); break;
        case ID::LEFT_ANALOG_STICK:
        case ID::RIGHT_ANALOG_STICK: {
            auto* stick = pad->mapping ? pad->mapping->getAnalogStick(inputID) : nullptr;
            updateValues(pad->getAnalogXAxisValue(stick), pad->getAnalogYAxisValue(stick));
            break;
        }
        case ID::DPAD: {
            auto held = [&](int id) { return pad->pressed.check(id); };
            // Left wins over right and up over down: left, right and down held together give x -1
            // and y 1.
            double dx = held(ID::DPAD_LEFT) ? -1 : held(ID::DPAD_RIGHT) ? 1 : 0;
            double dy = held(ID::DPAD_UP) ? -1 : held(ID::DPAD_DOWN) ? 1 : 0;
            updateValues(dx, dy);
            break;
        }
        default: break;
    }
}

void VxActionInputAnalogMousePosition::update() {
    if (VxG::mouse) updateValues(VxG::mouse->x, VxG::mouse->y);
}

// A NaN on either side differs.
void VxActionInputAnalogMousePosition::updateValues(double newX, double newY) {
    // The comparison needs the old position, so it comes before the store. Going from (100, 50) to
    // (104, 50) presses xMoved and releases yMoved; staying at 104 releases xMoved on the next
    // update.
    !(newX == x) ? xMoved.press() : xMoved.release();
    !(newY == y) ? yMoved.press() : yMoved.release();
    x = newX;
    y = newY;
}

// A pixelsPerUnit of 0 or less becomes 1, which keeps the later division from dividing by zero or
// flipping the direction. invertY comes before invertX in the parameters, and as both are bool a
// swap compiles silently.
VxActionInputAnalogMouseMotion::VxActionInputAnalogMouseMotion(int32_t trigger, int32_t axis, int32_t pixelsPerUnit,
                                                               double deadZone, bool invertY, bool invertX)
    : VxActionInputAnalog(VxInputDevice::MOUSE, -1, trigger, axis),
      pixelsPerUnit(pixelsPerUnit <= 0 ? 1 : pixelsPerUnit),
      deadZone(deadZone),
      invertX(invertX),
      invertY(invertY) {}

void VxActionInputAnalogMouseMotion::update() {
    if (VxG::mouse) updateXYPosition(VxG::mouse->x, VxG::mouse->y);
}

void VxActionInputAnalogMouseMotion::updateXYPosition(double newX, double newY) {
    double dx = newX - lastX;
    double dy = newY - lastY;
    // The position is stored whatever the dead zone does later, so slow motion is dropped and not
    // saved up. With 20 pixels per unit and a dead zone of 0.1, a one-pixel step is 0.05 and
    // becomes 0, however often it repeats.
    lastX = newX;
    lastY = newY;
    if (invertX) dx = -dx;
    if (invertY) dy = -dy;
    dx /= pixelsPerUnit;
    dy /= pixelsPerUnit;
    if (std::fabs(dx) < deadZone) dx = 0;
    if (std::fabs(dy) < deadZone) dy = 0;
    updateValues(dx, dy);
}

void VxActionInputAnalogClickAndDragMouseMotion::updateValues(double newX, double newY) {
    // Reached through the virtual call that ends updateXYPosition(), when lastX and lastY have
    // already moved on. Travel with the button up is therefore swallowed, and pressing the button
    // starts from the current position without a jump.
    auto held = VxMouseButton::getByID(button);
    if (!held || !held->get_pressed()) newX = newY = 0;
    VxActionInputAnalog::updateValues(newX, newY);
}

}  // namespace vx
