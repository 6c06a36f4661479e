/*
 * Moves a button through its four states, with last remembering the state before the latest change
 * or update.
 */
#include "engine/input/VxInput.h"

namespace vx {

void VxInput::press() {
    last = current;
    // A repeated press while the button is held gives PRESSED, not a second JUST_PRESSED.
    current = get_pressed() ? VxInputState::PRESSED : VxInputState::JUST_PRESSED;
}

void VxInput::release() {
    last = current;
    current = get_pressed() ? VxInputState::JUST_RELEASED : VxInputState::RELEASED;
}

void VxInput::update() {
    // After a press from rest last is still RELEASED, so the first update only copies current; the
    // second finds both equal and settles it.
    if (last == VxInputState::JUST_RELEASED && current == VxInputState::JUST_RELEASED) {
        last = current = VxInputState::RELEASED;
    } else if (last == VxInputState::JUST_PRESSED && current == VxInputState::JUST_PRESSED) {
        last = current = VxInputState::PRESSED;
    } else {
        last = current;
    }
}

void VxInput::reset() { current = last = VxInputState::RELEASED; }

bool VxInput::hasState(int32_t state) const {
    switch (state) {
        case VxInputState::JUST_RELEASED: return get_justReleased();
        case VxInputState::RELEASED: return get_released();
        case VxInputState::PRESSED: return get_pressed();
        case VxInputState::JUST_PRESSED: return get_justPressed();
        default: return false;
    }
}

}  // namespace vx
