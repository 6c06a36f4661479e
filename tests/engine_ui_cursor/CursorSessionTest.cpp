// Scripted sessions on a screen that asks for a cursor: keys, a virtual pad and the mouse.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/camera/VxCamera.h"
#include "engine/core/VxKey.h"
#include "engine/input/mouse/VxMouse.h"
#include "engine/ui/widgets/VxUICheckBox.h"
#include "tests/engine_ui_cursor/CursorSession.h"

using cursortest::CursorSession;
using vx::VxKey;
using vx::VxUICursor;
using Events = std::vector<std::string>;
namespace xpad = cursortest::xpad;

namespace {

// Three buttons in a row, one below the middle one, and a check box at the bottom.
const char* kLayout = R"(<data>
    <button id="a" x="100" y="100"/><button id="b" x="300" y="100"/><button id="c" x="500" y="100"/>
    <button id="d" x="290" y="300"/>
    <checkbox id="chk" x="100" y="400"/>
</data>)";

TEST(CursorOrders, VisibleFirstThenRowsThenColumns) {
    auto at = [](double x, double y, bool visible = true) {
        auto sprite = vx::VxSprite::create<vx::VxSprite>(x, y);
        sprite->visible = visible;
        return sprite;
    };
    // The hidden sprite stands at (0, 0), where position alone would put it first, so only the
    // visibility rule can send it behind left.
    auto left = at(0, 10), right = at(50, 10), below = at(0, 20), hidden = at(0, 0, false);
    const struct {
        VxUICursor::Widget a, b;
        int xy;
    } cases[] = {{left, right, -1}, {right, left, 1},   {right, below, -1},
                 {hidden, left, 1}, {left, hidden, -1}, {left, left, 0}};
    for (const auto& c : cases) EXPECT_EQ(VxUICursor::_sortXYVisible(c.a, c.b), c.xy);
    // The expected sign is worked out from the real IDs, so the test does not depend on the order
    // in which the three sprites were created.
    EXPECT_EQ(VxUICursor::_sortIDVisible(left, right), left->ID < right->ID ? -1 : 1);
    EXPECT_EQ(VxUICursor::_sortIDVisible(hidden, left), 1);
    // Rows outrank columns here too: x decides only while y is equal (0 before 5 in row 10), and x
    // 9 in row 20 comes after x 0 in row 10.
    EXPECT_EQ(VxUICursor::_sortXYWidgetList({0, 10, 0, 0, nullptr}, {5, 10, 0, 0, nullptr}), -1);
    EXPECT_EQ(VxUICursor::_sortXYWidgetList({9, 20, 0, 0, nullptr}, {0, 10, 0, 0, nullptr}), 1);
}

TEST_F(CursorSession, StartsOnTheFirstWidgetAndTabsAroundIt) {
    start(kLayout);
    EXPECT_EQ(current(), "a");
    EXPECT_TRUE(cursor().visible);
    std::vector<std::string> visited;
    // Five steps over five widgets end where they began, which covers the wrap from the last to
    // the first. The order is by rows: y 100 holds a, b and c, then come d at 300 and chk at 400.
    for (int i = 0; i < 5; ++i) {
        tap(VxKey::TAB);
        visited.push_back(current());
    }
    EXPECT_EQ(visited, (Events{"b", "c", "d", "chk", "a"}));
    EXPECT_EQ(events(),
              (Events{"cursor_jump:b", "cursor_jump:c", "cursor_jump:d", "cursor_jump:chk", "cursor_jump:a"}));

    // SHIFT+TAB goes back, wrapping from the first to the last.
    stage->sendKey(true, VxKey::SHIFT, 0, {true});
    // SHIFT is held as a key of its own and gets a frame before TAB, because the backward binding
    // asks for that key as its combo.
    frame();
    tap(VxKey::TAB, {true});
    stage->sendKey(false, VxKey::SHIFT, 0);
    frame();
    EXPECT_EQ(current(), "chk");
}

