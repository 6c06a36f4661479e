#pragma once
#include <cstdint>

#include "engine/core/IVxInput.h"
#include "engine/core/VxInputState.h"

namespace vx {

// One digital button. The owner calls update() once per step, which settles the just-pressed /
// just-released states after one step.
//
// press()/release() change the state at once. Devices feed their events through
// pressBetweenSteps()/releaseBetweenSteps(), which never lose a press: a press no step has seen
// yet stays just pressed for one step, and a release (or a second press) arriving before that
// step waits for the step after, as if it had come one step later.
class VxInput : public IVxInput {
public:
    explicit VxInput(int32_t id) : ID(id) {}

    int32_t ID;
    int32_t current = VxInputState::RELEASED;
    int32_t last = VxInputState::RELEASED;

    void press() {
        last = current;
        current = get_pressed() ? VxInputState::PRESSED : VxInputState::JUST_PRESSED;
        pressUnseen_ = releaseDue_ = false;
    }
    void release() {
        last = current;
        current = get_pressed() ? VxInputState::JUST_RELEASED : VxInputState::RELEASED;
        pressUnseen_ = releaseDue_ = false;
    }

    void pressBetweenSteps() {
        applyDueRelease();
        if (pressUnseen_) {  // down again before any step saw the first press: still that press
            releaseDue_ = false;
            return;
        }
        const bool fresh = !get_pressed();
        press();
        pressUnseen_ = fresh;
    }
    void releaseBetweenSteps() {
        applyDueRelease();
        if (pressUnseen_)
            releaseDue_ = true;
        else
            release();
    }

    virtual void update() {
        applyDueRelease();
        pressUnseen_ = false;
        if (last == VxInputState::JUST_RELEASED && current == VxInputState::JUST_RELEASED) {
            last = current = VxInputState::RELEASED;
        } else if (last == VxInputState::JUST_PRESSED && current == VxInputState::JUST_PRESSED) {
            last = current = VxInputState::PRESSED;
        } else {
            last = current;
        }
    }

    void reset() {
        current = last = VxInputState::RELEASED;
        pressUnseen_ = releaseDue_ = false;
    }

    bool hasState(int32_t state) const {
        switch (state) {
            case VxInputState::JUST_RELEASED:
                return get_justReleased();
            case VxInputState::RELEASED:
                return get_released();
            case VxInputState::PRESSED:
                return get_pressed();
            case VxInputState::JUST_PRESSED:
                return get_justPressed();
            default:
                return false;
        }
    }

    bool get_justReleased() const override { return current == VxInputState::JUST_RELEASED; }
    bool get_released() const override {
        return current == VxInputState::RELEASED || current == VxInputState::JUST_RELEASED;
    }
    bool get_pressed() const override {
        return current == VxInputState::PRESSED || current == VxInputState::JUST_PRESSED;
    }
    bool get_justPressed() const override { return current == VxInputState::JUST_PRESSED; }

private:
    // A release that waited for the step after its press: applied once a step has seen the press.
    void applyDueRelease() {
        if (releaseDue_ && !pressUnseen_) release();
    }

    bool pressUnseen_ = false;  // just pressed by an event that no update() has seen yet
    bool releaseDue_ = false;   // released while the press was unseen
};

}  // namespace vx
