#pragma once
#include <cstdint>

#include "engine/input/IVxInput.h"
#include "engine/input/VxInputState.h"

namespace vx {

// One digital button. Events call press()/release() at once; the owner calls update()
// once per step, which settles the just-pressed / just-released states after one step.
class VxInput : public IVxInput {
public:
    explicit VxInput(int32_t id) : ID(id) {}

    int32_t ID;
    int32_t current = VxInputState::RELEASED;
    int32_t last = VxInputState::RELEASED;

    void press();
    void release();
    virtual void update();
    void reset();
    bool hasState(int32_t state) const;

    bool get_justReleased() const override { return current == VxInputState::JUST_RELEASED; }
    bool get_released() const override {
        return current == VxInputState::RELEASED || current == VxInputState::JUST_RELEASED;
    }
    bool get_pressed() const override {
        return current == VxInputState::PRESSED || current == VxInputState::JUST_PRESSED;
    }
    bool get_justPressed() const override { return current == VxInputState::JUST_PRESSED; }
};

}  // namespace vx