TEST_F(CursorSession, ArrowsMoveToTheNearestRowAndWrapToTheFarEnd) {
    start(kLayout);
    cursor().setDefaultKeys(VxUICursor::KEYS_ARROWS);
    struct Step {
        int32_t key;
        const char* expected;
    };
    // Vertical moves take the widget nearest by x in the next row: from b (x 300) down to d (x
    // 290), and from d up to b again rather than a or c. Sideways moves follow the sorted order
    // across rows, so LEFT from chk reaches d although d lies to its right.
    for (const Step& s : {Step{VxKey::RIGHT, "b"}, Step{VxKey::DOWN, "d"}, Step{VxKey::DOWN, "chk"},
                          Step{VxKey::DOWN, "a"},  // wraps up to the far row, nearest by x
                          Step{VxKey::UP, "chk"}, Step{VxKey::LEFT, "d"}, Step{VxKey::UP, "b"}}) {
        tap(s.key);
        EXPECT_EQ(current(), s.expected) << s.key;
    }
    // The pointer sits left of the widget, vertically centred.
    auto widget = cursor().getCurrentWidget();
    // The right edge of the pointer ends 2 pixels before the left edge of the widget.
    EXPECT_DOUBLE_EQ(cursor().x + cursor().get_width(), widget->x - 2);
    EXPECT_FALSE(cursor().flipX);

    cursor().wrap = false;
    tap(VxKey::UP);
    EXPECT_EQ(current(), "b") << "no row above and no wrap: the cursor stays";
    // A move that finds no target still sends its jump event, but with no widget, hence the "-".
    EXPECT_EQ(events().back(), "cursor_jump:-");
}

TEST_F(CursorSession, EnterClicksTheWidgetThroughTheMouse) {
    start(kLayout);
    // Press and release are sent in separate frames because the cursor reports them separately:
    // the press gives only cursor_down, and the click waits for the release.
    stage->sendKey(true, VxKey::ENTER, 0);
    frame();
    EXPECT_EQ(events(), (Events{"cursor_down:a"}));
    stage->sendKey(false, VxKey::ENTER, 0);
    frame();
    // The events of both frames are gathered before looking, so it does not matter in which of the
    // two the click on the button arrives.
    frame();
    const Events after = events();
    // Searching the list instead of comparing all of it leaves room for other events in between,
    // whose order is not at issue here.
    EXPECT_NE(std::find(after.begin(), after.end(), "cursor_click:a"), after.end());
    EXPECT_NE(std::find(after.begin(), after.end(), "click_button:a"), after.end()) << "the button saw a real click";

    // Without platform events only the cursor's own events come.
    cursor().dispatchEvents = false;
    tap(VxKey::ENTER);
    // This gives a mouse click the same extra frame as above, so the exact list below shows that
    // none came.
    frame();
    EXPECT_EQ(events(), (Events{"cursor_down:a", "cursor_click:a"}));
}

TEST_F(CursorSession, CheckBoxesAreClickedAndPointedAtByTheirBox) {
    start(kLayout);
    ASSERT_TRUE(cursor().jumpTo(screen->ui()->getAsset("chk")));
    auto box = std::dynamic_pointer_cast<vx::VxUICheckBox>(screen->ui()->getAsset("chk"));
    ASSERT_TRUE(box);
    // The pointer is placed against the inner box of the check box, with the same gap of 2 as for
    // a button.
    EXPECT_DOUBLE_EQ(cursor().x + cursor().get_width(), box->box->x - 2);
    const bool before = box->checked;
    tap(VxKey::ENTER);
    frame();
    EXPECT_NE(box->checked, before);
}

TEST_F(CursorSession, AVirtualPadMovesAndClicks) {
    start(kLayout);
    // The code is set before a pad exists, so the search made here finds nothing and the cursor
    // must pick the pad up later from its input.
    cursor().setDefaultKeys(VxUICursor::GAMEPAD_DPAD);
    connectPad();
    padTap(xpad::DPAD_RIGHT);  // picked up on its first input, and moves in the same frame
    EXPECT_EQ(cursor().get_gamepad(), pad);
    EXPECT_EQ(current(), "b");
    padTap(xpad::DPAD_DOWN);
    EXPECT_EQ(current(), "d");
    // From d, LEFT goes to c, the widget before it in the sorted order, not to one that lies to
    // its left.
    padTap(xpad::DPAD_LEFT);
    EXPECT_EQ(current(), "c");
    // Drops the jumps logged so far, so that front() below is the first event of the click.
    events();
    padTap(xpad::A);
    frame();
    const Events clicks = events();
    EXPECT_EQ(clicks.front(), "cursor_down:c");
    EXPECT_NE(std::find(clicks.begin(), clicks.end(), "cursor_click:c"), clicks.end());
    EXPECT_NE(std::find(clicks.begin(), clicks.end(), "click_button:c"), clicks.end());
}

