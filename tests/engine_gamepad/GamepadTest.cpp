/*
 * Moves the controls of a fake device and checks the button states, analog values and query
 * answers a gamepad derives from them. A value set on the device takes effect on button states at
 * the next update, which presses or releases buttons stored by raw id. Named queries such as
 * pressed.A() reach those buttons through the mapping of the current model and attachment, so
 * changing either changes what the same control means. Analog values pass through the dead zone
 * when they are read, so a new dead zone setting counts at once.
 */
#include <gtest/gtest.h>

#include "FakePad.h"
#include "engine/gamepad/VxGamepadInputID.h"

using namespace vx;
using ID = VxGamepadInputID;
using Button = VxGamepadButton;

namespace {
// Raw ids on the fake device. Axes and buttons share one range of numbers, so a raw id alone
// identifies a control.
constexpr int LEFT_X = 0, LEFT_Y = 1, LEFT_TRIGGER = 4;
constexpr int RAW_A = 6, RAW_B = 7;
}  // namespace

// The dead zone is 0.15 and both comparisons are strict: above it the trigger presses, below it
// the trigger releases, and exactly on it nothing changes. That is why 0.15 leaves the trigger
// released the first time and pressed the second.
TEST(Gamepad, TriggerDeadZoneEdge) {
    FakePads pads;
    auto pad = pads.connect();
    pads.step(pad, LEFT_TRIGGER, 0.15);
    EXPECT_TRUE(pad->checkStatusRaw(LEFT_TRIGGER, Button::RELEASED));  // at the edge: unchanged
    pads.step(pad, LEFT_TRIGGER, 0.16);
    EXPECT_TRUE(pad->pressed.LEFT_TRIGGER());
    pads.step(pad, LEFT_TRIGGER, 0.15);
    EXPECT_TRUE(pad->pressed.LEFT_TRIGGER());  // still unchanged
    pads.step(pad, LEFT_TRIGGER, 0.14);
    EXPECT_TRUE(pad->justReleased.LEFT_TRIGGER());
    // Inside the dead zone the value reads as 0, not as the raw 0.14.
    EXPECT_DOUBLE_EQ(pad->analog.value.LEFT_TRIGGER(), 0.0);
    pads.step(pad, LEFT_TRIGGER, 1.0);
    EXPECT_DOUBLE_EQ(pad->analog.value.LEFT_TRIGGER(), 1.0);
}

TEST(Gamepad, IndependentAndCircularDeadZones) {
    FakePads pads;
    auto pad = pads.connect();
    // Set without a step, so that both axes arrive in the single update below.
    pad->device()->setControlValue(LEFT_X, 0.12);
    pads.step(pad, LEFT_Y, 0.12);
    EXPECT_EQ(pad->get_deadZone(), 0.15);
    // By default each axis is judged alone, and 0.12 is below 0.15 on both.
    EXPECT_EQ(pad->analog.value.LEFT_STICK_X(), 0.0);
    EXPECT_EQ(pad->analog.value.LEFT_STICK_Y(), 0.0);
    pad->deadZoneMode = VxGamepadDeadZoneMode::CIRCULAR;  // length 0.17 > 0.15
    // No update has run since the mode changed. The length is sqrt(0.12² + 0.12²), about 0.17, so
    // both axes count, and each gives its raw value without rescaling.
    EXPECT_DOUBLE_EQ(pad->analog.value.LEFT_STICK_X(), 0.12);
    EXPECT_DOUBLE_EQ(pad->getYAxis(ID::LEFT_ANALOG_STICK), 0.12);
    pads.step(pad, LEFT_Y, 0.0);  // length 0.12
    EXPECT_EQ(pad->analog.value.LEFT_STICK_X(), 0.0);

    // A global dead zone wins over the gamepad's own, which is still stored and comes back when
    // the global one is reset.
    pads.manager->globalDeadZone = 0.3;
    pad->set_deadZone(0.05);
    EXPECT_EQ(pad->get_deadZone(), 0.3);
    pads.manager->globalDeadZone.reset();
    EXPECT_EQ(pad->get_deadZone(), 0.05);
}

TEST(Gamepad, AnalogValuesStayInRangeAndKeepTheirSign) {
    FakePads pads;
    auto pad = pads.connect();
    for (double v : {-1.0, -0.5, 0.5, 1.0}) {
        pads.step(pad, LEFT_X, v);
        EXPECT_DOUBLE_EQ(pad->analog.value.LEFT_STICK_X(), v);
        auto axes = pad->getAnalogAxes(ID::LEFT_ANALOG_STICK);
        EXPECT_DOUBLE_EQ(axes->x(), v);
        axes->put();
    }
    EXPECT_EQ(pad->analog.value.RIGHT_STICK_X(), 0.0);
}

