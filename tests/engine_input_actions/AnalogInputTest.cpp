/*
 * Checks how analog action inputs turn pairs of x and y values into moved states and yes or no
 * answers. The first tests feed values straight into an input; the later ones mostly send mouse or
 * gamepad events, run a frame and only then update the input, because it reads what the frame has
 * taken in. A trigger is compared with the moved states left by the last update, so the number of
 * updates matters as much as their values. A yes also hands the values to the asking action.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ActionFixture.h"
#include "engine/core/VxG.h"
#include "engine/core/VxInputState.h"
#include "engine/gamepad/VxGamepadInputID.h"
#include "engine/input/actions/VxAction.h"
#include "engine/input/actions/VxActionInputAnalogs.h"
#include "engine/input/mouse/VxMouseButton.h"

using namespace vx;
using namespace vxtest;
using S = VxInputState;
using ID = VxGamepadInputID;

namespace {

// Puts the moved states where a sequence of values leaves them.
void feed(VxActionInputAnalog& input, std::initializer_list<std::pair<double, double>> values) {
    for (auto [x, y] : values) input.updateValues(x, y);
}

using AnalogInputTest = ActionFixture;

}  // namespace

// Selector 0 reads x and 1 reads y. For RELEASED, 2 wants both axes still, while 3 is content with
// one. With 3, JUST_PRESSED is refused when the other axis was already moving, and JUST_RELEASED
// while the other still moves. Selector 4 and trigger 7 match nothing here, and a NaN x counts as
// movement.
TEST(AnalogAxes, AxisSelectorAndTriggerTable) {
    // Each row: the values fed (the last update decides), axis, trigger, answer.
    struct Row {
        std::initializer_list<std::pair<double, double>> values;
        int32_t axis;
        int32_t trigger;
        bool answer;
    } rows[] = {
        {{{0.5, 0}}, 0, S::JUST_PRESSED, true},
        {{{0.5, 0}, {0.5, 0}}, 0, S::JUST_PRESSED, false},
        {{{0.5, 0}, {0.5, 0}}, 0, S::PRESSED, true},
        {{{0.5, 0}, {0, 0}}, 0, S::JUST_RELEASED, true},
        {{{0, 0.5}}, 1, S::PRESSED, true},
        {{{0, 0.5}}, 2, S::RELEASED, false},
        {{{0, 0}}, 2, S::RELEASED, true},
        {{{0.5, 0}, {0.5, 0.5}}, 3, S::JUST_PRESSED, false},   // x already moving, y starts
        {{{0.5, 0.5}}, 3, S::JUST_PRESSED, true},              // both start together
        {{{0.5, 0}}, 3, S::JUST_PRESSED, true},                // x starts, y still
        {{{0.5, 0.5}, {0, 0.5}}, 3, S::JUST_RELEASED, false},  // x stops, y keeps moving
        {{{0, 0.5}, {0, 0}}, 3, S::JUST_RELEASED, true},       // both still, y stopped now
        {{{0.5, 0}}, 3, S::RELEASED, true},
        {{{0.5, 0.5}}, 3, S::RELEASED, false},
        {{{0.5, 0.5}}, 4, S::PRESSED, false},
        {{{0.5, 0.5}}, 3, 7, false},
        {{{std::nan(""), 0}}, 0, S::PRESSED, true},
    };
    int n = 0;
    for (auto& r : rows) {
        // A new input per row starts with nothing moved, so feeding 0.5 once gives JUST_PRESSED
        // and feeding it twice gives PRESSED.
        VxActionInputAnalog input(VxInputDevice::OTHER, 0, r.trigger, r.axis);
        feed(input, r.values);
        VxActionAnalog action;
        EXPECT_EQ(input.check(action), r.answer) << "row " << n;
        ++n;
    }
}

TEST(AnalogAxes, AYesFillsOnlyValuesStillUnset) {
    VxActionInputAnalog input(VxInputDevice::OTHER, 0, S::PRESSED);
    input.updateValues(0.25, -0.5);
    VxActionAnalog action;
    // The preset y must survive the check: the input offers -0.5, but the action keeps 9 and takes
    // just the unset x.
    action._y = 9;
    EXPECT_TRUE(input.check(action));
    EXPECT_DOUBLE_EQ(*action._x, 0.25);
    EXPECT_DOUBLE_EQ(*action._y, 9);
}

TEST_F(AnalogInputTest, MouseMotionScalesInvertsAndAppliesTheDeadZone) {
    VxActionInputAnalogMouseMotion motion(S::PRESSED);
    // The output is the distance from the previous position at 10 pixels per unit. Going from 100
    // to 101 gives 0.1, which lies on the edge of the dead zone and passes; 101 to 101.5 gives
    // 0.05 and 50 to 50.9 gives 0.09, and both become 0.
    struct Row {
        double x, y, outX, outY;
    } rows[] = {{100, 50, 10, 5}, {101, 50, 0.1, 0}, {101, 50, 0, 0}, {101.5, 50.9, 0, 0}};
    for (auto& r : rows) {
        motion.updateXYPosition(r.x, r.y);
        EXPECT_DOUBLE_EQ(motion.x, r.outX);
        EXPECT_DOUBLE_EQ(motion.y, r.outY);
    }
    VxActionInputAnalogMouseMotion inverted(S::PRESSED, 3, 10, 0.1, false, true);
    inverted.updateXYPosition(30, 0);
    // Moving from 30 back to 0 is -30 pixels, or -3 units, which the inversion flag turns into 3.
    inverted.updateXYPosition(0, 0);
    EXPECT_DOUBLE_EQ(inverted.x, 3);
    // A scale of 0 or below is replaced by 1, which keeps the division by it valid.
    EXPECT_EQ(VxActionInputAnalogMouseMotion(S::PRESSED, 3, 0).pixelsPerUnit, 1);
    EXPECT_EQ(VxActionInputAnalogMouseMotion(S::PRESSED, 3, -4).pixelsPerUnit, 1);
}

TEST_F(AnalogInputTest, MousePositionMovesWhenTheCoordinateChanges) {
    auto action = std::make_shared<VxActionAnalog>("pos");
    action->addMousePosition(S::JUST_PRESSED);
    auto stopped = std::make_shared<VxActionAnalog>("stop");
    stopped->addMousePosition(S::JUST_RELEASED);
    stage->sendMouseMove(640, 360);
    frame();
    action->update();
    // This action needs its update in the moving frame too, since JUST_RELEASED requires an
    // earlier moving state to leave.
    stopped->update();
    EXPECT_TRUE(action->triggered);
    EXPECT_DOUBLE_EQ(action->get_x(), 640);
    EXPECT_DOUBLE_EQ(action->get_y(), 360);
    // No event is sent, so the position stays at 640, 360 and counts as stopped although it is not
    // zero.
    frame();
    EXPECT_FALSE(action->check());
    EXPECT_TRUE(stopped->check());
}

TEST_F(AnalogInputTest, ClickAndDragReportsMotionOnlyWhileItsButtonIsHeld) {
    using B = platform::MouseButton;
    struct Case {
        int32_t buttonID;
        B held;
        double dragged;  // x reported for the frame of 20 pixels with `held` down
    };
    const Case cases[] = {{VxMouseButton::LEFT, B::LEFT, 2},   {VxMouseButton::MIDDLE, B::MIDDLE, 2},
                          {VxMouseButton::RIGHT, B::RIGHT, 2}, {VxMouseButton::LEFT, B::RIGHT, 0},
                          {VxMouseButton::MIDDLE, B::LEFT, 0}, {VxMouseButton::RIGHT, B::MIDDLE, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buttonID);
        SCOPED_TRACE(int(c.held));
        VxActionInputAnalogClickAndDragMouseMotion drag(c.buttonID, S::PRESSED);
        stage->sendMouseMove(100, 100);
        frame();
        drag.update();
        EXPECT_DOUBLE_EQ(drag.x, 0);
        EXPECT_EQ(drag.xMoved.current, S::RELEASED);
        stage->sendMouseButton(c.held, true, 120, 100);
        stage->sendMouseMove(120, 100);
        frame();
        drag.update();
        EXPECT_DOUBLE_EQ(drag.x, c.dragged);  // this frame's 20 pixels only
        // Without this release the button would still be down when the next case takes its
        // starting position.
        stage->sendMouseButton(c.held, false, 120, 100);
        frame();
    }
    VxActionInputAnalogClickAndDragMouseMotion odd(9, S::PRESSED);
    // Id 9 is none of the three buttons, so even a jump of 500 pixels reports 0.
    odd.updateXYPosition(500, 500);
    EXPECT_DOUBLE_EQ(odd.x, 0);
}

TEST_F(AnalogInputTest, GamepadSticksDpadAndMissingPads) {
    auto pad = connectPad();
    auto stick = std::make_shared<VxActionInputAnalogGamepad>(ID::LEFT_ANALOG_STICK, S::PRESSED, 3, 0);
    auto dpad = std::make_shared<VxActionInputAnalogGamepad>(ID::DPAD, S::PRESSED, 3, 0);
    auto button = std::make_shared<VxActionInputAnalogGamepad>(ID::A, S::RELEASED, 3, 0);
    // Asks for pad 3 while only one pad is connected, so its values stay 0.
    auto missing = std::make_shared<VxActionInputAnalogGamepad>(ID::LEFT_ANALOG_STICK, S::PRESSED, 3, 3);
    setControl(pad, xpad::LEFT_X, 0.75);
    setControl(pad, xpad::DPAD_LEFT, 1);
    setControl(pad, xpad::DPAD_RIGHT, 1);
    setControl(pad, xpad::DPAD_DOWN, 1);
    setControl(pad, xpad::A, 1);
    frame();
    for (auto& input : {stick, dpad, button, missing}) input->update();
    EXPECT_DOUBLE_EQ(stick->x, 0.75);
    EXPECT_EQ(stick->xMoved.current, S::JUST_PRESSED);
    EXPECT_DOUBLE_EQ(dpad->x, -1);  // left wins over right
    EXPECT_DOUBLE_EQ(dpad->y, 1);
    VxActionAnalog owner;
    EXPECT_TRUE(button->check(owner));  // a plain button never moves
    EXPECT_DOUBLE_EQ(missing->x, 0);

    setControl(pad, xpad::LEFT_X, 0);
    frame();
    stick->update();
    EXPECT_EQ(stick->xMoved.current, S::JUST_RELEASED);
}
