/*
 * Handles bindings per device: adding and removing gamepads, swapping one binding, copying
 * bindings between sets, and naming an action's input for dialogue. Bindings change through the
 * bind and unbind methods, except that copyFrom hands over input objects directly. Beside the
 * inputs, two records are kept in step with what is bound: gamepadsAdded lists gamepad ids, and
 * keyboardScheme labels the keys.
 */
#include <algorithm>
#include <stdexcept>

#include "engine/core/Trace.h"
#include "engine/core/VxKey.h"
#include "engine/gamepad/VxGamepadInputID.h"
#include "engine/util/AsciiCase.h"
#include "sourceQRV/controls/Controls.h"

namespace game {

using vx::VxGamepadInputID;

namespace {

// Built on the first call and shared afterwards. CHEAT has no button here, so a default gamepad
// cannot trigger it.
const ControlButtonMap& defaultGamepadLayout() {
    static const ControlButtonMap layout = {
        {Control::ACCEPT, {VxGamepadInputID::A}},
        {Control::BACK, {VxGamepadInputID::B}},
        {Control::UP, {VxGamepadInputID::DPAD_UP, VxGamepadInputID::LEFT_STICK_DIGITAL_UP}},
        {Control::DOWN, {VxGamepadInputID::DPAD_DOWN, VxGamepadInputID::LEFT_STICK_DIGITAL_DOWN}},
        {Control::LEFT, {VxGamepadInputID::DPAD_LEFT, VxGamepadInputID::LEFT_STICK_DIGITAL_LEFT}},
        {Control::RIGHT, {VxGamepadInputID::DPAD_RIGHT, VxGamepadInputID::LEFT_STICK_DIGITAL_RIGHT}},
        {Control::PAUSE, {VxGamepadInputID::START}},
        {Control::RESET, {VxGamepadInputID::Y}},
    };
    return layout;
}

// Uses find so that an id without a name gives the text "null" and leaves the map unchanged.
template <class Map>
std::string nameOr(const Map& names, int32_t code) {
    auto it = names.find(code);
    return it == names.end() ? std::string("null") : it->second;
}

}  // namespace

void Controls::addDefaultGamepad(int32_t id) { addGamepad(id, defaultGamepadLayout()); }

// The id is noted in gamepadsAdded because copyFrom passes that list on to other sets.
void Controls::addGamepad(int32_t id, const ControlButtonMap& buttonMap) {
    gamepadsAdded.push_back(id);
    for (auto& [control, buttons] : buttonMap) bindButtons(control, id, buttons);
}

void Controls::removeGamepad(int32_t deviceID) {
    removeInputsWhere([deviceID](const vx::VxActionInput& input) { return isGamepad(input, deviceID); });
    auto it = std::find(gamepadsAdded.begin(), gamepadsAdded.end(), deviceID);
    // The id may never have been added, and erase must not be given end().
    if (it != gamepadsAdded.end()) gamepadsAdded.erase(it);
}

// For the keyboard, setting None with the default reset clears every key and the label together.
void Controls::removeDevice(Device device) {
    if (device.kind == Device::Kind::Keys)
        setKeyboardScheme(KeyboardScheme::None());
    else
        removeGamepad(device.id);
}

void Controls::replaceBinding(Control control, Device device, std::optional<int32_t> toAdd,
                              std::optional<int32_t> toRemove) {
    // Equal values, including two empty ones, would leave the binding as it is. Otherwise,
    // swapping J for W on UP unbinds J and then binds W, on all three of UP's actions.
    if (toAdd == toRemove) return;
    if (device.kind == Device::Kind::Keys) {
        if (toRemove) unbindKeys(control, {*toRemove});
        if (toAdd) bindKeys(control, {*toAdd});
    } else {
        if (toRemove) unbindButtons(control, device.id, {*toRemove});
        if (toAdd) bindButtons(control, device.id, {*toAdd});
    }
}

// Actions are paired by name, and a name this set lacks is skipped. Without a device every input
// is taken over; with one, only the inputs isDevice accepts.
void Controls::copyFrom(const Controls& controls, std::optional<Device> device) {
    for (auto& [name, theirs] : controls.byName) {
        auto mine = byName.find(name);
        if (mine == byName.end()) continue;
        for (auto& input : theirs->inputs)
            if (input && (!device || isDevice(*input, *device))) mine->second->addGenericInput(input);
    }
    // Ids already present are not repeated: copying [0, 1] into [1] gives [1, 0].
    if (!device) {
        for (int32_t id : controls.gamepadsAdded)
            if (std::find(gamepadsAdded.begin(), gamepadsAdded.end(), id) == gamepadsAdded.end())
                gamepadsAdded.push_back(id);
        // Merges the label only, since the loop above has brought the keys over. Calling
        // setKeyboardScheme here would clear them and bind the scheme's own layout.
        mergeKeyboardScheme(controls.keyboardScheme);
    } else if (device->kind == Device::Kind::Keys) {
        mergeKeyboardScheme(controls.keyboardScheme);
    } else {
        gamepadsAdded.push_back(device->id);
    }
}

// Reads the held action of a direction, not its press and release actions, so a key bound to all
// three is listed once. The list is not cleared first.
std::vector<int32_t>& Controls::getInputsFor(Control control, Device device, std::vector<int32_t>& list) const {
    for (auto& input : getActionFromControl(control)->inputs) {
        if (!input) continue;
        bool wanted = device.kind == Device::Kind::Keys ? input->device == vx::VxInputDevice::KEYBOARD
                                                        : input->deviceID == device.id;
        if (wanted) list.push_back(input->inputID);
    }
    return list;
}

std::vector<int32_t> Controls::getInputsFor(Control control, Device device) const {
    std::vector<int32_t> list;
    getInputsFor(control, device, list);
    return list;
}

// Null and destroyed inputs are passed over, so the name comes from the first input still in use,
// in binding order.
std::string Controls::getDialogueName(const vx::VxActionDigital& action) {
    auto first = std::find_if(action.inputs.begin(), action.inputs.end(),
                              [](const auto& input) { return input && !input->destroyed; });
    if (first == action.inputs.end()) {
        vx::trace("Controls.getDialogueName: action \"" + action.name + "\" has no input");
        return "";
    }
    const auto& input = **first;
    switch (input.device) {
        case vx::VxInputDevice::KEYBOARD: {
            return "[" + nameOr(vx::VxKey::toStringMap(), input.inputID) + "]";
        }
        case vx::VxInputDevice::GAMEPAD: {
            return "(" + nameOr(VxGamepadInputID::toStringMap(), input.inputID) + ")";
        }
        default:
            throw std::runtime_error("unhandled device: " + vx::toString(input.device));
    }
}

// With the Solo keys, "accept" becomes "ACCEPT", then Control::ACCEPT, whose first key is Z,
// giving "[Z]".
std::string Controls::getDialogueNameFromToken(const std::string& token) const {
    const std::string name = vx::toUpperAscii(token);
    auto control = controlFromName(name);
    if (!control) throw std::invalid_argument("No such constructor " + name + " in Control");
    return getDialogueName(*getActionFromControl(*control));
}

}  // namespace game