TEST_F(CursorSession, TheRealMouseMovesTheCursorButNeverShowsOrHidesIt) {
    start(kLayout);
    stage->sendMouseMove(510, 105);  // over c
    frame();
    EXPECT_EQ(current(), "c");
    EXPECT_TRUE(cursor().visible);

    // Hidden before the next mouse move, to show that the cursor still changes widget while
    // hidden.
    cursor().set_visible(false);
    stage->sendMouseMove(310, 110);  // over b
    frame();
    EXPECT_EQ(current(), "b");
    EXPECT_FALSE(cursor().visible) << "following the mouse keeps a hidden cursor hidden";
    // Leaving a widget for empty space does not clear the current one; b stays until another is
    // reached.
    stage->sendMouseMove(900, 600);  // empty space
    frame();
    EXPECT_EQ(current(), "b");

    // The first key after hiding only shows the cursor where it was.
    tap(VxKey::TAB);
    EXPECT_TRUE(cursor().visible);
}

TEST_F(CursorSession, APointerThatWouldLeaveTheScreenIsMirrored) {
    start(R"(<data><button id="edge" x="0" y="100"/><button id="middle" x="600" y="100"/></data>)");
    EXPECT_EQ(current(), "edge");
    EXPECT_TRUE(cursor().flipX);
    // The button starts at x 0 and is 80 wide, so the mirrored pointer begins at 82. Its usual
    // place, 2 pixels left of the button, would have been at a negative x.
    EXPECT_DOUBLE_EQ(cursor().x, 80 + 2) << "right of the button instead";
    tap(VxKey::TAB);
    EXPECT_EQ(current(), "middle");
    EXPECT_FALSE(cursor().flipX);
}

TEST_F(CursorSession, LayoutListsAreWalkedSideBySide) {
    start(R"(<data>
        <button id="l1" x="100" y="100"/><button id="l2" x="100" y="200"/>
        <button id="r1" x="600" y="100"/><button id="r2" x="600" y="200"/>
        <cursor><list ids="r1,r2"/><list ids="l1,l2"/></cursor>
    </data>)");
    ASSERT_EQ(cursor().lists().size(), 2u);
    // The layout names the r list first, so the start on l1 shows that position decides and not
    // the order of declaration.
    EXPECT_EQ(current(), "l1") << "lists are ordered top to bottom, then left to right";
    cursor().setDefaultKeys(VxUICursor::KEYS_ARROWS);
    // Inside a list RIGHT means the next entry, wherever it stands: l2 is straight below l1.
    tap(VxKey::RIGHT);
    EXPECT_EQ(current(), "l2");
    tap(VxKey::RIGHT);
    EXPECT_EQ(current(), "r1") << "past the end of a list: the next list";
    tap(VxKey::LEFT);
    EXPECT_EQ(current(), "l2") << "back before its start: the last of the previous list";
}

TEST_F(CursorSession, ASidewaysMoveIntoTheNextListPlacesByTheListLeft) {
    // The middle list holds nothing the cursor can point at.
    start(R"(<data>
        <button id="l1" x="100" y="100"/><text id="t" x="400" y="100" text="-"/><button id="r1" x="700" y="100"/>
        <cursor><list ids="l1"/><list ids="t"/><list ids="r1"/></cursor>
    </data>)");
    // The list without a clickable widget still counts as one of the three. If it were dropped,
    // RIGHT would lead straight from l1 to r1 and the steps below would not apply.
    ASSERT_EQ(cursor().lists().size(), 3u);
    ASSERT_EQ(current(), "l1");
    cursor().setDefaultKeys(VxUICursor::KEYS_ARROWS);
    struct Step {
        int listIndex, location;
        bool visible;
        const char* current;
    };
    // Into the empty list from a full one: location 0, shown where it was; out of the empty
    // one: location -1, hidden; the next move reaches the widget.
    for (const Step& s : {Step{1, 0, true, "-"}, Step{2, -1, false, "-"}, Step{2, 0, true, "r1"}}) {
        tap(VxKey::RIGHT);
        EXPECT_EQ(cursor().listIndex, s.listIndex);
        EXPECT_EQ(cursor().location, s.location) << "list " << s.listIndex;
        EXPECT_EQ(cursor().visible, s.visible) << "list " << s.listIndex;
        EXPECT_EQ(current(), s.current);
    }
}

