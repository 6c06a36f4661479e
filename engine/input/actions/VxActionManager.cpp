/*
 * Keeps the list of action sets and decides, through setRegister, which of them are active for
 * which device. Methods that alter the list or the activation end in onChange(), which has the
 * register mark the active sets again; update() then passes the list to the register. Gamepad
 * signals come in through listeners taken in the constructor and go out as deviceConnected and
 * deviceDisconnected. A null setRegister marks a destroyed manager, so methods test it before use.
 */
#include "engine/input/actions/VxActionManager.h"

#include <algorithm>

#include "engine/core/VxG.h"
#include "engine/gamepad/VxGamepadManager.h"
#include "engine/input/actions/VxSteamController.h"
#include "engine/util/AsciiCase.h"
#include "engine/util/VxDestroyUtil.h"
#include "platform/runtime/Json.h"

namespace vx {

namespace {

std::string modelText(const VxGamepad& gamepad) {
    return toLowerAscii(VxEnumNames<VxGamepadModel>::names[static_cast<std::size_t>(gamepad.model)]);
}

std::shared_ptr<VxActionSet> setAt(const VxActionSetList& sets, int32_t index) {
    // An index of -1 stands for no set and ends here as null, so callers can pass a failed lookup
    // straight in.
    if (index < 0 || static_cast<std::size_t>(index) >= sets.size()) return nullptr;
    return sets[static_cast<std::size_t>(index)];
}

// Index at a position of a per-device list; -1 past its end or for a negative position.
int32_t entryAt(const std::vector<int32_t>& list, int32_t position) {
    if (position < 0 || static_cast<std::size_t>(position) >= list.size()) return -1;
    return list[static_cast<std::size_t>(position)];
}

template <class A>
platform::Dynamic actionNames(const std::vector<std::shared_ptr<A>>& actions) {
    auto names = platform::Dynamic::array();
    for (auto& action : actions)
        if (action) names.push(action->name);
    return names;
}

}  // namespace

VxActionManager::VxActionManager() {
    if (VxG::gamepads) {
        engineListeners_.push_back(VxG::gamepads->deviceConnected.addScoped(
            [this](std::shared_ptr<VxGamepad> pad) { onDeviceConnected(pad); }));
        engineListeners_.push_back(VxG::gamepads->deviceDisconnected.addScoped(
            [this](std::shared_ptr<VxGamepad> pad) { onDeviceDisconnected(pad); }));
    }
    if (VxG::signals) engineListeners_.push_back(VxG::signals->preStateSwitch.addScoped([this] { onStateSwitched(); }));
    // These are plain static slots, not scoped listeners: a later assignment replaces the earlier
    // one, and since they capture this manager, destroy() has to clear them by hand.
    VxSteamController::onControllerConnect = [this] { updateSteamControllers(); };
    VxSteamController::onOriginUpdate = [this] { updateSteamOrigins(); };
}

// destroy() may have run already; its test of setRegister makes the second call harmless.
VxActionManager::~VxActionManager() { destroy(); }

int32_t VxActionManager::addSet(const std::shared_ptr<VxActionSet>& set) {
    // Null, a set already listed and a destroyed manager all give -1. This keeps the list free of
    // null and of duplicates, which removeSet() and onStateSwitched() build on.
    if (!set || !setRegister || std::find(sets.begin(), sets.end(), set) != sets.end()) return -1;
    sets.push_back(set);
    onChange();
    // The index is a position in the list, so it holds only until a set before it is removed.
    return static_cast<int32_t>(sets.size()) - 1;
}

bool VxActionManager::removeSet(const std::shared_ptr<VxActionSet>& given, bool destroy) {
    auto set = given;  // `given` may be an element of the list
    auto it = std::find(sets.begin(), sets.end(), set);
    if (!set || it == sets.end()) return false;
    // The set leaves the list before it is destroyed, so the list does not hold a destroyed set,
    // and onChange() marks only what remains.
    sets.erase(it);
    if (destroy) set->destroy();
    onChange();
    return true;
}

std::shared_ptr<VxActionSet> VxActionManager::getSet(int32_t index) const { return setAt(sets, index); }

std::string VxActionManager::getSetName(int32_t index) const {
    auto set = setAt(sets, index);
    return set ? set->name : std::string();
}

int32_t VxActionManager::getSetIndex(const std::string& name) const {
    // Where several sets share a name, the first one is found.
    for (std::size_t i = 0; i < sets.size(); ++i)
        if (sets[i] && sets[i]->name == name) return static_cast<int32_t>(i);
    return -1;
}

bool VxActionManager::addAction(const std::shared_ptr<VxAction>& action, int32_t setIndex) {
    if (!setRegister) return false;
    // This happens whatever setIndex is: asking for index 2 on an empty manager still creates
    // "default" at index 0, and then returns false because there is no set 2.
    if (sets.empty()) {
        defaultSet = std::make_shared<VxActionSet>("default");
        int32_t index = addSet(defaultSet);
        setRegister->activate(index, VxInputDevice::ALL, VxInputDeviceID::ALL);
        // addSet() marked the sets before this one was activated, so they have to be marked once
        // more for it to become active.
        onChange();
    }
    auto set = setAt(sets, setIndex);
    bool added = set && set->add(action);
    onChange();
    return added;
}

bool VxActionManager::addActions(const std::vector<std::shared_ptr<VxAction>>& actions, int32_t setIndex) {
    bool all = true;
    // A refused action does not stop the rest: with three actions of which the second is a
    // duplicate, the first and third are added and the result is false.
    for (auto& action : actions)
        if (!addAction(action, setIndex)) all = false;
    return all;
}

bool VxActionManager::removeAction(const std::shared_ptr<VxAction>& action, int32_t setIndex) {
    auto set = setAt(sets, setIndex);
    bool removed = set && set->remove(action);
    onChange();
    return removed;
}

void VxActionManager::activateSet(int32_t setIndex, VxInputDevice device, int32_t deviceID) {
    if (!setRegister) return;
    setRegister->activate(setIndex, device, deviceID);
    // The register only takes note of the choice above; the sets' active flags follow here.
    onChange();
}

void VxActionManager::deactivateSet(int32_t setIndex, int32_t deviceID) {
    if (!setRegister) return;
    // Deactivation is an activation for the device kind NONE, so the register handles both in one
    // place.
    setRegister->activate(setIndex, VxInputDevice::NONE, deviceID);
    onChange();
}

std::shared_ptr<VxActionSet> VxActionManager::getSetActivatedForDevice(VxInputDevice device,
                                                                       int32_t deviceID) const {
    if (!setRegister) return nullptr;
    const auto& r = *setRegister;
    int32_t index = -1;
    switch (device) {
        case VxInputDevice::MOUSE: index = r.mouseSet; break;
        case VxInputDevice::KEYBOARD: index = r.keyboardSet; break;
        case VxInputDevice::GAMEPAD:
            if (deviceID == VxInputDeviceID::FIRST_ACTIVE)
                index = entryAt(r.gamepadSets, VxG::gamepads ? VxG::gamepads->getFirstActiveGamepadID() : -1);
            else if (deviceID == VxInputDeviceID::ALL)
                index = r.gamepadAllSet;
            else if (deviceID >= 0)
                index = r.gamepadAllSet != -1 ? r.gamepadAllSet : entryAt(r.gamepadSets, deviceID);
            break;
        case VxInputDevice::STEAM_CONTROLLER:
            if (deviceID == VxInputDeviceID::ALL)
                index = r.steamControllerAllSet;
            else if (deviceID != VxInputDeviceID::NONE)
                index = r.steamControllerAllSet != -1 ? r.steamControllerAllSet
                                                      : entryAt(r.steamControllerSets, deviceID);
            break;
        case VxInputDevice::ALL:
            if (deviceID == VxInputDeviceID::ALL) index = r.gamepadAllSet;
            break;
        default: break;
    }
    // An index still at -1, for a device without a set or a combination not handled above, gives
    // null.
    return setAt(sets, index);
}

// Only names are written, under the keys that initFromJson() reads. Inputs, callbacks and
// activation are not part of the text and have to be set up again after an import.
std::string VxActionManager::exportToJson() const {
    auto list = platform::Dynamic::array();
    for (auto& set : sets) {
        if (!set) continue;
        auto entry = platform::Dynamic::record();
        entry.set("name", set->name);
        entry.set("analogActions", actionNames(set->analogActions));
        entry.set("digitalActions", actionNames(set->digitalActions));
        list.push(entry);
    }
    auto root = platform::Dynamic::record();
    root.set("actionSets", list);
    return platform::writeJsonPretty(root, "\t");
}

int32_t VxActionManager::initFromJson(const platform::Dynamic& data, const VxActionDigital::Callback& callbackDigital,
                                      const VxActionAnalog::Callback& callbackAnalog) {
    auto list = data.get("actionSets");
    // Data without an "actionSets" array adds nothing and is not treated as an error.
    if (!list.isArray()) return 0;
    int32_t added = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // An element that describes no set (no "name") is skipped.
        auto set = VxActionSet::fromJson(list.at(i), callbackDigital, callbackAnalog);
        // After destroy() addSet() refuses each set, so the count stays 0.
        if (set && addSet(set) != -1) ++added;
    }
    onChange();
    return added;
}

