/*
 * Builds the player's actions and spreads every binding over the actions that belong to a control.
 * forEachBound decides which actions those are and which trigger state goes with each; the bind
 * and unbind methods pass it a small function that ends in a static helper working on one action.
 * Removal goes through removeMatching, whether it starts from a control or, in removeInputsWhere,
 * from the whole set.
 */
#include "sourceQRV/controls/Controls.h"

#include <algorithm>

#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/core/VxInputState.h"
#include "engine/input/actions/VxActionManager.h"

namespace game {

using vx::VxActionDigital;
using vx::VxActionInput;
using vx::VxInputDevice;
using S = vx::VxInputState;

namespace {

bool contains(const std::vector<int32_t>& ids, int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Removes and destroys the inputs that match, last to first.
template <class Match>
void removeMatching(VxActionDigital& action, Match matches) {
    // Going down from the end means that taking out entry i does not shift the entries still to be
    // visited.
    for (std::size_t i = action.inputs.size(); i-- > 0;) {
        // The size is read again because remove may have shortened the list during the loop.
        if (i >= action.inputs.size()) continue;
        // A copy and not a reference, since remove may change the vector that a reference would
        // point into.
        auto input = action.inputs[i];
        if (input && matches(*input)) action.remove(input, true);
    }
}

}  // namespace

// The order matters: the actions are made, then added to the set, then indexed by name, and keys
// are bound last because binding dereferences the actions.
Controls::Controls(std::string name, KeyboardScheme scheme) : VxActionSet(std::move(name)) {
    auto make = [](const char* n) { return std::make_shared<VxActionDigital>(n); };
    _up = make("up");
    _left = make("left");
    _right = make("right");
    _down = make("down");
    _upP = make("up-press");
    _leftP = make("left-press");
    _rightP = make("right-press");
    _downP = make("down-press");
    _upR = make("up-release");
    _leftR = make("left-release");
    _rightR = make("right-release");
    _downR = make("down-release");
    _accept = make("accept");
    _back = make("back");
    _pause = make("pause");
    _reset = make("reset");
    _cheat = make("cheat");
    for (auto& action : {_up, _left, _right, _down, _upP, _leftP, _rightP, _downP, _upR, _leftR, _rightR, _downR,
                         _accept, _back, _pause, _reset, _cheat})
        add(action);
    // Keyed by the action's own name, such as "up-press", which is what checkByName and copyFrom
    // look up.
    for (auto& action : digitalActions) byName[action->name] = action;
    // No reset is needed, as the new actions have no keys yet.
    setKeyboardScheme(scheme, false);
}

// Uses find because operator[] would insert a null action for an unknown name, and copyFrom
// dereferences every entry.
bool Controls::checkByName(const std::string& name) {
    auto it = byName.find(name);
    if (it == byName.end()) {
        vx::trace("Controls.checkByName: no action named \"" + name + "\"");
        return false;
    }
    return it->second->check();
}

Controls::Action Controls::getActionFromControl(Control control) const {
    switch (control) {
        case Control::UP:
            return _up;
        case Control::LEFT:
            return _left;
        case Control::RIGHT:
            return _right;
        case Control::DOWN:
            return _down;
        case Control::RESET:
            return _reset;
        case Control::ACCEPT:
            return _accept;
        case Control::BACK:
            return _back;
        case Control::PAUSE:
            return _pause;
        case Control::CHEAT:
            return _cheat;
    }
    // Reached only by a value outside the enumerators, since the switch returns for all nine.
    return _up;
}

// LEFT calls func three times: left with PRESSED, left-press with JUST_PRESSED and left-release
// with JUST_RELEASED. ACCEPT calls it once, with JUST_PRESSED.
void Controls::forEachBound(Control control, const BoundFn& func) const {
    auto direction = [&](const Action& held, const Action& pressed, const Action& released) {
        func(*held, S::PRESSED);
        func(*pressed, S::JUST_PRESSED);
        func(*released, S::JUST_RELEASED);
    };
    switch (control) {
        case Control::UP:
            direction(_up, _upP, _upR);
            break;
        case Control::LEFT:
            direction(_left, _leftP, _leftR);
            break;
        case Control::RIGHT:
            direction(_right, _rightP, _rightR);
            break;
        case Control::DOWN:
            direction(_down, _downP, _downR);
            break;
        default:
            func(*getActionFromControl(control), S::JUST_PRESSED);
            break;
    }
}

// Binding two keys to LEFT makes six addKey calls, two on each of its three actions.
void Controls::bindKeys(Control control, const std::vector<int32_t>& keys) {
    forEachBound(control, [&](VxActionDigital& action, int32_t state) { addKeys(action, keys, state); });
}

// The trigger state is ignored: an input is matched by its key alone, on each action of the
// control.
void Controls::unbindKeys(Control control, const std::vector<int32_t>& keys) {
    forEachBound(control, [&](VxActionDigital& action, int32_t) { removeKeys(action, keys); });
}

void Controls::bindButtons(Control control, int32_t id, const std::vector<int32_t>& buttons) {
    forEachBound(control, [&](VxActionDigital& action, int32_t state) { addButtons(action, buttons, state, id); });
}

void Controls::unbindButtons(Control control, int32_t gamepadID, const std::vector<int32_t>& buttons) {
    forEachBound(control, [&](VxActionDigital& action, int32_t) { removeButtons(action, gamepadID, buttons); });
}

void Controls::addKeys(VxActionDigital& action, const std::vector<int32_t>& keys, int32_t state) {
    for (int32_t key : keys) action.addKey(key, state);
}

void Controls::addButtons(VxActionDigital& action, const std::vector<int32_t>& buttons, int32_t state, int32_t id) {
    for (int32_t button : buttons) action.addGamepad(button, state, id);
}

void Controls::removeKeys(VxActionDigital& action, const std::vector<int32_t>& keys) {
    removeMatching(action, [&](const VxActionInput& input) {
        return input.device == VxInputDevice::KEYBOARD && contains(keys, input.inputID);
    });
}

void Controls::removeButtons(VxActionDigital& action, int32_t gamepadID, const std::vector<int32_t>& buttons) {
    removeMatching(action, [&](const VxActionInput& input) {
        return isGamepad(input, gamepadID) && contains(buttons, input.inputID);
    });
}

bool Controls::isDevice(const VxActionInput& input, Device device) {
    return device.kind == Device::Kind::Keys ? input.device == VxInputDevice::KEYBOARD : isGamepad(input, device.id);
}

// Passing ALL matches every gamepad input. The reverse does not hold: an input whose own deviceID
// is ALL is not matched by a request for one particular gamepad.
bool Controls::isGamepad(const VxActionInput& input, int32_t deviceID) {
    return input.device == VxInputDevice::GAMEPAD &&
           (deviceID == vx::VxInputDeviceID::ALL || deviceID == input.deviceID);
}

// Does nothing while the engine has no inputs object.
void Controls::init() {
    if (vx::VxG::inputs) vx::VxG::inputs->add(std::make_shared<vx::VxActionManager>());
}

// Goes over the set's actions directly, so it also reaches inputs that were not bound through a
// control.
void Controls::removeInputsWhere(const std::function<bool(const VxActionInput&)>& matches) {
    for (auto& action : digitalActions) removeMatching(*action, matches);
}

}  // namespace game
