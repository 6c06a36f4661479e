/*
 * Drives buttons through the normal, highlight and pressed statuses and compares the recorded
 * events after each action. A release arrives by one of two routes: letting go of the left mouse
 * button reaches a pressed button at once through the stage, while a right button, a touch or a
 * press that left and came back is released in the next update. Whether a check stands before or
 * after step is therefore part of what it tests.
 */
#include "engine/animation/VxAnimationController.h"
#include "engine/camera/CameraFrontEnd.h"
#include "engine/camera/VxCamera.h"
#include "tests/engine_ui_buttons/ButtonFixture.h"

using platform::MouseButton;
using vx::VxButton;
using vx::VxSpriteButton;

namespace {

// Returns an empty string when there is no controller, no current animation or no name, so
// comparing with "" means that no status has been shown yet.
std::string playing(vx::VxSprite& s) {
    auto anim = s.animation ? s.animation->get_curAnim() : nullptr;
    return anim ? anim->name.value_or("") : "";
}

}  // namespace

TEST_F(ButtonTest, NewButtonShowsItsNormalFrameOnTheFirstVisibleUpdate) {
    auto b = vx::VxSprite::create<VxSpriteButton>(10, 20);
    EXPECT_EQ(b->frameWidth, 80);
    EXPECT_EQ(b->frameHeight, 20);
    EXPECT_EQ(b->numFrames, 3);
    EXPECT_EQ(b->scrollFactor->x(), 0);
    EXPECT_EQ(playing(*b), "");
    step(*b);
    EXPECT_EQ(playing(*b), "normal");

    auto hidden = vx::VxSprite::create<VxSpriteButton>(10, 20);
    // The pointer is pressed right on the hidden button, yet it stays normal and starts no
    // animation: update handles neither while the button is invisible.
    hidden->set_visible(false);
    moveTo(20, 25);
    mouse(MouseButton::LEFT, true);
    step(*hidden);
    EXPECT_EQ(playing(*hidden), "");
    EXPECT_EQ(hidden->status, VxButton::NORMAL);
}

TEST_F(ButtonTest, ClickFiresDownThenUpAtTheStageReleaseThenHighlights) {
    auto b = vx::VxSprite::create<VxSpriteButton>(10, 20);
    record(*b);
    moveTo(20, 25);
    step(*b);
    EXPECT_EQ(events, "O");
    EXPECT_EQ(b->status, VxButton::HIGHLIGHT);

    mouse(MouseButton::LEFT, true);
    step(*b);
    EXPECT_EQ(events, "OD");
    EXPECT_EQ(b->status, VxButton::PRESSED);
    EXPECT_EQ(playing(*b), "pressed");
    EXPECT_TRUE(b->get_justPressed());

    mouse(MouseButton::LEFT, false);  // the stage's mouseUp, before the next update
    EXPECT_EQ(events, "ODU");
    EXPECT_EQ(b->status, VxButton::NORMAL);
    // The pointer never left, but the release set the status back to normal, so this update counts
    // as a new entry and fires over a second time.
    step(*b);
    EXPECT_EQ(events, "ODUO");
    EXPECT_EQ(b->status, VxButton::HIGHLIGHT);
    EXPECT_EQ(playing(*b), "highlight");
}

