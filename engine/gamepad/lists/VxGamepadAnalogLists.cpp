/*
 * Turns stick queries into raw axis checks on the gamepad. State checks look the stick up in the
 * gamepad's mapping and test its x and y raw ids, while value reads go straight to the gamepad.
 * Pointer and motion reads first pass the mapping's support flags.
 */
#include "engine/gamepad/lists/VxGamepadAnalogLists.h"

#include "engine/gamepad/VxGamepad.h"

namespace vx {

bool VxGamepadAnalogStateList::checkRaw(int rawID, int state) const { return gamepad.checkStatusRaw(rawID, state); }

bool VxGamepadAnalogStateList::checkX(int stickID) const {
    auto* stick = gamepad.mapping->getAnalogStick(stickID);
    // A model without this stick yields null, which answers false instead of being dereferenced.
    return stick && checkRaw(stick->x, status);
}

bool VxGamepadAnalogStateList::checkY(int stickID) const {
    auto* stick = gamepad.mapping->getAnalogStick(stickID);
    return stick && checkRaw(stick->y, status);
}

bool VxGamepadAnalogStateList::checkXY(int stickID) const {
    auto* stick = gamepad.mapping->getAnalogStick(stickID);
    if (!stick) return false;
    bool xs = checkRaw(stick->x, status);
    bool ys = checkRaw(stick->y, status);
    bool xReleased = checkRaw(stick->x, VxGamepadButton::RELEASED);
    bool yReleased = checkRaw(stick->y, VxGamepadButton::RELEASED);
    // With status JUST_PRESSED, x just pressed and y released gives true; x just pressed while y
    // is neither just pressed nor released gives false, as the stick was already off centre.
    return (xs && ys) || (xs && yReleased) || (ys && xReleased);
}

double VxGamepadAnalogValueList::getAxis(int inputID) const { return gamepad.getAxis(inputID); }
double VxGamepadAnalogValueList::getXAxis(int stickID) const { return gamepad.getXAxis(stickID); }
double VxGamepadAnalogValueList::getYAxis(int stickID) const { return gamepad.getYAxis(stickID); }

VxGamepadAnalogList::VxGamepadAnalogList(const VxGamepad& gamepad)
    : value(gamepad),
      justMoved(VxGamepadButton::JUST_PRESSED, gamepad),
      justReleased(VxGamepadButton::JUST_RELEASED, gamepad) {}

bool VxGamepadSupportedValueList::isSupported() const {
    return kind == Kind::Pointer ? gamepad.mapping->supportsPointer : gamepad.mapping->supportsMotion;
}

double VxGamepadSupportedValueList::getAxis(int inputID) const {
    return isSupported() ? gamepad.getAxis(inputID) : 0.0;
}

}  // namespace vx