void VxActionManager::update() {
    if (setRegister) setRegister->update(sets);
}

void VxActionManager::destroy() {
    // Listeners go first and even on a repeated call, so no engine signal can reach a manager
    // whose sets are being torn down.
    engineListeners_.clear();
    if (!setRegister) return;
    VxDestroyUtil::destroyArray(sets);
    setRegister->destroy();
    // From here on the other methods see a destroyed manager and refuse to add or activate sets.
    setRegister = nullptr;
    defaultSet = nullptr;
    VxSteamController::onControllerConnect = nullptr;
    VxSteamController::onOriginUpdate = nullptr;
}

void VxActionManager::onDeviceConnected(const std::shared_ptr<VxGamepad>& gamepad) {
    // An arrival is passed on for every pad, whether or not a set is active for it; a departure is
    // reported only when one is.
    if (gamepad) deviceConnected.dispatch(VxInputDevice::GAMEPAD, gamepad->id, modelText(*gamepad));
}

void VxActionManager::onDeviceDisconnected(const std::shared_ptr<VxGamepad>& gamepad) {
    if (!gamepad) return;
    // The set is looked up by the pad's id, so a set active for all gamepads also counts.
    auto set = getSetActivatedForDevice(VxInputDevice::GAMEPAD, gamepad->id);
    if (set && set->active) deviceDisconnected.dispatch(VxInputDevice::GAMEPAD, gamepad->id, modelText(*gamepad));
}

