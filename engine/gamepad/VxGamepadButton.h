#pragma once

#include "engine/core/VxInput.h"

namespace vx {

// One raw control of a gamepad: a digital button with its last analog value.
class VxGamepadButton : public VxInput {
public:
    static constexpr int JUST_RELEASED = VxInputState::JUST_RELEASED;
    static constexpr int RELEASED = VxInputState::RELEASED;
    static constexpr int PRESSED = VxInputState::PRESSED;
    static constexpr int JUST_PRESSED = VxInputState::JUST_PRESSED;

    explicit VxGamepadButton(int id) : VxInput(id) {}

    double value = 0;
};

}  // namespace vx
