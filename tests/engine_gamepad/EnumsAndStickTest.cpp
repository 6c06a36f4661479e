/*
 * Checks the gamepad's basic value types on their own, without a device or manager: the enums'
 * text, index and name lookup, the analog stick's settings, and the button's press and release
 * states. A button changes only when it is told to, so the test calls press(), update() and
 * release() by hand.
 */
#include <gtest/gtest.h>

#include "engine/gamepad/VxGamepadAnalogStick.h"
#include "engine/gamepad/VxGamepadButton.h"
#include "engine/gamepad/VxGamepadEnums.h"

using namespace vx;

TEST(GamepadEnums, TextFormIndexAndLookup) {
    EXPECT_EQ(enumToString(VxGamepadModel::PS4), "VxGamepadModel.PS4");
    EXPECT_EQ(enumIndex(VxGamepadModel::UNKNOWN), 11);
    EXPECT_EQ(enumToString(VxGamepadAttachment::NONE), "VxGamepadAttachment.NONE");
    EXPECT_EQ(enumIndex(VxGamepadAttachment::NONE), 2);
    EXPECT_EQ(enumToString(VxAnalogToDigitalMode::ONLY_ANALOG), "VxAnalogToDigitalMode.ONLY_ANALOG");
    EXPECT_EQ(enumToString(VxGamepadDeadZoneMode::CIRCULAR), "VxGamepadDeadZoneMode.CIRCULAR");
    EXPECT_EQ(enumFromName<VxGamepadModel>("SWITCH_JOYCON_RIGHT"), VxGamepadModel::SWITCH_JOYCON_RIGHT);
    // Caught by hand because the message matters: it must name both the rejected value and the
    // enum searched.
    try {
        enumFromName<VxGamepadModel>("PS5");
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("PS5"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("VxGamepadModel"), std::string::npos);
    }
}

TEST(GamepadAnalogStick, SettingsFillOnlyWhatIsGiven) {
    // The threshold and mode are left out, so they keep their defaults, 0.5 and BOTH.
    VxGamepadAnalogStick partial(0, 1, {.up = 11, .down = 12, .left = 13, .right = 14});
    EXPECT_EQ(partial.rawUp, 11);
    EXPECT_EQ(partial.rawRight, 14);
    EXPECT_EQ(partial.digitalThreshold, 0.5);
    EXPECT_EQ(partial.mode, VxAnalogToDigitalMode::BOTH);

    VxGamepadAnalogStick bare(2, 3);
    // -1 marks a direction that has no raw id.
    EXPECT_EQ(bare.rawUp, -1);
    EXPECT_EQ(bare.rawDown, -1);
    EXPECT_EQ(bare.rawLeft, -1);
    EXPECT_EQ(bare.rawRight, -1);
    EXPECT_EQ(bare.toString(),
              "(x: 2 | y: 3 | rawUp: -1 | rawDown: -1 | rawLeft: -1 | rawRight: -1 | digitalThreshold: 0.5 | "
              "mode: VxAnalogToDigitalMode.BOTH)");
}

TEST(GamepadButton, StateMachine) {
    VxGamepadButton b(7);
    EXPECT_TRUE(b.hasState(VxGamepadButton::RELEASED));
    b.press();
    EXPECT_TRUE(b.hasState(VxGamepadButton::JUST_PRESSED));
    EXPECT_TRUE(b.hasState(VxGamepadButton::PRESSED));
    // The first update after a press must leave JUST_PRESSED readable; the second finds it already
    // seen and moves on to PRESSED.
    b.update();
    EXPECT_TRUE(b.hasState(VxGamepadButton::JUST_PRESSED));  // settles one update later
    b.update();
    EXPECT_EQ(b.current, VxGamepadButton::PRESSED);
    b.release();
    EXPECT_TRUE(b.hasState(VxGamepadButton::JUST_RELEASED));
    EXPECT_TRUE(b.hasState(VxGamepadButton::RELEASED));
    EXPECT_FALSE(b.hasState(5));
    // Sets both current and last, so the button goes straight to rest without passing through
    // JUST_RELEASED.
    b.reset();
    EXPECT_EQ(b.current, VxGamepadButton::RELEASED);
    EXPECT_EQ(b.last, VxGamepadButton::RELEASED);
}
