/*
 * Applies a keyboard scheme as bindings plus a label, or changes the label alone.
 */
#include "engine/input/actions/VxActionInput.h"
#include "sourceQRV/controls/Controls.h"

namespace game {

void Controls::setKeyboardScheme(KeyboardScheme scheme, bool reset) {
    // Must come before the loop, or it would remove the new keys too.
    if (reset) removeKeyboard();
    keyboardScheme = scheme;
    for (auto& [control, keys] : scheme.layout()) bindKeys(control, keys);
}

void Controls::removeKeyboard() {
    removeInputsWhere([](const vx::VxActionInput& input) { return input.device == vx::VxInputDevice::KEYBOARD; });
}

// None merged with Solo gives Solo; Solo merged with Duo gives Custom.
void Controls::mergeKeyboardScheme(KeyboardScheme scheme) {
    if (scheme == KeyboardScheme::None()) return;
    keyboardScheme = keyboardScheme == KeyboardScheme::None() ? scheme : KeyboardScheme::Custom();
}

}  // namespace game
