/*
 * Gives each controller model a struct of compile-time raw ids for its buttons and sticks. The
 * sticks use axes 0 and 1 on the left and 2 and 3 on the right, and leave threshold and mode at
 * their defaults of 0.5 and BOTH. Their direction ids are numbered apart from the model's button
 * ids, so a stick direction is never mistaken for a button. Equal numbers can carry different
 * labels from model to model, so ids must be taken from the struct of the model at hand.
 */
#pragma once
#include "engine/gamepad/VxGamepadAnalogStick.h"

namespace vx {

// Raw ids of the controller models with two sticks and no attachments.

struct XInputID {
    // GUIDE is -1, the same number a stick uses for a direction it does not have.
    static constexpr int A = 6, B = 7, X = 8, Y = 9, BACK = 10, GUIDE = -1, START = 12;
    static constexpr int LEFT_STICK_CLICK = 13, RIGHT_STICK_CLICK = 14, LB = 15, RB = 16;
    static constexpr int DPAD_UP = 17, DPAD_DOWN = 18, DPAD_LEFT = 19, DPAD_RIGHT = 20;
    static constexpr int LEFT_TRIGGER = 4, RIGHT_TRIGGER = 5;
    static constexpr VxGamepadAnalogStick LEFT_ANALOG_STICK{0, 1, {.up = 21, .down = 22, .left = 23, .right = 24}};
    static constexpr VxGamepadAnalogStick RIGHT_ANALOG_STICK{2, 3, {.up = 25, .down = 26, .left = 27, .right = 28}};
};

struct PS4ID {
    // X is 6 here but 8 in XInputID, so the labels cannot be matched by name across models.
    static constexpr int X = 6, CIRCLE = 7, SQUARE = 8, TRIANGLE = 9, PS = 11, OPTIONS = 12;
    static constexpr int LEFT_STICK_CLICK = 13, RIGHT_STICK_CLICK = 14, L1 = 15, R1 = 16, SHARE = 10;
    static constexpr int TOUCHPAD_CLICK = 30, L2 = 4, R2 = 5;
    static constexpr int DPAD_UP = 17, DPAD_DOWN = 18, DPAD_LEFT = 19, DPAD_RIGHT = 20;
    // Directions take 22 to 29, which ends just below TOUCHPAD_CLICK at 30.
    static constexpr VxGamepadAnalogStick LEFT_ANALOG_STICK{0, 1, {.up = 22, .down = 23, .left = 24, .right = 25}};
    static constexpr VxGamepadAnalogStick RIGHT_ANALOG_STICK{2, 3, {.up = 26, .down = 27, .left = 28, .right = 29}};
};

struct PSVitaID {
    static constexpr int X = 6, CIRCLE = 7, SQUARE = 8, TRIANGLE = 9, SELECT = 10, START = 12, L = 15, R = 16;
    static constexpr int DPAD_UP = 17, DPAD_DOWN = 18, DPAD_LEFT = 19, DPAD_RIGHT = 20;
    static constexpr VxGamepadAnalogStick LEFT_ANALOG_STICK{0, 1, {.up = 21, .down = 22, .left = 23, .right = 24}};
    static constexpr VxGamepadAnalogStick RIGHT_ANALOG_STICK{2, 3, {.up = 25, .down = 26, .left = 27, .right = 28}};
};

struct LogitechID {
    // ONE to FOUR have the same numbers as the stick axes 0 to 3, so a number alone does not tell
    // a button from an axis.
    static constexpr int ONE = 0, TWO = 1, THREE = 2, FOUR = 3, FIVE = 4, SIX = 5, SEVEN = 6, EIGHT = 7;
    static constexpr int NINE = 8, TEN = 9, LEFT_STICK_CLICK = 10, RIGHT_STICK_CLICK = 11;
    static constexpr int DPAD_UP = 16, DPAD_DOWN = 17, DPAD_LEFT = 18, DPAD_RIGHT = 19, LOGITECH = -5;
    static constexpr VxGamepadAnalogStick LEFT_ANALOG_STICK{0, 1, {.up = 24, .down = 25, .left = 26, .right = 27}};
    static constexpr VxGamepadAnalogStick RIGHT_ANALOG_STICK{2, 3, {.up = 28, .down = 29, .left = 30, .right = 31}};
};

struct OUYAID {
    static constexpr int O = 6, U = 8, Y = 9, A = 7, LB = 15, RB = 16, LEFT_STICK_CLICK = 13, RIGHT_STICK_CLICK = 14;
    // HOME lies far above the other ids, which end at 30, so do not size a table by the highest
    // id.
    static constexpr int HOME = 16777234, LEFT_TRIGGER = 4, RIGHT_TRIGGER = 5;
    static constexpr int DPAD_LEFT = 19, DPAD_RIGHT = 20, DPAD_DOWN = 18, DPAD_UP = 17;
    static constexpr VxGamepadAnalogStick LEFT_ANALOG_STICK{0, 1, {.up = 23, .down = 24, .left = 25, .right = 26}};
    static constexpr VxGamepadAnalogStick RIGHT_ANALOG_STICK{2, 3, {.up = 27, .down = 28, .left = 29, .right = 30}};
};

// Matches XInputID number for number except GUIDE, which has a real id here.
struct MFiID {
    static constexpr int A = 6, B = 7, X = 8, Y = 9, LB = 15, RB = 16, BACK = 10, START = 12;
    static constexpr int LEFT_STICK_CLICK = 13, RIGHT_STICK_CLICK = 14, GUIDE = 11;
    static constexpr int DPAD_UP = 17, DPAD_DOWN = 18, DPAD_LEFT = 19, DPAD_RIGHT = 20;
    static constexpr int LEFT_TRIGGER = 4, RIGHT_TRIGGER = 5;
    static constexpr VxGamepadAnalogStick LEFT_ANALOG_STICK{0, 1, {.up = 21, .down = 22, .left = 23, .right = 24}};
    static constexpr VxGamepadAnalogStick RIGHT_ANALOG_STICK{2, 3, {.up = 25, .down = 26, .left = 27, .right = 28}};
};

struct SwitchProID {
    // A and B, and X and Y, are swapped against XInputID: 6 is B here and A there.
    static constexpr int ZL = 4, ZR = 5, B = 6, A = 7, Y = 8, X = 9, MINUS = 10, HOME = 11, PLUS = 12;
    static constexpr int LEFT_STICK_CLICK = 13, RIGHT_STICK_CLICK = 14, L = 15, R = 16;
    static constexpr int DPAD_UP = 17, DPAD_DOWN = 18, DPAD_LEFT = 19, DPAD_RIGHT = 20, CAPTURE = 21;
    // Starts at 22 because 21 is CAPTURE; the numbers of XInputID would make the up direction
    // collide with it.
    static constexpr VxGamepadAnalogStick LEFT_ANALOG_STICK{0, 1, {.up = 22, .down = 23, .left = 24, .right = 25}};
    static constexpr VxGamepadAnalogStick RIGHT_ANALOG_STICK{2, 3, {.up = 26, .down = 27, .left = 28, .right = 29}};
};

}  // namespace vx
