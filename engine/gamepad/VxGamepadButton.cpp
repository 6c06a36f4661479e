/*
 * Moves a button through its four states: press() and release() pick the next state from the
 * current one, and update() ages it.
 */
#include "engine/gamepad/VxGamepadButton.h"

namespace vx {

void VxGamepadButton::press() {
    last = current;
    current = (current == PRESSED || current == JUST_PRESSED) ? PRESSED : JUST_PRESSED;
}

void VxGamepadButton::release() {
    last = current;
    current = (current == PRESSED || current == JUST_PRESSED) ? JUST_RELEASED : RELEASED;
}

void VxGamepadButton::update() {
    // A just-state needs two updates to settle: after press() the first only copies JUST_PRESSED
    // into last, and the second turns current into PRESSED.
    if (last == JUST_RELEASED && current == JUST_RELEASED)
        current = RELEASED;
    else if (last == JUST_PRESSED && current == JUST_PRESSED)
        current = PRESSED;
    last = current;
}

bool VxGamepadButton::hasState(int state) const {
    switch (state) {
        case JUST_RELEASED: return current == JUST_RELEASED;
        case RELEASED: return current == RELEASED || current == JUST_RELEASED;
        case PRESSED: return current == PRESSED || current == JUST_PRESSED;
        case JUST_PRESSED: return current == JUST_PRESSED;
        default: return false;
    }
}

}  // namespace vx
