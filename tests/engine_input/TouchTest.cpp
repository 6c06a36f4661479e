/*
 * Drives touch tracking with simulated stage events and checks the press and release states, the
 * swipes made on release and the reuse of touch objects. A begin event lists a touch at once,
 * while its state moves on with step(), so the number of steps after an event decides what a test
 * sees. A released touch makes one swipe, stays listed for one more step and then goes to the
 * inactive pool, from which a later begin can take it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "InputFixture.h"
#include "engine/input/VxSwipe.h"
#include "platform/display/InputEvents.h"

using platform::TouchEvent;
using vx::VxTouch;
using S = vx::VxInputState;

namespace {

class TouchTest : public vxtest::InputFixture {
protected:
    void begin(int id, double x = 0, double y = 0) { stage->sendTouch(TouchEvent::TOUCH_BEGIN, id, x, y, false); }
    void move(int id, double x, double y) { stage->sendTouch(TouchEvent::TOUCH_MOVE, id, x, y, false); }
    void end(int id, double x = 0, double y = 0) { stage->sendTouch(TouchEvent::TOUCH_END, id, x, y, false); }
};

}  // namespace

// A tap between two steps is pressed in the next step and released in the one after.
TEST_F(TouchTest, TapBetweenStepsIsPressedThenReleased) {
    game->ticks = 300;
    begin(3, 20, 30);
    end(3);
    step();
    auto touch = touches().getByID(3);
    ASSERT_TRUE(touch);
    EXPECT_TRUE(touch->get_justPressed());
    EXPECT_TRUE(vx::VxG::swipes.empty());
    step();
    EXPECT_TRUE(touch->get_justReleased());
    ASSERT_EQ(vx::VxG::swipes.size(), 1u);
    EXPECT_EQ(vx::VxG::swipes[0]->ID, 3);
    EXPECT_EQ(vx::VxG::swipes[0]->_startTimeInTicks, 300);
    EXPECT_EQ(vx::VxG::swipes[0]->startPosition->x(), 20);
    // end(3) carried the position 0, 0, yet the swipe ends where the touch was last known to be.
    EXPECT_EQ(vx::VxG::swipes[0]->endPosition->x(), 20);
}

TEST_F(TouchTest, DragMakesOneSwipeAndRetiresAfterTwoSteps) {
    game->ticks = 100;
    begin(7, 100.7, 50.2);
    step();
    auto touch = touches().getFirst();
    ASSERT_TRUE(touch);
    EXPECT_EQ(touch->get_touchPointID(), 7);
    EXPECT_TRUE(touch->get_justPressed());
    EXPECT_EQ(touch->screenX, 100);  // stage position truncated
    EXPECT_EQ(touch->screenY, 50);
    step();
    move(7, 200, 80);
    step();
    EXPECT_TRUE(touch->get_pressed());
    EXPECT_EQ(touch->screenX, 200);
    EXPECT_TRUE(vx::VxG::swipes.empty());

    // Press at tick 100 and release at tick 600 make the duration (600 - 100) / 1000 = 0.5
    // seconds.
    game->ticks = 600;
    end(7, 999, 999);  // the end position is not taken
    step();
    ASSERT_EQ(vx::VxG::swipes.size(), 1u);
    auto swipe = vx::VxG::swipes[0];
    EXPECT_EQ(swipe->ID, 7);
    // The swipe holds the touch's own start point and not a copy, so a change made through one
    // shows in the other.
    EXPECT_EQ(swipe->startPosition, touch->justPressedPosition);
    EXPECT_EQ(swipe->startPosition->x(), 100);
    EXPECT_EQ(swipe->endPosition->x(), 200);
    EXPECT_DOUBLE_EQ(swipe->get_duration(), 0.5);
    step();
    EXPECT_TRUE(vx::VxG::swipes.empty());
    EXPECT_EQ(touches().getByID(7), touch);  // released, still listed
    step();
    EXPECT_EQ(touches().getByID(7), nullptr);
    EXPECT_TRUE(touches().list.empty());
    ASSERT_EQ(touches()._inactiveTouches.size(), 1u);
}

TEST_F(TouchTest, TwoFingersAndReuseFromThePool) {
    begin(5);
    begin(9);
    step();
    auto first = touches().getByID(5);
    auto second = touches().getByID(9);
    EXPECT_EQ(touches().getFirst(), first);
    EXPECT_NE(first, second);

    // A list passed in is emptied, filled and returned by reference; without the emptying, second
    // would appear twice.
    auto stale = vx::VxTouchManager::TouchList{second};
    auto& started = touches().justStarted(stale);
    EXPECT_EQ(&started, &stale);
    EXPECT_EQ(stale, (vx::VxTouchManager::TouchList{first, second}));
    EXPECT_EQ(touches().justReleased().size(), 0u);

    end(9);
    step();
    end(5);
    step();
    step();  // 9 retired
    step();  // 5 retired
    EXPECT_TRUE(touches().list.empty());
    begin(12);
    // The pool gives back the touch retired last: 5 went in after 9, so its object is reused. It
    // counts as just pressed before any step has run.
    EXPECT_EQ(touches().getByID(12), first);
    EXPECT_EQ(first->input->current, S::JUST_PRESSED);
}

TEST_F(TouchTest, UnknownIdsAndFocusLoss) {
    end(42);
    move(42, 1, 1);
    EXPECT_TRUE(touches().list.empty());

    begin(1);
    begin(2);
    step();
    // Losing focus moves held touches straight to the pool without a release, so no swipe follows.
    touches().onFocusLost();
    EXPECT_TRUE(touches().list.empty());
    EXPECT_EQ(touches()._inactiveTouches.size(), 2u);
    step();
    EXPECT_TRUE(vx::VxG::swipes.empty());
}

TEST_F(TouchTest, EventsAfterDestroyAreIgnored) {
    begin(1);
    step();
    touches().destroy();
    // Destroying twice must do no harm, and the lookups below must still answer null.
    touches().destroy();
    begin(2);
    move(1, 5, 5);
    end(1);
    step();
    EXPECT_TRUE(touches().list.empty());
    EXPECT_EQ(touches().getByID(2), nullptr);
    EXPECT_EQ(touches().getFirst(), nullptr);
}