TEST(Gamepad, DigitalStickDirections) {
    FakePads pads;
    auto pad = pads.connect();
    pads.step(pad, LEFT_X, -0.8);
    EXPECT_TRUE(pad->justPressed.LEFT_STICK_DIGITAL_LEFT());
    EXPECT_FALSE(pad->pressed.LEFT_STICK_DIGITAL_RIGHT());
    // -0.3 is outside the dead zone of 0.15 but short of the digital threshold of 0.5, so the
    // direction releases although the stick is still off centre.
    pads.step(pad, LEFT_X, -0.3);
    EXPECT_TRUE(pad->justReleased.LEFT_STICK_DIGITAL_LEFT());
    pads.step(pad, LEFT_X, 0.6);
    EXPECT_TRUE(pad->justPressed.LEFT_STICK_DIGITAL_RIGHT());
    pads.step(pad, LEFT_X, 0.7);  // stays past the threshold: no new press
    EXPECT_TRUE(pad->pressed.LEFT_STICK_DIGITAL_RIGHT());
    EXPECT_FALSE(pad->justPressed.LEFT_STICK_DIGITAL_RIGHT());
    pads.step(pad, LEFT_X, -0.6);  // straight across: one releases, the other presses
    EXPECT_TRUE(pad->justReleased.LEFT_STICK_DIGITAL_RIGHT());
    EXPECT_TRUE(pad->justPressed.LEFT_STICK_DIGITAL_LEFT());
    pads.step(pad, LEFT_Y, -0.9);  // y negative is up
    EXPECT_TRUE(pad->pressed.LEFT_STICK_DIGITAL_UP());
    // The axis itself left the dead zone too, and comes first in raw id order.
    EXPECT_EQ(pad->firstJustPressedRawID(), LEFT_Y);
    // This query starts from the same raw id, and the y axis has no named button in the mapping.
    EXPECT_EQ(pad->firstJustPressedID(), ID::NONE);
}

TEST(Gamepad, FlippedAxisOfPSVita) {
    FakePads pads;
    auto pad = pads.connect();
    pad->set_model(VxGamepadModel::PSVITA);
    pads.step(pad, LEFT_Y, 0.8);
    // This model's y axis is flipped: raw 0.8 reads as -0.8, and since negative y is up, the
    // digital direction flips with it.
    EXPECT_DOUBLE_EQ(pad->analog.value.LEFT_STICK_Y(), -0.8);
    EXPECT_TRUE(pad->pressed.LEFT_STICK_DIGITAL_UP());
    EXPECT_TRUE(pad->pressed.LEFT_STICK_CLICK() == false);
}

TEST(Gamepad, JustPressedForExactlyOneStep) {
    FakePads pads;
    auto pad = pads.connect();
    pads.step(pad, RAW_B, 1);
    EXPECT_TRUE(pad->justPressed.B());
    EXPECT_EQ(pad->firstJustPressedRawID(), RAW_B);
    EXPECT_EQ(pad->firstPressedRawID(), RAW_B);
    EXPECT_EQ(pad->firstPressedID(), ID::B);
    // Nothing changed on the device, yet the step still has to end the "just pressed" state.
    pads.manager->update();
    EXPECT_FALSE(pad->justPressed.B());
    EXPECT_TRUE(pad->pressed.B());
    // -1 means that no raw id matches.
    EXPECT_EQ(pad->firstJustPressedRawID(), -1);
    EXPECT_EQ(pad->firstPressedRawID(), RAW_B);
    pads.step(pad, RAW_B, 0);
    EXPECT_TRUE(pad->justReleased.B());
    EXPECT_EQ(pad->firstJustReleasedRawID(), RAW_B);
    pads.manager->update();
    EXPECT_FALSE(pad->justReleased.B());
    EXPECT_TRUE(pad->released.B());
}

