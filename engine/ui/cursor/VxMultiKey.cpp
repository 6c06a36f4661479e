/*
 * Answers a binding's checks from the global key manager, which is looked up again on each call;
 * without one, no key counts as held.
 */
#include "engine/ui/cursor/VxMultiKey.h"

#include "engine/core/VxG.h"
#include "engine/core/VxInputState.h"
#include "engine/input/keyboard/VxKeyboard.h"

namespace vx {

namespace {
bool keyStatus(int code, int32_t state) { return VxG::keys && VxG::keys->checkStatus(code, state); }
bool anyHeld(const VxBaseMultiInput::Codes& codes) {
    return VxG::keys && codes && VxG::keys->checkKeyArrayState(*codes, VxInputState::PRESSED);
}
}  // namespace

bool VxMultiKey::checkJustPressed() const { return keyStatus(input, VxInputState::JUST_PRESSED); }
bool VxMultiKey::checkJustReleased() const { return keyStatus(input, VxInputState::JUST_RELEASED); }
bool VxMultiKey::checkPressed() const { return keyStatus(input, VxInputState::PRESSED); }
// True is passed to require a held combo key and false to require that no forbidden key is held.
// Without a key manager the second still passes.
bool VxMultiKey::checkCombos(bool value) const { return anyHeld(combos) == value; }
bool VxMultiKey::checkForbiddens(bool value) const { return anyHeld(forbiddens) == value; }

}  // namespace vx
