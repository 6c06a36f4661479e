/*
 * Stores which action set each input device uses and turns those choices into the sets' active
 * flags. setActivate() only writes indexes; the flags follow when markActiveSets() clears them and
 * applies the stored indexes device by device. The indexes are positions in the list that the
 * caller passes in, so reordering that list changes which sets they select.
 */
#include "engine/input/actions/ActionSetRegister.h"

#include <algorithm>

#include "engine/core/VxG.h"
#include "engine/gamepad/VxGamepadManager.h"
#include "engine/input/actions/VxActionSet.h"
#include "engine/input/actions/VxSteamController.h"
#include "platform/runtime/IntMath.h"

namespace vx {

namespace {

// Writes at a position, growing the array with -1 entries; negative positions change nothing.
void writeAt(std::vector<int32_t>& array, int32_t position, int32_t value) {
    if (position < 0) return;
    auto at = static_cast<std::size_t>(position);
    // Position 2 in an empty array gives -1, -1, value, so devices 0 and 1 stay unassigned.
    if (at >= array.size()) array.resize(at + 1, -1);
    array[at] = value;
}

// Rejects -1, positions past the end and null entries, so callers can use the index directly after
// a yes.
bool counts(int32_t index, const VxActionSetList& sets) {
    return index >= 0 && static_cast<std::size_t>(index) < sets.size() && sets[static_cast<std::size_t>(index)];
}

void markAll(int32_t allSet, const std::vector<int32_t>& perDevice, const VxActionSetList& sets) {
    if (counts(allSet, sets)) {
        sets[static_cast<std::size_t>(allSet)]->active = true;
        // The per-device entries are skipped only when the "all" index selects an existing set;
        // otherwise they decide.
        return;
    }
    for (int32_t index : perDevice)
        if (counts(index, sets)) sets[static_cast<std::size_t>(index)]->active = true;
}

void writeKind(int32_t value, int32_t setIndex, int32_t deviceID, int32_t firstActive, int32_t& allSet,
               std::vector<int32_t>& perDevice) {
    switch (deviceID) {
        // Passes setIndex and not value, because value is -1 on deactivation and
        // clearSetFromArray() would then wipe the entries of other sets too. The "all" entry is
        // left alone.
        case VxInputDeviceID::NONE: ActionSetRegister::clearSetFromArray(setIndex, perDevice); return;
        case VxInputDeviceID::FIRST_ACTIVE: writeAt(perDevice, firstActive, value); return;
        case VxInputDeviceID::ALL:
            // Single-device entries are reset so that old ones don't come back into effect once
            // the "all" entry returns to -1.
            std::fill(perDevice.begin(), perDevice.end(), -1);
            allSet = value;
            return;
        default: writeAt(perDevice, deviceID, value);
    }
}

}  // namespace

ActionSetRegister::ActionSetRegister() { VxSteamController::init(); }

void ActionSetRegister::setActivate(int32_t setIndex, VxInputDevice device, int32_t deviceID, bool doActivate) {
    const int32_t value = doActivate ? setIndex : -1;
    switch (device) {
        case VxInputDevice::MOUSE: mouseSet = value; break;
        case VxInputDevice::KEYBOARD: keyboardSet = value; break;
        case VxInputDevice::GAMEPAD: {
            // Stays -1 without a gamepad manager. writeAt() ignores negative positions, so a
            // FIRST_ACTIVE request then changes nothing.
            int32_t first = deviceID == VxInputDeviceID::FIRST_ACTIVE && VxG::gamepads
                                ? VxG::gamepads->getFirstActiveGamepadID()
                                : -1;
            writeKind(value, setIndex, deviceID, first, gamepadAllSet, gamepadSets);
            break;
        }
        case VxInputDevice::STEAM_CONTROLLER:
            writeKind(value, setIndex, deviceID, VxSteamController::getFirstActiveHandle(), steamControllerAllSet,
                      steamControllerSets);
            break;
        // Covers mouse, keyboard and gamepads; Steam controller entries keep their values.
        case VxInputDevice::ALL:
            setActivate(setIndex, VxInputDevice::MOUSE, deviceID, doActivate);
            setActivate(setIndex, VxInputDevice::KEYBOARD, deviceID, doActivate);
            setActivate(setIndex, VxInputDevice::GAMEPAD, deviceID, doActivate);
            break;
        // Becomes a deactivation whatever doActivate says, with deviceID still choosing which
        // gamepad entries are touched.
        case VxInputDevice::NONE: setActivate(setIndex, VxInputDevice::ALL, deviceID, false); break;
        default: break;
    }
}

void ActionSetRegister::markActiveSets(const VxActionSetList& sets) {
    // The flags are cleared for the whole list before a device is applied: one set can serve
    // several devices, and a later clear would undo an earlier mark.
    for (auto& set : sets)
        if (set) set->active = false;
    for (auto device : {VxInputDevice::MOUSE, VxInputDevice::KEYBOARD, VxInputDevice::GAMEPAD,
                        VxInputDevice::STEAM_CONTROLLER})
        syncDevice(device, sets);
}

void ActionSetRegister::syncDevice(VxInputDevice device, const VxActionSetList& sets) {
    switch (device) {
        case VxInputDevice::MOUSE: markAll(mouseSet, {}, sets); break;
        case VxInputDevice::KEYBOARD: markAll(keyboardSet, {}, sets); break;
        case VxInputDevice::GAMEPAD: markAll(gamepadAllSet, gamepadSets, sets); break;
        case VxInputDevice::STEAM_CONTROLLER: markAll(steamControllerAllSet, steamControllerSets, sets); break;
        default: break;
    }
}

void ActionSetRegister::clearSetFromArray(int32_t setIndex, std::vector<int32_t>& array) {
    for (auto& entry : array)
        if (setIndex == -1 || entry == setIndex) entry = -1;
}

void ActionSetRegister::update(const VxActionSetList& sets) {
    // Walks a copy, so a set's update() may change the original list without breaking the loop,
    // and the copied pointers keep the sets alive until it ends.
    for (auto set : VxActionSetList(sets))
        if (set) set->update();
}

void ActionSetRegister::destroy() {
    gamepadSets.clear();
    steamControllerSets.clear();
}

// b sums the entries and a sums the running values of b, which makes the result depend on order:
// {1, 2} ends with a = 4, b = 3 and gives 1027, while {2, 1} ends with a = 5, b = 3 and gives
// 1283.
int32_t ActionSetRegister::cheapChecksum(const std::vector<int32_t>* array) {
    if (!array) return 0;
    int32_t a = 0;
    int32_t b = 0;
    for (int32_t entry : *array) {
        b = platform::wrapAdd(b, entry) % 255;
        a = (a + b) % 255;
    }
    return static_cast<int32_t>(static_cast<uint32_t>(a) << 8) | b;
}

void ActionSetRegister::changeSteamControllerActionSet(int32_t handle, int32_t setIndex, const VxActionSetList* sets) {
    int32_t current = VxSteamController::getCurrentActionSet(handle);
    if (current == setIndex || !sets) return;
    // The old set releases the controller before the new one takes it. An index that counts()
    // rejects skips only its own half, so a setIndex of -1 just detaches.
    if (counts(current, *sets)) (*sets)[static_cast<std::size_t>(current)]->attachSteamController(handle, false);
    if (counts(setIndex, *sets)) (*sets)[static_cast<std::size_t>(setIndex)]->attachSteamController(handle);
}

}  // namespace vx
