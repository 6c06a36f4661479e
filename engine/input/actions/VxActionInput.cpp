/*
 * Sets up the fields shared by action inputs and defines how a trigger matches a source's state.
 * The base check() answers no, so an input kind must override it to trigger an action.
 */
#include "engine/input/actions/VxActionInput.h"

#include "engine/core/VxInputState.h"

namespace vx {

VxActionInput::VxActionInput(VxInputType type, VxInputDevice device, int32_t inputID, int32_t trigger, int32_t deviceID)
    : type(type), device(device), deviceID(deviceID), inputID(inputID), trigger(trigger) {}

bool VxActionInput::check(VxAction&) { return false; }

// Trigger PRESSED also accepts JUST_PRESSED, but trigger JUST_PRESSED rejects PRESSED; the
// released pair works alike.
bool VxActionInput::compareState(int32_t state, int32_t current) {
    switch (state) {
        case VxInputState::PRESSED:
            return current == VxInputState::PRESSED || current == VxInputState::JUST_PRESSED;
        case VxInputState::JUST_PRESSED:
            return current == VxInputState::JUST_PRESSED;
        case VxInputState::RELEASED:
            return current == VxInputState::RELEASED || current == VxInputState::JUST_RELEASED;
        case VxInputState::JUST_RELEASED:
            return current == VxInputState::JUST_RELEASED;
        default:
            return false;
    }
}

}  // namespace vx
