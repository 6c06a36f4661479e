/*
 * Holds the raw ids of a Wii Remote, connected directly or through the Mayflash adapter, with a
 * prefix for each attachment. The same number means different buttons under different prefixes, so
 * the attachment must be known before an id is read: in WiiRemoteID, 13 is REMOTE_PLUS,
 * NUNCHUK_ONE and CLASSIC_L.
 */
#pragma once
#include "engine/gamepad/VxGamepadAnalogStick.h"

namespace vx {

// Raw ids of a Wii Remote; each attachment numbers the buttons its own way.
struct WiiRemoteID {
    static constexpr int REMOTE_ONE = 9, REMOTE_TWO = 10, REMOTE_A = 11, REMOTE_B = 12, REMOTE_PLUS = 13,
                         REMOTE_MINUS = 14, REMOTE_HOME = 15;
    static constexpr int NUNCHUK_A = 9, NUNCHUK_B = 10, NUNCHUK_C = 11, NUNCHUK_Z = 12, NUNCHUK_ONE = 13,
                         NUNCHUK_TWO = 14, NUNCHUK_PLUS = 15, NUNCHUK_MINUS = 16, NUNCHUK_HOME = 17,
                         NUNCHUK_DPAD_UP = 5, NUNCHUK_DPAD_DOWN = 6, NUNCHUK_DPAD_LEFT = 7, NUNCHUK_DPAD_RIGHT = 8;
    static constexpr int CLASSIC_A = 9, CLASSIC_B = 10, CLASSIC_Y = 11, CLASSIC_X = 12, CLASSIC_L = 13, CLASSIC_R = 14,
                         CLASSIC_ZL = 15, CLASSIC_ZR = 16, CLASSIC_START = 17, CLASSIC_SELECT = 18, CLASSIC_HOME = 19,
                         CLASSIC_ONE = 20, CLASSIC_TWO = 21, CLASSIC_DPAD_UP = 5, CLASSIC_DPAD_DOWN = 6,
                         CLASSIC_DPAD_LEFT = 7, CLASSIC_DPAD_RIGHT = 8;
    // Pitch and roll trade axes between the two: axis 2 is pitch for the remote but roll for the
    // Nunchuk.
    static constexpr int REMOTE_TILT_PITCH = 2, REMOTE_TILT_ROLL = 3, NUNCHUK_TILT_PITCH = 3, NUNCHUK_TILT_ROLL = 2,
                         REMOTE_NULL_AXIS = 4, NUNCHUK_NULL_AXIS = 4;
    // Reads the same axes 0 and 1 as LEFT_ANALOG_STICK but has its own direction ids, which keeps
    // the two apart.
    static constexpr VxGamepadAnalogStick REMOTE_DPAD{
        0,
        1,
        {.up = 22, .down = 23, .left = 24, .right = 25, .threshold = 0.5, .mode = VxAnalogToDigitalMode::ONLY_DIGITAL}};
    // Starts at 28 because 22 to 27 belong to the REMOTE_DPAD ids below.
    static constexpr VxGamepadAnalogStick LEFT_ANALOG_STICK{0, 1, {.up = 28, .down = 29, .left = 30, .right = 31}};
    static constexpr VxGamepadAnalogStick RIGHT_ANALOG_STICK{2, 3, {.up = 32, .down = 33, .left = 34, .right = 35}};
    static constexpr int LEFT_TRIGGER_FAKE = 4, RIGHT_TRIGGER_FAKE = 5;
    // The first four must stay equal to the direction ids given to REMOTE_DPAD.
    static constexpr int REMOTE_DPAD_UP = 22, REMOTE_DPAD_DOWN = 23, REMOTE_DPAD_LEFT = 24, REMOTE_DPAD_RIGHT = 25,
                         REMOTE_DPAD_X = 26, REMOTE_DPAD_Y = 27;
};

// Raw ids of a Wii Remote through the Mayflash adapter; the Classic Controller's
// 1 and 2 buttons do not exist there.
struct MayflashWiiRemoteID {
    // Minus comes before plus here, the reverse of WiiRemoteID.
    static constexpr int REMOTE_ONE = 8, REMOTE_TWO = 9, REMOTE_A = 10, REMOTE_B = 11, REMOTE_MINUS = 12,
                         REMOTE_PLUS = 13, REMOTE_HOME = 19;
    // Buttons shared with the bare remote keep its numbers, such as A at 10; C, Z and the d-pad
    // are added.
    static constexpr int NUNCHUK_Z = 14, NUNCHUK_C = 15, NUNCHUK_DPAD_UP = 4, NUNCHUK_DPAD_DOWN = 5,
                         NUNCHUK_DPAD_LEFT = 6, NUNCHUK_DPAD_RIGHT = 7, NUNCHUK_MINUS = 12, NUNCHUK_PLUS = 13,
                         NUNCHUK_HOME = 19, NUNCHUK_A = 10, NUNCHUK_B = 11, NUNCHUK_ONE = 8, NUNCHUK_TWO = 9;
    // ONE and TWO are both -1, so they cannot both be case labels in one switch.
    static constexpr int CLASSIC_Y = 8, CLASSIC_X = 9, CLASSIC_B = 10, CLASSIC_A = 11, CLASSIC_L = 12, CLASSIC_R = 13,
                         CLASSIC_ZL = 14, CLASSIC_ZR = 15, CLASSIC_SELECT = 16, CLASSIC_START = 17, CLASSIC_HOME = 19,
                         CLASSIC_ONE = -1, CLASSIC_TWO = -1, CLASSIC_DPAD_UP = 4, CLASSIC_DPAD_DOWN = 5,
                         CLASSIC_DPAD_LEFT = 6, CLASSIC_DPAD_RIGHT = 7;
    // These are the axes RIGHT_ANALOG_STICK uses, so the attachment decides how they are read.
    static constexpr int NUNCHUK_POINTER_X = 2, NUNCHUK_POINTER_Y = 3;
    static constexpr VxGamepadAnalogStick REMOTE_DPAD{
        0,
        1,
        {.up = 22, .down = 23, .left = 24, .right = 25, .threshold = 0.5, .mode = VxAnalogToDigitalMode::ONLY_DIGITAL}};
    // Can start at 26, since this struct has no REMOTE_DPAD_X or REMOTE_DPAD_Y.
    static constexpr VxGamepadAnalogStick LEFT_ANALOG_STICK{0, 1, {.up = 26, .down = 27, .left = 28, .right = 29}};
    // Direction ids of their own, apart from every other raw id of the adapter.
    static constexpr VxGamepadAnalogStick RIGHT_ANALOG_STICK{2, 3, {.up = 30, .down = 31, .left = 32, .right = 33}};
    // Equal to CLASSIC_DPAD_UP and CLASSIC_DPAD_DOWN, so the number alone does not identify the
    // control.
    static constexpr int LEFT_TRIGGER_FAKE = 4, RIGHT_TRIGGER_FAKE = 5;
    static constexpr int REMOTE_DPAD_UP = 22, REMOTE_DPAD_DOWN = 23, REMOTE_DPAD_LEFT = 24, REMOTE_DPAD_RIGHT = 25;
};

}  // namespace vx
