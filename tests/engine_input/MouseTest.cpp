/*
 * Sends pointer, button and wheel events through the stage and checks the mouse's state, its
 * swipes and its cursor. Button events are picked up by the next input step, which also stamps
 * press times and positions and adds a swipe on release. Cursor visibility is followed on three
 * levels: the container for the game's setting, the image for the pointer's presence, and a log of
 * calls to the system cursor. Recording, playback and the replacement of the mouse are covered
 * too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "InputFixture.h"
#include "engine/input/VCRFrontEnd.h"
#include "engine/input/VxSwipe.h"
#include "platform/app/SystemCursor.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/display/Bitmap.h"
#include "platform/display/InputEvents.h"

using platform::MouseButton;
using vx::VxMouseButton;
using S = vx::VxInputState;

namespace {

class MouseTest : public vxtest::InputFixture {
protected:
    // Uses the current pointer position, so that a button event does not move the mouse.
    void press(MouseButton b, bool down) { stage->sendMouseButton(b, down, stage->pointerX(), stage->pointerY()); }
    platform::DisplayObjectContainer& container() { return *game->_inputContainer; }
};

}  // namespace

TEST_F(MouseTest, PressDragReleaseMakesOneSwipe) {
    stage->sendMouseMove(100, 50);
    press(MouseButton::LEFT, true);
    // step() runs only the input part and does not move the tick count, so it is set by hand. It
    // has to be set before the step, because the press time is taken when the step sees the press,
    // not when the event arrives.
    game->ticks = 1000;
    step();
    EXPECT_TRUE(mouse().get_justPressed());
    EXPECT_TRUE(mouse().get_pressed());
    EXPECT_EQ(mouse().get_justPressedTimeInTicks(), 1000);
    step();
    EXPECT_FALSE(mouse().get_justPressed());
    EXPECT_TRUE(mouse().get_pressed());
    EXPECT_TRUE(vx::VxG::swipes.empty());

    stage->sendMouseMove(130, 90);
    press(MouseButton::LEFT, false);
    game->ticks = 1500;
    step();
    EXPECT_TRUE(mouse().get_justReleased());
    ASSERT_EQ(vx::VxG::swipes.size(), 1u);
    auto swipe = vx::VxG::swipes[0];
    EXPECT_EQ(swipe->ID, VxMouseButton::LEFT);
    EXPECT_EQ(swipe->startPosition, mouse()._leftButton->justPressedPosition);
    EXPECT_EQ(swipe->startPosition->x(), 100);
    EXPECT_EQ(swipe->startPosition->y(), 50);
    EXPECT_EQ(swipe->endPosition->x(), 130);
    EXPECT_EQ(swipe->endPosition->y(), 90);
    // From tick 1000 to 1500 is half a second, and the move of 30 by 40 pixels gives a distance of
    // 50.
    EXPECT_DOUBLE_EQ(swipe->get_duration(), 0.5);
    EXPECT_DOUBLE_EQ(swipe->get_distance(), 50);
    // The fixture empties the swipe list before each step, so a swipe can be seen for one step
    // only.
    step();
    EXPECT_TRUE(vx::VxG::swipes.empty());
    EXPECT_FALSE(mouse().get_pressed());
}

// A click between two steps is pressed in the next step and released in the one after, and its
// swipe starts where and when the press was seen.
TEST_F(MouseTest, ClickBetweenStepsIsPressedThenReleased) {
    stage->sendMouseMove(40, 60);
    press(MouseButton::RIGHT, true);
    press(MouseButton::RIGHT, false);
    game->ticks = 700;
    // A bare VxInput would already read just released here; the mouse button holds the release
    // back for a step so that the press is not lost.
    step();
    EXPECT_TRUE(mouse().get_justPressedRight());
    EXPECT_FALSE(mouse().get_justReleasedRight());
    EXPECT_TRUE(vx::VxG::swipes.empty());
    game->ticks = 710;
    step();
    EXPECT_TRUE(mouse().get_justReleasedRight());
    EXPECT_FALSE(mouse().get_pressedRight());
    ASSERT_EQ(vx::VxG::swipes.size(), 1u);
    EXPECT_EQ(vx::VxG::swipes[0]->ID, VxMouseButton::RIGHT);
    EXPECT_EQ(vx::VxG::swipes[0]->_startTimeInTicks, 700);
    EXPECT_EQ(vx::VxG::swipes[0]->startPosition->x(), 40);
    step();
    EXPECT_EQ(mouse()._rightButton->current, S::RELEASED);
}

// Of several wheel events between two steps only the latest counts, for one step.
TEST_F(MouseTest, WheelHoldsTheLatestDeltaForOneStep) {
    stage->sendMouseWheel(3);
    stage->sendMouseWheel(-1);
    step();
    // The latest delta replaces the earlier one; a sum would give 2.
    EXPECT_EQ(mouse().wheel, -1);
    step();
    EXPECT_EQ(mouse().wheel, 0);
    stage->sendMouseWheel(1);
    step();
    // An equal delta in the very next step is a new event and must not be dropped as the old one.
    stage->sendMouseWheel(1);
    step();
    EXPECT_EQ(mouse().wheel, 1);

    mouse().enabled = false;
    stage->sendMouseWheel(5);
    // A disabled mouse does not take the new delta, and the old one stays because no step has run
    // since.
    EXPECT_EQ(mouse().wheel, 1);
    press(MouseButton::LEFT, true);
    step();
    EXPECT_FALSE(mouse().get_pressed());
}

TEST_F(MouseTest, LeavingTheStageReleasesRightAndMiddleOnly) {
    press(MouseButton::LEFT, true);
    press(MouseButton::MIDDLE, true);
    press(MouseButton::RIGHT, true);
    step();
    stage->sendMouseLeave();
    step();
    // This query is about the left button, which the leave event does not touch, so a left drag
    // goes on outside the stage.
    EXPECT_TRUE(mouse().get_pressed());
    EXPECT_TRUE(mouse().get_justReleasedMiddle());
    EXPECT_TRUE(mouse().get_justReleasedRight());
}

TEST_F(MouseTest, JustMovedCountsCameraScroll) {
    stage->sendMouseMove(10, 10);
    step();
    // The first step sees the move and the second finds nothing new, which gives a still pointer
    // to start from.
    step();
    EXPECT_FALSE(mouse().get_justMoved());
    vx::VxG::camera->scroll = {100, 50};
    step();
    EXPECT_TRUE(mouse().get_justMoved());
    // World x is the screen x plus the camera scroll, 10 + 100. It changes although the pointer
    // rests, and that counts as a move.
    EXPECT_EQ(mouse().x, 110);
    EXPECT_EQ(mouse().screenX, 10);
}

TEST_F(MouseTest, FocusHidesAndRestoresTheCursor) {
    ASSERT_TRUE(mouse().get_visible());
    EXPECT_TRUE(container().visible());
    EXPECT_EQ(container().numChildren(), 1);  // the built-in cursor, loaded at game start
    press(MouseButton::LEFT, true);
    // Hides the cursor but remembers whether it was shown, so that onFocus restores the earlier
    // setting instead of simply showing it.
    mouse().onFocusLost();
    EXPECT_FALSE(container().visible());
    mouse().onFocus();
    EXPECT_TRUE(container().visible());
    EXPECT_TRUE(mouse().get_visible());
    // The press is dropped outright, without a just released step such as the keyboard's keys go
    // through.
    EXPECT_EQ(mouse()._leftButton->current, S::RELEASED);

    mouse().set_visible(false);
    mouse().onFocusLost();
    mouse().onFocus();
    EXPECT_FALSE(container().visible());
    EXPECT_FALSE(mouse().get_visible());
}

// The game's cursor image draws only where the pointer has been: not before it first moves
// over the window, nor after it left, whatever the cursor's visibility says.
TEST_F(MouseTest, TheCursorImageWaitsForThePointer) {
    struct Case {
        const char* name;
        std::function<void(vx::VxMouse&, platform::Stage&)> act;
        bool imageShown;
    };
    // The cases build on each other and their order matters: the same load() call gives a hidden
    // image before the pointer has moved in and a shown one after.
    const Case cases[] = {
        {"at the start", [](auto&, auto&) {}, false},
        {"a new image before any move", [](auto& m, auto&) { m.load(); }, false},
        {"the pointer moves in", [](auto&, auto& s) { s.sendMouseMove(40, 30); }, true},
        {"a new image after", [](auto& m, auto&) { m.load(); }, true},
        {"the pointer leaves", [](auto&, auto& s) { s.sendMouseLeave(); }, false},
        {"a replay moves it", [](auto& m, auto&) { m.playback(vx::MouseRecord(10, 10, 0, 0)); }, true},
    };
    ASSERT_TRUE(mouse().get_visible());
    for (const auto& c : cases) {
        c.act(mouse(), *stage);
        step();
        ASSERT_TRUE(mouse()._cursor) << c.name;
        // The image's own flag follows the pointer, while the container's flag follows the game's
        // setting. The image is drawn only when both are set.
        EXPECT_EQ(mouse()._cursor->visible(), c.imageShown) << c.name;
        EXPECT_TRUE(container().visible()) << c.name << ": the cursor itself stays shown";
    }
}

TEST_F(MouseTest, TheSystemCursorFollowsTheMouse) {
    using platform::SystemCursor;
    // Made hidden, and kept hidden when the game start shows the own cursor.
    EXPECT_EQ(SystemCursor::recorded(), (std::vector<bool>{false, false}));
    EXPECT_FALSE(SystemCursor::visible());
    struct Case {
        const char* name;
        std::function<void(vx::VxMouse&)> act;
        std::vector<bool> calls;  // true: shown
        bool ownCursorShown;
    };
    // These cases also run as one sequence on one mouse. Where a list has several calls, the last
    // one holds: losing the focus while shown logs a hide and then a show, which leaves the system
    // cursor visible.
    const Case cases[] = {
        {"hidden", [](auto& m) { m.set_visible(false); }, {false}, false},
        {"focus lost while hidden", [](auto& m) { m.onFocusLost(); }, {true}, false},
        {"focus back", [](auto& m) { m.onFocus(); }, {false, false}, false},
        {"shown", [](auto& m) { m.set_visible(true); }, {false}, true},
        {"focus lost while shown", [](auto& m) { m.onFocusLost(); }, {false, true}, false},
        {"focus back", [](auto& m) { m.onFocus(); }, {false, false}, true},
        {"system cursor", [](auto& m) { m.set_useSystemCursor(true); }, {true}, false},
        {"shown as the system's", [](auto& m) { m.set_visible(true); }, {true}, false},
        {"hidden as the system's", [](auto& m) { m.set_visible(false); }, {false}, false},
        {"own cursor again", [](auto& m) { m.set_useSystemCursor(false); }, {false}, false},
    };
    for (const auto& c : cases) {
        // Starts the log afresh, so that each case sees only its own calls; the mouse keeps its
        // state from the case before.
        SystemCursor::reset();
        c.act(mouse());
        EXPECT_EQ(SystemCursor::recorded(), c.calls) << c.name;
        EXPECT_EQ(container().visible(), c.ownCursorShown) << c.name;
    }
}

TEST_F(MouseTest, ReplayPauseShowsTheSystemCursorUntilResumed) {
    using platform::SystemCursor;
    auto& vcr = *vx::VxG::vcr;
    SystemCursor::reset();
    vcr.resume();  // not paused: nothing
    vcr.pause();
    vcr.pause();  // already paused: nothing more
    EXPECT_TRUE(vcr.paused);
    EXPECT_EQ(SystemCursor::recorded(), (std::vector<bool>{true}));
    // Pauses are not counted, so one resume ends both.
    vcr.resume();
    EXPECT_FALSE(vcr.paused);
    EXPECT_EQ(SystemCursor::recorded(), (std::vector<bool>{true, false}));

    mouse().set_useSystemCursor(true);  // the system cursor is the mouse's own: left alone
    SystemCursor::reset();
    vcr.pause();
    vcr.resume();
    EXPECT_TRUE(SystemCursor::recorded().empty());
}

TEST_F(MouseTest, SystemCursorAndCustomImages) {
    mouse().set_useSystemCursor(true);
    // With the system cursor in use this leaves the container hidden, but the setting is kept and
    // takes effect when the own cursor comes back.
    mouse().set_visible(true);
    EXPECT_FALSE(container().visible());
    mouse().set_useSystemCursor(false);
    EXPECT_TRUE(container().visible());

    auto image = std::make_shared<platform::Bitmap>(platform::BitmapData::create(8, 8));
    mouse().load(std::function<std::shared_ptr<platform::Bitmap>()>([image] { return image; }), 2, -4, -4);
    EXPECT_EQ(mouse()._cursor, image);
    // The new image replaces the old one in the container and is not added beside it.
    EXPECT_EQ(container().numChildren(), 1);
    EXPECT_EQ(image->x(), -4);
    EXPECT_EQ(image->scaleX(), 2);
    // While the cursor is visible, unloading a custom image puts another cursor in its place, so
    // the container still has one child.
    mouse().unload();
    EXPECT_NE(mouse()._cursor, image);
    EXPECT_EQ(container().numChildren(), 1);

    mouse().load(std::string("no/such/image.png"));
    // A path that cannot be loaded still gives a cursor object, only without bitmap data, so code
    // that reads the image has to check the data and not just the cursor.
    EXPECT_EQ(mouse()._cursor->bitmapData(), nullptr);
    // Hidden first, because unloading then brings in no replacement: the cursor becomes null and
    // the container is left empty.
    mouse().set_visible(false);
    mouse().unload();
    EXPECT_EQ(mouse()._cursor, nullptr);
    EXPECT_EQ(container().numChildren(), 0);
}

TEST_F(MouseTest, RecordAndPlayback) {
    stage->sendMouseMove(40, 30);
    step();
    auto first = mouse().record();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->x, 40);
    EXPECT_EQ(first->y, 30);
    // With no change since the last record there is nothing to record, and the result is empty.
    EXPECT_FALSE(mouse().record());

    int ups = 0;
    auto token = stage->listen(platform::MouseEvent::MOUSE_UP, [&](platform::Event&) { ++ups; });
    mouse().playback({5, 6, S::PRESSED, 0});
    EXPECT_EQ(ups, 0);
    // The fields are x, y, left button state and wheel. Only a record with a released button sends
    // a mouse up event to the stage; the pressed one before it sent none.
    mouse().playback({7, 8, S::RELEASED, 1});
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(mouse()._leftButton->current, S::RELEASED);
    EXPECT_EQ(mouse().wheel, 1);
    EXPECT_EQ(mouse().screenX, 7);
}

TEST_F(MouseTest, ButtonsById) {
    // Button IDs are negative, so 0 names no button and gives null.
    EXPECT_EQ(VxMouseButton::getByID(-2), mouse()._middleButton);
    EXPECT_EQ(VxMouseButton::getByID(-1), mouse()._leftButton);
    EXPECT_EQ(VxMouseButton::getByID(0), nullptr);
}

TEST_F(MouseTest, DestroyedMouseIgnoresEvents) {
    auto old = vx::VxG::mouse;
    // Replacing the mouse destroys the old one, which gives up its buttons. Calls on it must then
    // do nothing, even though this test still holds a pointer to it.
    vx::VxG::set_mouse(std::make_shared<vx::VxMouse>(game->_inputContainer));
    EXPECT_NE(vx::VxG::mouse, old);
    EXPECT_EQ(old->_leftButton, nullptr);
    old->destroy();
    // These events reach the new mouse only, as the checks on both objects show further down.
    stage->sendMouseWheel(2);
    press(MouseButton::LEFT, true);
    stage->sendMouseLeave();
    old->update();
    old->reset();
    old->playback({1, 1, S::RELEASED, 0});
    EXPECT_EQ(old->wheel, 0);
    EXPECT_FALSE(old->get_pressed());
    step();
    // The leave event sent above does not undo the left press.
    EXPECT_TRUE(mouse().get_justPressed());
    EXPECT_EQ(mouse().wheel, 2);
}
