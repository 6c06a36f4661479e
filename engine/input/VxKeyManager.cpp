/*
 * Turns stage key events into per-key states and answers queries about them. An event passes
 * through onKeyDown or onKeyUp to onKeyEvent, which resolves its code, may stop the event and then
 * changes the key found in the map. Lookups by code use the map, while scans and the per-step
 * update walk the array; both hold the same input objects. The key lists store no key states and
 * forward their queries to the manager.
 */
#include "engine/input/VxKeyManager.h"

#include <algorithm>

#include "engine/core/VxG.h"
#include "engine/core/VxKey.h"
#include "engine/input/VxBaseKeyList.h"
#include "platform/display/Stage.h"

namespace vx {

bool VxBaseKeyList::check(int32_t keyCode) const { return keyManager.checkStatus(keyCode, status); }
bool VxBaseKeyList::get_ANY() const { return keyManager.anyKeyHas(status); }
bool VxBaseKeyList::get_NONE() const { return !keyManager.anyKeyHas(status); }

VxKeyManagerBase::VxKeyManagerBase() {
    auto* stage = VxG::get_stage();
    if (!stage) return;
    auto on = [&](const char* type, bool down) {
        // The callback captures this, so it must not run after the manager is gone; down is copied
        // because it ends with the call to on.
        stageListeners_.push_back(stage->listen(type, [this, down](platform::Event& event) {
            if (auto* key = event.as<platform::KeyboardEvent>()) down ? onKeyDown(*key) : onKeyUp(*key);
        }));
    };
    on(platform::KeyboardEvent::KEY_DOWN, true);
    on(platform::KeyboardEvent::KEY_UP, false);
}

void VxKeyManagerBase::addKey(int32_t code) {
    auto input = std::make_shared<VxInput>(code);
    _keyListArray.push_back(input);
    // Add each code once: a second add would replace the map entry but leave both inputs in the
    // array.
    _keyListMap[code] = input;
}

bool VxKeyManagerBase::anyKeyHas(int32_t status) const {
    return std::any_of(_keyListArray.begin(), _keyListArray.end(),
                       [status](const auto& input) { return input->hasState(status); });
}

bool VxKeyManagerBase::checkStatus(int32_t keyCode, int32_t status) const {
    if (keyCode == VxKey::ANY || keyCode == VxKey::NONE) {
        // The range test relies on the four states being consecutive numbers from JUST_RELEASED to
        // JUST_PRESSED. Without it NONE would be true for an unknown status, since no key has that
        // status.
        bool known = status >= VxInputState::JUST_RELEASED && status <= VxInputState::JUST_PRESSED;
        if (!known) return false;
        return keyCode == VxKey::ANY ? anyKeyHas(status) : !anyKeyHas(status);
    }
    auto input = getKey(keyCode);
    // A code that was never added is in no state, so even RELEASED gives false for it.
    return input && input->hasState(status);
}

bool VxKeyManagerBase::checkKeyArrayState(const std::vector<int32_t>& keys, int32_t state) const {
    return std::any_of(keys.begin(), keys.end(), [&](int32_t key) { return checkStatus(key, state); });
}

// Scans in the order the keys were added, so with several matches the earliest added key wins, not
// the one pressed first.
int32_t VxKeyManagerBase::firstWith(bool (VxInput::*test)() const) const {
    for (const auto& input : _keyListArray)
        if (((*input).*test)()) return input->ID;
    return -1;
}

int32_t VxKeyManagerBase::firstPressed() const { return firstWith(&VxInput::get_pressed); }
int32_t VxKeyManagerBase::firstJustPressed() const { return firstWith(&VxInput::get_justPressed); }
int32_t VxKeyManagerBase::firstJustReleased() const { return firstWith(&VxInput::get_justReleased); }

std::vector<std::shared_ptr<VxInput>> VxKeyManagerBase::getIsDown() const {
    std::vector<std::shared_ptr<VxInput>> down;
    for (const auto& input : _keyListArray)
        if (input->get_pressed()) down.push_back(input);
    return down;
}

std::shared_ptr<VxInput> VxKeyManagerBase::getKey(int32_t keyCode) const {
    auto it = _keyListMap.find(keyCode);
    return it == _keyListMap.end() ? nullptr : it->second;
}

bool VxKeyManagerBase::inKeyArray(const std::vector<int32_t>& keys, const platform::KeyboardEvent& event) const {
    if (keys.empty()) return false;
    int32_t code = resolveKeyCode(event);
    // ANY in the list matches whatever key the event carries, even one this manager does not hold.
    return std::any_of(keys.begin(), keys.end(), [code](int32_t key) { return key == code || key == VxKey::ANY; });
}

void VxKeyManagerBase::updateKeyStates(int32_t keyCode, bool down) {
    auto input = getKey(keyCode);
    if (!input) return;
    down ? input->pressBetweenSteps() : input->releaseBetweenSteps();
}

void VxKeyManagerBase::handlePreventDefaultKeys(int32_t keyCode, platform::Event& event) const {
    auto input = getKey(keyCode);
    if (!input) return;
    // Only keys held by this manager can be stopped; an unknown code returned above, even if it is
    // listed.
    if (std::find(preventDefaultKeys.begin(), preventDefaultKeys.end(), input->ID) == preventDefaultKeys.end()) return;
    event.stopImmediatePropagation();
    event.stopPropagation();
}

void VxKeyManagerBase::onKeyEvent(platform::KeyboardEvent& event, bool down) {
    int32_t code = resolveKeyCode(event);
    // Comes before the enabled test so that listed keys are stopped even while the manager ignores
    // input.
    handlePreventDefaultKeys(code, event);
    if (enabled) updateKeyStates(code, down);
}

void VxKeyManagerBase::onKeyUp(platform::KeyboardEvent& event) { onKeyEvent(event, false); }
void VxKeyManagerBase::onKeyDown(platform::KeyboardEvent& event) { onKeyEvent(event, true); }

void VxKeyManagerBase::destroy() {
    // The stage listeners stay in place; later events reach getKey, find nothing and change
    // nothing.
    _keyListArray.clear();
    _keyListMap.clear();
}

void VxKeyManagerBase::reset() {
    for (const auto& input : _keyListArray) input->release();
}

void VxKeyManagerBase::update() {
    for (const auto& input : _keyListArray) input->update();
}

}  // namespace vx