TEST_F(CursorSession, AClickMovesAPlainMouseSetAfterTheCursor) {
    start(kLayout);
    // The cursor was made by start() while another mouse was set, so its click has to move the one
    // that is current at the time of the press.
    vx::VxG::set_mouse(std::make_shared<vx::VxMouse>(vx::VxG::mouse->cursorContainer));
    stage->sendKey(true, VxKey::ENTER, 0);
    frame();
    auto widget = cursor().getCurrentWidget();
    auto global = vx::VxG::mouse->getScreenPosition(vx::VxCamera::create(0, 0, 0, 0, 1));  // unmoved, unzoomed
    // The press puts the mouse on the centre of the widget, cut to whole pixels: button a at x 100
    // with a width of 80 gives 140.
    EXPECT_EQ(global->x(), static_cast<int>(widget->x + widget->get_width() / 2));
    EXPECT_EQ(global->y(), static_cast<int>(widget->y + widget->get_height() / 2));
    stage->sendKey(false, VxKey::ENTER, 0);
    frame();
}

TEST_F(CursorSession, AScreenWithoutClickableWidgetsHidesTheCursor) {
    start(R"(<data><text id="t" text="hello"/></data>)");
    // A location of -1 means that no widget is selected, and the cursor hides since there is
    // nothing to point at.
    EXPECT_EQ(cursor().location, -1);
    EXPECT_FALSE(cursor().visible);
    tap(VxKey::ENTER);
    EXPECT_TRUE(events().empty()) << "no widget: no click";
    // Unlike a click, a move is reported even with nothing to move to.
    tap(VxKey::TAB);
    EXPECT_EQ(events(), (Events{"cursor_jump:-"}));
}

}  // namespace

TEST_F(CursorSession, AHiddenCursorsFirstMoveOnlyShowsItWhereItWas) {
    start(kLayout);
    cursor().setDefaultKeys(VxUICursor::KEYS_ARROWS);
    tap(VxKey::RIGHT);
    ASSERT_EQ(current(), "b");
    events();
    cursor().set_visible(false);
    // This press is spent on showing the cursor. Had it moved as well, the widget would be c and
    // not b.
    tap(VxKey::RIGHT);
    EXPECT_TRUE(cursor().visible);
    EXPECT_EQ(current(), "b");
    tap(VxKey::RIGHT);
    EXPECT_EQ(current(), "c") << "once shown, moves move again";
}

TEST_F(CursorSession, MovesOfOneFrameRunVerticalFirst) {
    start(R"(<data><button id="a" x="100" y="100"/><button id="b" x="300" y="100"/></data>)");
    cursor().setDefaultKeys(VxUICursor::KEYS_ARROWS);
    ASSERT_EQ(current(), "a");
    // Both keys go down before a single frame runs, so the cursor finds two moves waiting in the
    // same update. The vertical one has no other row to go to and lands on a again, and the
    // sideways one then starts from there.
    stage->sendKey(true, VxKey::UP, 0);
    stage->sendKey(true, VxKey::RIGHT, 0);
    frame();
    EXPECT_EQ(events(), (Events{"cursor_jump:a", "cursor_jump:b"})) << "no row above: the first jump stays";
    EXPECT_EQ(current(), "b");
}

TEST_F(CursorSession, ThePointerIsMirroredOnlyPastTheRightEdgePlusItsOwnWidth) {
    start(R"(<data><button id="a" x="100" y="100"/></data>)");
    auto widget = cursor().getCurrentWidget();
    ASSERT_TRUE(widget);
    const double width = cursor().get_width();
    struct Case {
        double pointerX;  // where the default anchor puts the pointer
        bool mirrored;
    };
    // The limit is 1280 plus the width of the pointer and still belongs to the unmirrored side:
    // the pointer flips one pixel beyond it, not as soon as it crosses the screen edge.
    for (const Case& c : {Case{1280 + 1, false}, Case{1280 + width, false}, Case{1280 + width + 1, true}}) {
        // Solves the default placement for the widget: the pointer sits at widget x - width - 2,
        // so adding both back puts it exactly at pointerX.
        widget->set_x(c.pointerX + width + 2);
        // The widget was moved by hand and no frame runs, so the pointer has to be placed again
        // explicitly.
        cursor()._updateCursor();
        EXPECT_DOUBLE_EQ(cursor().x, c.pointerX);
        EXPECT_EQ(cursor().flipX, c.mirrored) << c.pointerX;
    }
}
