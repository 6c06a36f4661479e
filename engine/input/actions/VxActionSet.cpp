/*
 * Holds a named group of digital and analog actions in two lists and updates them together while
 * the set is active. add() and remove() pick the list by the action's type, and fromJson() builds
 * a whole set from lists of names. Attaching a Steam controller gives each action that has a Steam
 * handle an input for that controller. After destroy() the set stays usable as an object but
 * refuses further work, with one trace message for all refusals.
 */
#include "engine/input/actions/VxActionSet.h"

#include <algorithm>

#include "engine/core/Trace.h"
#include "engine/core/VxInputState.h"
#include "engine/input/actions/VxActionInputSteam.h"
#include "engine/util/VxDestroyUtil.h"
#include "platform/runtime/Json.h"

namespace vx {

namespace {

template <class A>
bool addTo(std::vector<std::shared_ptr<A>>& list, const std::shared_ptr<VxAction>& action) {
    // The cast guards against an action whose type field and class disagree: it yields null and
    // the action is refused. An action already listed is refused too, so it is not updated twice
    // in a step.
    auto typed = std::dynamic_pointer_cast<A>(action);
    if (!typed || std::find(list.begin(), list.end(), typed) != list.end()) return false;
    list.push_back(typed);
    return true;
}

template <class A>
bool removeFrom(std::vector<std::shared_ptr<A>>& list, const std::shared_ptr<VxAction>& action) {
    // Actions are matched by identity, not by name, so another action with the same name stays.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& a) { return a == action; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// Names of a description's list; a non-string element is taken as its text, null as "".
std::vector<std::string> actionNames(const platform::Dynamic& data, const char* key) {
    std::vector<std::string> names;
    auto list = data.get(key);
    // A missing list is a normal empty one and goes unreported; only a value of the wrong kind is
    // traced.
    if (list.isNull()) return names;
    if (!list.isArray()) {
        trace(std::string("VxActionSet.fromJson: \"") + key + "\" is not an array; ignored");
        return names;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto element = list.at(i);
        names.push_back(element.isNull() ? std::string() : element.asString());
    }
    return names;
}

template <class A>
platform::Dynamic actionObjects(const std::vector<std::shared_ptr<A>>& actions) {
    auto list = platform::Dynamic::array();
    for (auto& action : actions) {
        if (!action) continue;
        auto entry = platform::Dynamic::record();
        entry.set("steamHandle", action->steamHandle);
        entry.set("name", action->name);
        entry.set("type", static_cast<int>(action->type));
        list.push(entry);
    }
    return list;
}

// Index of the last input of `action` that is a Steam input of this controller, or -1.
int lastSteamInput(const VxAction& action, int32_t handle) {
    int found = -1;
    for (std::size_t i = 0; i < action.inputs.size(); ++i) {
        auto& input = action.inputs[i];
        // Later matches overwrite earlier ones: if inputs 0 and 2 belong to the controller, the
        // result is 2.
        if (input && input->device == VxInputDevice::STEAM_CONTROLLER && input->deviceID == handle)
            found = static_cast<int>(i);
    }
    return found;
}

template <class A, class MakeInput>
void attachSteam(std::vector<std::shared_ptr<A>>& actions, int32_t handle, bool attach, MakeInput make) {
    for (std::size_t i = 0; i < actions.size(); ++i) {
        auto action = actions[i];
        // A steamHandle of -1 means the action has no Steam counterpart, so it neither gains nor
        // loses an input.
        if (!action || action->steamHandle == -1) continue;
        int found = lastSteamInput(*action, handle);
        // An action that already has an input for this controller is left alone, so attaching
        // twice adds one input. Detaching takes out one input per call, the last match.
        if (attach && found < 0)
            action->addGenericInput(make(action->steamHandle));
        else if (!attach && found >= 0)
            action->remove(action->inputs[static_cast<std::size_t>(found)], false);
    }
}

}  // namespace

VxActionSet::VxActionSet(std::string name, std::vector<std::shared_ptr<VxActionDigital>> digitalActions,
                         std::vector<std::shared_ptr<VxActionAnalog>> analogActions)
    : name(std::move(name)), digitalActions(std::move(digitalActions)), analogActions(std::move(analogActions)) {
    // The parameters share the members' names and have been moved from by now, so this-> is needed
    // to reach the lists that were filled. Duplicates in the given lists are kept.
    std::erase(this->digitalActions, nullptr);
    std::erase(this->analogActions, nullptr);
}

std::shared_ptr<VxActionSet> VxActionSet::fromJson(const platform::Dynamic& data,
                                                   const VxActionDigital::Callback& callbackDigital,
                                                   const VxActionAnalog::Callback& callbackAnalog) {
    if (data.isNull()) return nullptr;
    std::vector<std::shared_ptr<VxActionDigital>> digital;
    // The actions of the set all get the same callback, and a name listed twice makes two separate
    // actions.
    for (auto& n : actionNames(data, "digitalActions"))
        digital.push_back(std::make_shared<VxActionDigital>(n, callbackDigital));
    std::vector<std::shared_ptr<VxActionAnalog>> analog;
    for (auto& n : actionNames(data, "analogActions"))
        analog.push_back(std::make_shared<VxActionAnalog>(n, callbackAnalog));
    auto setName = data.get("name");
    // A set must have a name; without one the actions built above are discarded and the caller
    // gets null, which it has to test for.
    if (setName.isNull()) return nullptr;
    return std::make_shared<VxActionSet>(setName.asString(), std::move(digital), std::move(analog));
}

bool VxActionSet::refuseDestroyed(const char* operation) {
    if (!destroyed_) return false;
    // Only the first refused operation is traced, so a destroyed set that is still updated each
    // step does not flood the log.
    if (!reportedDestroyed_) trace("VxActionSet \"" + name + "\": " + operation + " on a destroyed set; ignored");
    reportedDestroyed_ = true;
    return true;
}

bool VxActionSet::add(const std::shared_ptr<VxAction>& action) {
    if (refuseDestroyed("add") || !action) return false;
    switch (action->type) {
        case VxInputType::DIGITAL:
            // The result is false for a duplicate as well, so false does not mean that the action
            // is absent from the set.
            return addTo(digitalActions, action);
        case VxInputType::ANALOG:
            return addTo(analogActions, action);
    }
    return false;
}

bool VxActionSet::remove(const std::shared_ptr<VxAction>& action, bool destroy) {
    if (refuseDestroyed("remove") || !action) return false;
    bool removed =
        action->type == VxInputType::DIGITAL ? removeFrom(digitalActions, action) : removeFrom(analogActions, action);
    // An action that was not in this set is not destroyed, since it may belong to another one.
    if (removed && destroy) action->destroy();
    return removed;
}

// Copies: an action's callback may change the set.
void VxActionSet::update() {
    if (refuseDestroyed("update") || !active) return;
    // The copy keeps an action alive if a callback removes it midway, and it is still updated in
    // this pass. One added to the list being walked waits for the next pass. The analog list is
    // copied only after the digital pass, so changes made by digital callbacks already show in it.
    for (auto action : std::vector(digitalActions)) action->update();
    for (auto action : std::vector(analogActions)) action->update();
}

void VxActionSet::destroy() {
    VxDestroyUtil::destroyArray(digitalActions);
    VxDestroyUtil::destroyArray(analogActions);
    // add(), remove(), update() and attaching test this flag and turn into refusals from here on.
    destroyed_ = true;
}

// Writes each action as an object with its Steam handle, name and type number. fromJson() takes
// lists of plain names, so this text is not in the form it reads.
std::string VxActionSet::toJson() const {
    auto root = platform::Dynamic::record();
    root.set("name", name);
    root.set("digitalActions", actionObjects(digitalActions));
    root.set("analogActions", actionObjects(analogActions));
    root.set("active", active);
    return platform::writeJsonPretty(root, "\t");
}

void VxActionSet::attachSteamController(int32_t handle, bool attach) {
    // Each call passes only the list that fits its type and null for the other.
    attachSteamControllerSub(handle, attach, VxInputType::DIGITAL, &digitalActions, nullptr);
    attachSteamControllerSub(handle, attach, VxInputType::ANALOG, nullptr, &analogActions);
}

void VxActionSet::attachSteamControllerSub(int32_t handle, bool attach, VxInputType inputType,
                                           std::vector<std::shared_ptr<VxActionDigital>>* digital,
                                           std::vector<std::shared_ptr<VxActionAnalog>>* analog) {
    if (refuseDestroyed("attachSteamController")) return;
    if (inputType == VxInputType::DIGITAL && digital)
        attachSteam(*digital, handle, attach, [handle](int32_t steamHandle) {
            // The input asks for JUST_PRESSED, so it answers in the step the action goes down and
            // not while it is held. The handle is captured by value and ties the input to this one
            // controller.
            return std::make_shared<VxActionInputDigitalSteam>(steamHandle, VxInputState::JUST_PRESSED, handle);
        });
    else if (inputType == VxInputType::ANALOG && analog)
        attachSteam(*analog, handle, attach, [handle](int32_t steamHandle) {
            // Axis 3 with PRESSED asks for movement on either axis, for as long as it lasts.
            return std::make_shared<VxActionInputAnalogSteam>(steamHandle, VxInputState::PRESSED, 3, handle);
        });
}

}  // namespace vx
