/*
 * Answers a binding's checks from one gamepad. Each check goes through live() first, so the
 * gamepad is not touched when it is absent or disconnected.
 */
#include "engine/ui/cursor/VxMultiGamepad.h"

#include "engine/gamepad/VxGamepad.h"
#include "engine/gamepad/VxGamepadButton.h"

namespace vx {

VxMultiGamepad::VxMultiGamepad(std::shared_ptr<VxGamepad> gamepad, int input, Codes combos, Codes forbiddens)
    : VxBaseMultiInput(input, std::move(combos), std::move(forbiddens)), gamepad(std::move(gamepad)) {}

// Only this binding's share of the gamepad is given up; other owners keep theirs.
void VxMultiGamepad::destroy() {
    VxBaseMultiInput::destroy();
    gamepad = nullptr;
}

bool VxMultiGamepad::live() const { return gamepad && gamepad->connected; }

bool VxMultiGamepad::checkJustPressed() const {
    return live() && gamepad->checkStatus(input, VxGamepadButton::JUST_PRESSED);
}
bool VxMultiGamepad::checkJustReleased() const {
    return live() && gamepad->checkStatus(input, VxGamepadButton::JUST_RELEASED);
}
bool VxMultiGamepad::checkPressed() const { return live() && gamepad->checkStatus(input, VxGamepadButton::PRESSED); }

// Compares "some code is held" with the wanted value, so absent codes match false. A gamepad that
// is not live fails for either value, which means a forbidden list does not pass just because
// nothing can be held.
bool VxMultiGamepad::anyHeld(const Codes& codes, bool value) const {
    if (!live()) return false;
    const bool held = codes && gamepad->checkButtonArrayState(*codes, VxGamepadButton::PRESSED);
    return held == value;
}
bool VxMultiGamepad::checkCombos(bool value) const { return anyHeld(combos, value); }
bool VxMultiGamepad::checkForbiddens(bool value) const { return anyHeld(forbiddens, value); }

}  // namespace vx
