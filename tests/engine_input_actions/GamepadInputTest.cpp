/*
 * Checks digital actions bound to gamepad buttons: when they notice a press, which pad they listen
 * to, and what happens when a pad goes idle or is unplugged. Each test sets controls on a
 * connected pad, runs a frame and asks the actions. An action's view of its button moves on only
 * when it is asked, so the number of checks matters here and not just the number of frames.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ActionFixture.h"
#include "engine/core/VxInputState.h"
#include "engine/gamepad/VxGamepadInputID.h"
#include "engine/input/actions/VxAction.h"
#include "engine/input/actions/VxActionInputDigitals.h"

using namespace vx;
using namespace vxtest;
using S = VxInputState;
using ID = VxGamepadInputID;

namespace {

// Builds an action with a single gamepad input, so its answer comes from that button, trigger and
// device id alone.
std::shared_ptr<VxActionDigital> padAction(int32_t button, int32_t trigger, int32_t gamepadID) {
    auto action = std::make_shared<VxActionDigital>("pad");
    action->addGamepad(button, trigger, gamepadID);
    return action;
}

using GamepadInputTest = ActionFixture;

}  // namespace

// The private button moves only when its action evaluates, so an action read only every
// few frames still reports the press once.
TEST_F(GamepadInputTest, JustPressedOnceAtTheFirstEvaluationThatSeesTheButton) {
    auto pad = connectPad();
    auto action = padAction(ID::A, S::JUST_PRESSED, VxInputDeviceID::FIRST_ACTIVE);
    auto held = padAction(ID::A, S::PRESSED, 0);
    frame();
    EXPECT_FALSE(action->check());
    setControl(pad, xpad::A, 1);
    frame();
    frame();
    frame();
    EXPECT_TRUE(action->check());
    EXPECT_TRUE(held->check());
    // The earlier check already took in the press, so this one sees a held button: JUST_PRESSED
    // ends while PRESSED goes on.
    frame();
    EXPECT_FALSE(action->check());
    EXPECT_TRUE(held->check());
}

TEST_F(GamepadInputTest, DeviceIdsChooseThePad) {
    auto pad0 = connectPad();
    auto pad1 = connectPad();
    auto onPad0 = padAction(ID::START, S::PRESSED, 0);
    auto onPad1 = padAction(ID::START, S::PRESSED, 1);
    auto onAll = padAction(ID::START, S::PRESSED, VxInputDeviceID::ALL);
    auto onNone = padAction(ID::START, S::PRESSED, VxInputDeviceID::NONE);
    // START goes down on the second pad only. Ids 0 and 1 follow the order of connection, ALL
    // accepts a press from either pad, and NONE matches no pad.
    setControl(pad1, xpad::START, 1);
    frame();
    EXPECT_FALSE(onPad0->check());
    EXPECT_TRUE(onPad1->check());
    EXPECT_TRUE(onAll->check());
    EXPECT_FALSE(onNone->check());
}

TEST_F(GamepadInputTest, FirstActiveIsReleasedWhenNoPadShowsInput) {
    auto pad = connectPad();
    auto action = padAction(ID::B, S::PRESSED, VxInputDeviceID::FIRST_ACTIVE);
    setControl(pad, xpad::B, 1);
    frame();
    EXPECT_TRUE(action->check());
    // Once B is up no pad shows input, so there is no active pad to read, and the action must not
    // keep its earlier yes.
    setControl(pad, xpad::B, 0);
    frame();
    EXPECT_FALSE(action->check());
}

// A pad unplugged while a direction is held releases that direction.
TEST_F(GamepadInputTest, UnpluggedPadReleasesWhatItHeld) {
    auto pad = connectPad();
    auto held = padAction(ID::DPAD_UP, S::PRESSED, 0);
    auto released = padAction(ID::DPAD_UP, S::JUST_RELEASED, 0);
    setControl(pad, xpad::DPAD_UP, 1);
    frame();
    EXPECT_TRUE(held->check());
    // This check has to happen while the direction is held. It brings the action's own button to
    // pressed, without which the unplugging would leave nothing to release.
    EXPECT_FALSE(released->check());
    unplug(pad);
    frame();
    EXPECT_FALSE(held->check());
    EXPECT_TRUE(released->check());
    frame();
    EXPECT_FALSE(held->check());
    EXPECT_FALSE(released->check());
}

TEST_F(GamepadInputTest, AnyButtonWithReleasedAnswersWhileSomeButtonIsUp) {
    auto pad = connectPad();
    auto action = padAction(ID::ANY, S::RELEASED, 0);
    frame();
    EXPECT_TRUE(action->check());
    setControl(pad, xpad::A, 1);
    frame();
    // A is down, but the other buttons are up, and one button that is up is enough for ANY with
    // RELEASED.
    EXPECT_TRUE(action->check());
}

TEST(GamepadInputText, DefaultButtonInput) {
    VxActionInputDigitalGamepad input(ID::A, S::PRESSED);
    EXPECT_EQ(input.toString(),
              "VxActionInputDigitalGamepad{inputID:0,trigger:1,deviceID:-2,device:GAMEPAD,type:DIGITAL}");
    EXPECT_EQ(VxActionInputDigitalKeyboard(65, 1).toString(), "VxActionInputDigitalKeyboard");
}