void VxActionManager::onSteamConnected(int32_t handle) {
    if (!setRegister) return;
    // Without a set for all Steam controllers, the set found for this handle is activated for it
    // again; otherwise the common set is activated again for all of them. The arrival is reported
    // in both cases.
    if (setRegister->steamControllerAllSet == -1) {
        auto set = getSetActivatedForDevice(VxInputDevice::STEAM_CONTROLLER, handle);
        if (set && set->active) {
            setRegister->activate(getSetIndex(set->name), VxInputDevice::STEAM_CONTROLLER, handle);
            onChange();
        }
    } else {
        setRegister->activate(setRegister->steamControllerAllSet, VxInputDevice::STEAM_CONTROLLER,
                              VxInputDeviceID::ALL);
        onChange();
    }
    deviceConnected.dispatch(VxInputDevice::STEAM_CONTROLLER, handle, "");
}

void VxActionManager::onSteamDisconnected(int32_t handle) {
    // A negative handle names no single controller, so there is nothing to report.
    if (handle < 0) return;
    auto set = getSetActivatedForDevice(VxInputDevice::STEAM_CONTROLLER, handle);
    if (set && set->active) deviceDisconnected.dispatch(VxInputDevice::STEAM_CONTROLLER, handle, "");
}

void VxActionManager::onStateSwitched() {
    switch (resetOnStateSwitch) {
        // Each pass takes out the front set, so the loop ends when the list is empty. It relies on
        // the list holding no null, as removeSet() refuses null and would leave the front in
        // place.
        case ResetPolicy::ALL_SETS:
            while (!sets.empty()) removeSet(sets.front(), true);
            defaultSet = nullptr;
            break;
        case ResetPolicy::DEFAULT_SET_ONLY:
            if (defaultSet) removeSet(defaultSet, true);
            // The manager lets go of the destroyed set; the next addAction() on an empty list
            // makes a new one.
            defaultSet = nullptr;
            break;
        case ResetPolicy::NONE: break;
    }
}

void VxActionManager::onChange() {
    // The test is needed because removeAction() calls this even after destroy().
    if (setRegister) setRegister->markActiveSets(sets);
}

}  // namespace vx
