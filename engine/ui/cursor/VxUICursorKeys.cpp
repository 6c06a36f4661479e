// The cursor's five binding lists, built from a code of flag bits, and its gamepad.
#include "engine/core/VxG.h"
#include "engine/core/VxKey.h"
#include "engine/gamepad/VxGamepad.h"
#include "engine/gamepad/VxGamepadInputID.h"
#include "engine/gamepad/VxGamepadManager.h"
#include "engine/ui/cursor/VxMultiGamepadAnalogStick.h"
#include "engine/ui/cursor/VxMultiKey.h"
#include "engine/ui/cursor/VxUICursor.h"

namespace vx {

namespace {
std::shared_ptr<VxBaseMultiInput> key(int code, VxBaseMultiInput::Codes combos = std::nullopt,
                                      VxBaseMultiInput::Codes forbiddens = std::nullopt) {
    return std::make_shared<VxMultiKey>(code, std::move(combos), std::move(forbiddens));
}
}  // namespace

// Destroys the bindings before dropping them, so a binding held elsewhere is no longer usable
// after this call.
void VxUICursor::_clearKeys() {
    for (Bindings* list : {&keysUp, &keysDown, &keysLeft, &keysRight, &keysClick}) {
        for (auto it = list->rbegin(); it != list->rend(); ++it)
            if (*it) (*it)->destroy();
        list->clear();
    }
}

void VxUICursor::_addToKeys(Bindings& list, std::shared_ptr<VxBaseMultiInput> binding) {
    // A binding equal to a listed one is dropped. Several sets ask for the same click key, for
    // example ENTER for both TAB and the arrows, and this check is what keeps such repeats out of
    // the list.
    for (const auto& existing : list)
        if (binding->equals(existing.get())) return;
    list.push_back(std::move(binding));
}

// Rebuilds all five lists, so bindings added by hand are lost. The code is a combination of flag
// bits: KEYS_TAB | KEYS_ARROWS is 1 + 256 = 257 and takes the TAB block and one pass of the key
// loop. It is stored so that set_gamepad can repeat the build.
void VxUICursor::setDefaultKeys(int code) {
    _defaultCode = code;
    _clearKeys();
    struct Keys {
        int bit, right, left, down, up;
    };
    if (code & KEYS_TAB) {
        // SHIFT is forbidden here because SHIFT with TAB is the binding for left; without that,
        // the combination would match both directions.
        _addToKeys(keysRight, key(VxKey::TAB, std::nullopt, std::vector<int>{VxKey::SHIFT}));
        _addToKeys(keysLeft, key(VxKey::TAB, std::vector<int>{VxKey::SHIFT}));
        _addToKeys(keysClick, key(VxKey::ENTER));
    }
    for (const Keys& set :
         {Keys{KEYS_ARROWS, VxKey::RIGHT, VxKey::LEFT, VxKey::DOWN, VxKey::UP},
          Keys{KEYS_WASD, VxKey::D, VxKey::A, VxKey::S, VxKey::W},
          Keys{KEYS_NUMPAD, VxKey::NUMPADSIX, VxKey::NUMPADFOUR, VxKey::NUMPADTWO, VxKey::NUMPADEIGHT}}) {
        if (!(code & set.bit)) continue;
        _addToKeys(keysRight, key(set.right));
        _addToKeys(keysLeft, key(set.left));
        _addToKeys(keysDown, key(set.down));
        _addToKeys(keysUp, key(set.up));
        _addToKeys(keysClick, key(VxKey::ENTER));
    }
    // Must come before the button and stick bindings, which receive _gamepad as they are made. A
    // gamepad already set is kept, and if none is found the bindings are built with null.
    if (!_gamepad) _gamepad = getGamepad(true);

    using ID = VxGamepadInputID;
    auto button = [this](int id) { return std::make_shared<VxMultiGamepad>(_gamepad, id); };
    if (code & GAMEPAD_DPAD) {
        _addToKeys(keysLeft, button(ID::DPAD_LEFT));
        _addToKeys(keysRight, button(ID::DPAD_RIGHT));
        _addToKeys(keysDown, button(ID::DPAD_DOWN));
        _addToKeys(keysUp, button(ID::DPAD_UP));
        _addToKeys(keysClick, button(ID::A));
    }
    if (code & GAMEPAD_SHOULDER_BUTTONS) {
        _addToKeys(keysLeft, button(ID::LEFT_SHOULDER));
        _addToKeys(keysRight, button(ID::RIGHT_SHOULDER));
        _addToKeys(keysClick, button(ID::A));
    }
    for (const auto& entry : {std::pair{GAMEPAD_LEFT_STICK, ID::LEFT_ANALOG_STICK},
                              std::pair{GAMEPAD_RIGHT_STICK, ID::RIGHT_ANALOG_STICK}}) {
        if (!(code & entry.first)) continue;
        const auto stickID = entry.second;
        auto stick = [&](XY axis, bool positive) {
            // The last value picks the half of the axis: false serves left and up, true serves
            // right and down.
            return std::make_shared<VxMultiGamepadAnalogStick>(_gamepad, StickInput{stickID, axis, positive});
        };
        _addToKeys(keysLeft, stick(XY::X, false));
        _addToKeys(keysRight, stick(XY::X, true));
        _addToKeys(keysUp, stick(XY::Y, false));
        _addToKeys(keysDown, stick(XY::Y, true));
        _addToKeys(keysClick, button(ID::A));
    }
}

// The preference is tried first. If it yields nothing and exhaustive is set, the first non-null
// active gamepad is taken; otherwise the result is null.
std::shared_ptr<VxGamepad> VxUICursor::getGamepad(bool exhaustive) const {
    auto pads = VxG::gamepads;
    if (!pads) return nullptr;
    std::shared_ptr<VxGamepad> found;
    switch (gamepadAutoConnect.kind) {
        case GamepadAutoConnectPreference::Never:
            break;
        case GamepadAutoConnectPreference::FirstActive:
            found = pads->getFirstActiveGamepad();
            break;
        case GamepadAutoConnectPreference::LastActive:
            found = pads->lastActive;
            break;
        case GamepadAutoConnectPreference::GamepadID: {
            const int id = gamepadAutoConnect.id;
            // Here the id is an index into _activeGamepads, and one outside the range leaves found
            // null.
            if (id >= 0 && id < static_cast<int>(pads->_activeGamepads.size())) found = pads->_activeGamepads[id];
            break;
        }
    }
    if (!found && exhaustive) {
        const int n = pads->get_numActiveGamepads();
        // The index stays below both the reported count and the vector's size, and null entries
        // are passed over because the loop only stops once found is set.
        for (int i = 0; i < n && i < static_cast<int>(pads->_activeGamepads.size()) && !found; ++i)
            found = pads->_activeGamepads[i];
    }
    return found;
}

std::shared_ptr<VxGamepad> VxUICursor::set_gamepad(std::shared_ptr<VxGamepad> gamepad) {
    // Set before the rebuild, since setDefaultKeys looks for a gamepad by itself when _gamepad is
    // null. Passing null therefore starts a new search and may leave another gamepad in place.
    _gamepad = gamepad;
    setDefaultKeys(_defaultCode);
    // Bindings that are not a VxMultiGamepad fail the cast and stay as they are.
    for (Bindings* list : {&keysUp, &keysDown, &keysLeft, &keysRight, &keysClick})
        for (const auto& binding : *list)
            if (auto* padBinding = dynamic_cast<VxMultiGamepad*>(binding.get())) padBinding->gamepad = _gamepad;
    return gamepad;
}

}  // namespace vx