TEST_F(ButtonTest, StageReleaseReleasesOnlyAPressedVisibleLiveButton) {
    struct Case {
        const char* name;
        void (*change)(VxSpriteButton&);
        bool releases;
    };
    const Case cases[] = {
        {"pressed", [](VxSpriteButton&) {}, true},
        {"invisible", [](VxSpriteButton& b) { b.set_visible(false); }, false},
        {"not existing", [](VxSpriteButton& b) { b.exists = false; }, false},
        {"inactive", [](VxSpriteButton& b) { b.active = false; }, false},
        {"highlighted", [](VxSpriteButton& b) { b.set_status(VxButton::HIGHLIGHT); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto b = vx::VxSprite::create<VxSpriteButton>(10, 20);
        events.clear();
        record(*b);
        // Presses the button by calling the handler directly, so each case starts from the same
        // state without moving the pointer.
        b->onDownHandler();
        c.change(*b);
        // Read after the change, because the highlighted case sets the status itself. A button
        // that is not released must keep whatever it has at this point.
        const int before = b->status;
        platform::MouseEvent up(platform::MouseEvent::MOUSE_UP);
        b->onUpEventListener(up);  // wherever the pointer is
        EXPECT_EQ(events, c.releases ? "DU" : "D");
        EXPECT_EQ(b->status, c.releases ? VxButton::NORMAL : before);
        // Pressed here is not the same as the status: the highlighted button still counts as
        // pressed, because its input was never released.
        EXPECT_EQ(b->get_pressed(), !c.releases);
    }
}

TEST_F(ButtonTest, DraggingOffThenReleasingFiresOutOnly) {
    auto b = vx::VxSprite::create<VxSpriteButton>(10, 20);
    record(*b);
    moveTo(20, 25);
    mouse(MouseButton::LEFT, true);
    step(*b);
    moveTo(300, 300);
    step(*b);
    // Leaving the button already lets go of the press and returns to normal, so the later release
    // of the mouse finds nothing to do and no up event follows.
    EXPECT_EQ(events, "DX");
    EXPECT_EQ(b->status, VxButton::NORMAL);
    EXPECT_TRUE(b->get_justReleased());
    mouse(MouseButton::LEFT, false);
    step(*b);
    EXPECT_EQ(events, "DX");
}

TEST_F(ButtonTest, HeldPointerMovingOnPressesOnlyWhenSwipingIsAllowed) {
    for (bool swiping : {true, false}) {
        events.clear();
        auto b = vx::VxSprite::create<VxSpriteButton>(10, 20);
        b->allowSwiping = swiping;
        record(*b);
        moveTo(300, 300);
        mouse(MouseButton::LEFT, true);
        step(*b);
        moveTo(20, 25);
        step(*b);
        // With swiping, a pointer that arrives already held presses at once and fires no over
        // event. Without it, the same pointer only highlights.
        EXPECT_EQ(events, swiping ? "D" : "O");
        EXPECT_EQ(b->status, swiping ? VxButton::PRESSED : VxButton::HIGHLIGHT);
        // Lets the mouse go and steps once, so the second pass does not start with the button
        // still held.
        mouse(MouseButton::LEFT, false);
        step(*b);
        b->destroy();
    }
}

TEST_F(ButtonTest, WithoutSwipingAReturnedPressIsReleasedInTheUpdate) {
    auto b = vx::VxSprite::create<VxSpriteButton>(10, 20);
    b->allowSwiping = false;
    record(*b);
    moveTo(20, 25);
    mouse(MouseButton::LEFT, true);
    step(*b);
    moveTo(300, 300);
    step(*b);
    moveTo(20, 25);
    step(*b);
    // Coming back while still held gives a second entry but no new press, because swiping is off.
    EXPECT_EQ(events, "DXO");
    mouse(MouseButton::LEFT, false);
    EXPECT_EQ(events, "DXO");  // not pressed: the stage release does nothing
    step(*b);
    // The up event comes from the update, which sees the mouse let go over the highlighted button.
    EXPECT_EQ(events, "DXOU");
}

TEST_F(ButtonTest, OnlyTheListedMouseButtonsOperateIt) {
    auto b = vx::VxSprite::create<VxSpriteButton>(10, 20);
    record(*b);
    // Without -3 in the list a right press gives only the over event; adding it below lets the
    // same press through.
    b->mouseButtons = {-1};
    moveTo(20, 25);
    mouse(MouseButton::RIGHT, true);
    step(*b);
    EXPECT_EQ(events, "O");
    mouse(MouseButton::RIGHT, false);
    step(*b);

    b->mouseButtons = {-1, -3, 7};  // an unknown id is skipped
    mouse(MouseButton::RIGHT, true);
    step(*b);
    EXPECT_EQ(events, "OD");
    mouse(MouseButton::RIGHT, false);
    step(*b);  // no stage mouseUp for the right button: released in the update
    EXPECT_EQ(events, "ODU");
}

TEST_F(ButtonTest, DisabledMouseHoversWithoutHighlight) {
    auto b = vx::VxSprite::create<VxSpriteButton>(10, 20);
    record(*b);
    // With the mouse disabled, moving onto the button changes no status and fires no callback, not
    // even over.
    vx::VxG::mouse->enabled = false;
    moveTo(20, 25);
    step(*b);
    EXPECT_EQ(b->status, VxButton::NORMAL);
    EXPECT_EQ(events, "");
}

TEST_F(ButtonTest, MovingThePressFartherThanAllowedDropsIt) {
    auto b = vx::VxSprite::create<VxSpriteButton>(10, 20);
    // The press at x 15 and the move to x 30 are 15 px apart, more than the 10 allowed, so the
    // press is dropped although the pointer is still inside the button.
    b->maxInputMovement = 10;
    record(*b);
    moveTo(15, 25);
    mouse(MouseButton::LEFT, true);
    step(*b);
    moveTo(30, 25);  // still over the button, 15 px from the press
    step(*b);
    EXPECT_EQ(events, "DX");
    EXPECT_FALSE(b->currentInput);
    mouse(MouseButton::LEFT, false);
    step(*b);
    // Looks only for a missing up event, since the pointer is still over the button and other
    // events may follow.
    EXPECT_EQ(events.find('U'), std::string::npos);
}

TEST_F(ButtonTest, AnOverlapOnEitherOfTwoCamerasCounts) {
    auto left = vx::VxCamera::create(0, 0, 320, 360);
    auto right = vx::VxCamera::create(320, 0, 320, 360);
    vx::VxG::cameras->reset(left);
    vx::VxG::cameras->add(right);
    auto b = vx::VxSprite::create<VxSpriteButton>(10, 20);
    b->set_cameras(std::make_shared<std::vector<std::shared_ptr<vx::VxCamera>>>(
        std::vector<std::shared_ptr<vx::VxCamera>>{left, right}));
    record(*b);
    // The right camera starts at x 320, so it shows screen x 340 as 340 - 320 = 20, inside the
    // button's 10 to 90. For the left camera the same point is outside, so one hit has to be
    // enough.
    moveTo(340, 25);  // over the button as the right camera shows it
    step(*b);
    EXPECT_EQ(events, "O");
    mouse(MouseButton::LEFT, true);
    step(*b);
    EXPECT_EQ(b->status, VxButton::PRESSED);
    mouse(MouseButton::LEFT, false);
    EXPECT_EQ(events, "ODU");

    // The left camera sees (200, 200), below and to the right of the button, and the right one
    // sees x 200 - 320 = -120.
    moveTo(200, 200);  // over neither
    step(*b);
    step(*b);
    EXPECT_EQ(b->status, VxButton::NORMAL);
}

TEST_F(ButtonTest, TouchPressesAndItsReleaseLandsInTheNextUpdate) {
    using platform::TouchEvent;
    auto b = vx::VxSprite::create<VxSpriteButton>(10, 20);
    record(*b);
    stage->sendTouch(TouchEvent::TOUCH_BEGIN, 4, 20, 25, false);
    step(*b);
    EXPECT_EQ(events, "D");
    stage->sendTouch(TouchEvent::TOUCH_END, 4, 20, 25, false);
    EXPECT_EQ(events, "D");  // touches send no stage mouseUp
    step(*b);
    EXPECT_EQ(events, "DU");
    // Ends at normal, where a mouse click would go on to highlight: once the finger is lifted, no
    // pointer rests on the button.
    EXPECT_EQ(b->status, VxButton::NORMAL);
}
