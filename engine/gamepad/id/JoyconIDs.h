#pragma once
#include "engine/gamepad/VxGamepadAnalogStick.h"

namespace vx {

// Raw ids of a single Joy-Con held sideways; its one stick counts as the left stick.

struct SwitchJoyconLeftID {
    static constexpr int ZL = 4, DOWN = 6, RIGHT = 7, LEFT = 8, UP = 9, L = 10, MINUS = 12;
    static constexpr int LEFT_STICK_CLICK = 13, SL = 15, SR = 16, CAPTURE = 21;
    static constexpr VxGamepadAnalogStick LEFT_ANALOG_STICK{0, 1, {.up = 22, .down = 23, .left = 24, .right = 25}};
};

struct SwitchJoyconRightID {
    static constexpr int ZR = 5, A = 6, X = 7, B = 8, Y = 9, R = 10, HOME = 11, PLUS = 12;
    static constexpr int LEFT_STICK_CLICK = 13, SL = 15, SR = 16;
    static constexpr VxGamepadAnalogStick LEFT_ANALOG_STICK{0, 1, {.up = 22, .down = 23, .left = 24, .right = 25}};
};

}  // namespace vx
