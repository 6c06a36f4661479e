/*
 * Answers button queries by passing the list's fixed status on to the gamepad, so one class can
 * serve different input states.
 */
#include "engine/gamepad/lists/VxBaseGamepadList.h"

#include "engine/gamepad/VxGamepad.h"

namespace vx {

bool VxBaseGamepadList::check(int inputID) const { return gamepad.checkStatus(inputID, status); }

bool VxBaseGamepadList::checkRaw(int rawID) const { return gamepad.checkStatusRaw(rawID, status); }

bool VxBaseGamepadList::ANY() const { return gamepad.anyButton(status); }

bool VxBaseGamepadList::ALL() const {
    if (!gamepad.connected) return false;
    for (auto& [raw, button] : gamepad.buttons)
        if (!button->hasState(status)) return false;
    return true;
}

// The connected test is needed because a plain !ANY() would turn a disconnected gamepad's false
// into true.
bool VxBaseGamepadList::NONE() const { return gamepad.connected && !ANY(); }

}  // namespace vx