TEST(Gamepad, StateQueriesAndLists) {
    FakePads pads;
    auto device = pads.input->connect("Xbox 360 Controller");
    // Built by hand and without a device, so it starts with no name and no buttons. The manager
    // does not update it, which is why the test calls update() itself.
    auto pad = std::make_shared<VxGamepad>(0, pads.manager);
    EXPECT_FALSE(pad->pressed.ANY());
    // With no buttons stored there is none to contradict ALL, so it is true together with NONE,
    // while ANY is false.
    EXPECT_TRUE(pad->pressed.ALL());
    EXPECT_TRUE(pad->pressed.NONE());
    EXPECT_FALSE(pad->pressed.A());
    EXPECT_TRUE(pad->checkStatus(ID::NONE, Button::PRESSED));
    // An empty list can never match, as at least one of its ids must have the state.
    EXPECT_FALSE(pad->checkButtonArrayState({}, Button::PRESSED));
    EXPECT_FALSE(pad->get_name().has_value());

    pad->setDevice(device);
    EXPECT_EQ(pad->get_name(), "Xbox 360 Controller");
    device->setControlValue(RAW_A, 1);
    pad->update();
    const int ids[] = {ID::Y, ID::A};
    // One match is enough: Y is untouched, but A has just been pressed.
    EXPECT_TRUE(pad->anyJustPressed(ids));
    EXPECT_TRUE(pad->checkStatus(ID::ANY, Button::PRESSED));
    EXPECT_FALSE(pad->checkStatus(ID::NONE, Button::PRESSED));
    EXPECT_TRUE(pad->pressed.ANY());
    EXPECT_FALSE(pad->pressed.ALL());
    EXPECT_TRUE(pad->anyInput());
    EXPECT_FALSE(pad->checkStatus(ID::GUIDE, Button::PRESSED));  // XInput has no guide
    // A negative raw id has no button, so it does not even count as released.
    EXPECT_FALSE(pad->checkStatusRaw(-5, Button::RELEASED));
    EXPECT_EQ(pad->toString(), "(id: 0 | model: VxGamepadModel.XINPUT | deadZone: 0.15)");
}

TEST(Gamepad, ButtonStorageStaysSmallForLargeAndNegativeRawIds) {
    FakePads pads;
    auto pad = pads.connect("OUYA Game Controller");
    EXPECT_EQ(pad->model, VxGamepadModel::OUYA);
    EXPECT_EQ(pad->getButton(-1), nullptr);
    EXPECT_EQ(pad->getButton(-5), nullptr);
    std::size_t before = pad->buttons.size();
    // Buttons have to be looked up by id rather than by position: used as an index, this id would
    // need millions of slots. Asking for it creates exactly one entry.
    Button* home = pad->getButton(16777234);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->ID, 16777234);
    EXPECT_EQ(pad->buttons.size(), before + 1);
    home->press();
    // The button was pressed directly, without the device, and GUIDE finds it because this model
    // maps GUIDE to that raw id.
    EXPECT_TRUE(pad->pressed.GUIDE());
}

TEST(Gamepad, AnalogListsOfTheStickAxes) {
    FakePads pads;
    auto pad = pads.connect();
    pads.step(pad, LEFT_X, 1.0);
    EXPECT_TRUE(pad->analog.justMoved.LEFT_STICK_X());
    // A stick counts as moved when one of its axes has, even though y stayed still.
    EXPECT_TRUE(pad->analog.justMoved.LEFT_STICK());
    EXPECT_FALSE(pad->analog.justMoved.LEFT_STICK_Y());
    pads.manager->update();
    EXPECT_FALSE(pad->analog.justMoved.LEFT_STICK_X());
    pads.step(pad, LEFT_X, 0.0);
    EXPECT_TRUE(pad->analog.justReleased.LEFT_STICK());

    pad->set_model(VxGamepadModel::SWITCH_JOYCON_LEFT);
    // A left Joy-Con has no right stick, so queries for it must answer zero and false.
    EXPECT_EQ(pad->analog.value.RIGHT_STICK_X(), 0.0);
    EXPECT_FALSE(pad->analog.justMoved.RIGHT_STICK());
}

TEST(Gamepad, PointerAndMotionNeedSupport) {
    FakePads pads;
    auto pad = pads.connect();
    pad->set_model(VxGamepadModel::MAYFLASH_WII_REMOTE);
    pad->set_attachment(VxGamepadAttachment::WII_NUNCHUCK);
    pads.step(pad, 2, 0.5);
    // Raw axis 2 is the pointer's x in this mapping, which supports a pointer.
    EXPECT_DOUBLE_EQ(pad->pointer.X(), 0.5);
    EXPECT_EQ(pad->motion.TILT_PITCH(), 0.0);  // no motion on the adapter
    pad->set_model(VxGamepadModel::XINPUT);
    EXPECT_FALSE(pad->pointer.isSupported());
    EXPECT_EQ(pad->pointer.X(), 0.0);
    EXPECT_EQ(pad->detectedModel, VxGamepadModel::XINPUT);
}

TEST(Gamepad, DisabledDeviceAndDestroyedGamepadReadZero) {
    FakePads pads;
    auto pad = pads.connect();
    pads.step(pad, LEFT_X, 0.9);
    pad->device()->enabled = false;
    // The control still holds 0.9; a disabled device reads as 0 whatever its controls say.
    EXPECT_EQ(pad->getAxisValue(LEFT_X), 0.0);
    // An index past the device's controls also reads as 0.
    EXPECT_EQ(pad->getAxisValue(99), 0.0);
    pad->device()->enabled = true;
    pad->destroy();
    pad->destroy();
    // References to a destroyed gamepad can outlive it, so each query needs a harmless answer, and
    // update() must not bring any button back.
    EXPECT_FALSE(pad->connected);
    EXPECT_FALSE(pad->pressed.ANY());
    EXPECT_FALSE(pad->checkStatus(ID::A, Button::PRESSED));
    EXPECT_EQ(pad->firstPressedRawID(), -1);
    pad->update();
    EXPECT_TRUE(pad->buttons.empty());
}

TEST(Gamepad, LogitechSouthButtonIsA) {
    FakePads pads;
    auto pad = pads.connect("Logitech Dual Action");
    EXPECT_EQ(pad->model, VxGamepadModel::LOGITECH);
    pads.step(pad, RAW_A, 1);
    EXPECT_TRUE(pad->justPressed.A());
    // The press of A must not also show up as a trigger.
    EXPECT_FALSE(pad->pressed.LEFT_TRIGGER());
    EXPECT_FALSE(pad->pressed.RIGHT_TRIGGER());
}

TEST(Gamepad, AWiiRemotesPadArrivesOnTwoAxesAsDirectionsOfItsAttachment) {
    FakePads pads;
    auto pad = pads.connect();
    pad->set_model(VxGamepadModel::WII_REMOTE);
    pad->set_attachment(VxGamepadAttachment::NONE);
    // Without an attachment, axes 0 and 1 act as the d-pad: x -1 is left, and y 1 is down.
    pads.step(pad, 0, -1);
    EXPECT_TRUE(pad->justPressed.DPAD_LEFT());
    pads.step(pad, 1, 1);
    EXPECT_TRUE(pad->pressed.DPAD_DOWN());
    pads.step(pad, 0, 0);
    EXPECT_TRUE(pad->justReleased.DPAD_LEFT());
    // Each axis drives its own pair of directions, so centring x releases left and leaves down
    // held.
    EXPECT_TRUE(pad->pressed.DPAD_DOWN());
    pads.step(pad, 1, 0);
    pads.step(pad, 4, 0.9);
    EXPECT_DOUBLE_EQ(pad->getAxisValue(4), 0.9) << "the mapping flips axis 4, but it is no stick's";

    // With a Nunchuk the same axes are its stick, whose directions have raw ids of their own.
    pad->set_attachment(VxGamepadAttachment::WII_NUNCHUCK);
    pads.step(pad, 0, -1);
    EXPECT_TRUE(pad->justPressed.LEFT_STICK_DIGITAL_LEFT());
    // The same movement of axis 0 now belongs to the stick, so the d-pad must stay untouched.
    EXPECT_FALSE(pad->pressed.DPAD_LEFT());
    EXPECT_DOUBLE_EQ(pad->getXAxis(ID::LEFT_ANALOG_STICK), -1);

    // A new model's mapping is made with the attachment the gamepad holds.
    pad->set_model(VxGamepadModel::MAYFLASH_WII_REMOTE);
    // Only the model was set here; losing the attachment would also lose the pointer and the stick
    // checked below.
    EXPECT_EQ(pad->mapping->attachment, VxGamepadAttachment::WII_NUNCHUCK);
    EXPECT_EQ(pad->mapping->getRawID(ID::POINTER_X), 2);
    EXPECT_NE(pad->mapping->getAnalogStick(ID::LEFT_ANALOG_STICK), nullptr);
}

TEST(Gamepad, ResetReleasesEveryButtonAndAControlStillHeldPressesAgain) {
    FakePads pads;
    auto pad = pads.connect();
    pads.step(pad, RAW_A, 1);
    pads.step(pad, LEFT_X, 0.9);
    pad->reset();
    for (int raw : {RAW_A, LEFT_X, 24}) {  // 24: the left stick's right direction
        EXPECT_TRUE(pad->checkStatusRaw(raw, Button::RELEASED)) << raw;
        // Buttons go straight to RELEASED, so a reset is not mistaken for the player letting go.
        EXPECT_FALSE(pad->checkStatusRaw(raw, Button::JUST_RELEASED)) << raw;
    }
    EXPECT_FALSE(pad->anyInput());
    // The device still reports A as down, so the first update after the reset counts it as a new
    // press.
    pads.manager->update();
    EXPECT_TRUE(pad->justPressed.A());
}
