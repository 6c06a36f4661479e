/*
 * Checks that a button can disappear while it is pressed: dropped by its owner, destroyed twice,
 * or destroyed by its own callback. A press leaves a release still to come from the stage, and
 * that release must neither keep the button alive nor reach it once it is gone.
 */
#include "engine/animation/VxAnimationController.h"
#include "tests/engine_ui_buttons/ButtonFixture.h"

using platform::MouseButton;
using vx::VxButton;
using vx::VxSpriteButton;

TEST_F(ButtonTest, DroppedButtonLeavesNoListenerBehind) {
    std::weak_ptr<VxSpriteButton> weak;
    {
        auto b = vx::VxSprite::create<VxSpriteButton>(10, 20);
        record(*b);
        moveTo(20, 25);
        mouse(MouseButton::LEFT, true);
        step(*b);
        weak = b;
    }
    EXPECT_TRUE(weak.expired());  // the stage does not keep it alive
    mouse(MouseButton::LEFT, false);
    EXPECT_EQ(events, "D");
}

TEST_F(ButtonTest, DestroyedButtonIgnoresTheStageRelease) {
    auto b = vx::VxSprite::create<VxSpriteButton>(10, 20);
    record(*b);
    moveTo(20, 25);
    mouse(MouseButton::LEFT, true);
    step(*b);
    // Keeps the event object reachable after destroy has emptied b->onUp, so the test can see that
    // its callback was cleared as well.
    auto up = b->onUp;
    b->destroy();
    b->destroy();
    EXPECT_FALSE(b->onUp);
    EXPECT_FALSE(up->callback);
    mouse(MouseButton::LEFT, false);
    step(*b);
    b->draw();
    EXPECT_EQ(events, "D");
}

TEST_F(ButtonTest, CallbackDestroyingItsOwnButtonEndsTheUpdate) {
    auto b = vx::VxSprite::create<VxSpriteButton>(10, 20);
    // The callback empties b in the middle of the call, so update is started through a plain
    // pointer. The button has to stay valid until update returns, although nobody outside holds it
    // any more.
    auto* raw = b.get();
    b->onDown->callback = [&b] {
        b->destroy();
        b.reset();  // the last reference goes while the button is inside update
    };
    moveTo(20, 25);
    mouse(MouseButton::LEFT, true);
    vx::VxG::inputs->update();
    raw->update(1.0 / 60);
    EXPECT_FALSE(b);
}

TEST_F(ButtonTest, CallbackDestroyingItsButtonOnTheStageReleaseIsSafe) {
    auto b = vx::VxSprite::create<VxSpriteButton>(10, 20);
    b->onUp->callback = [&b] {
        b->destroy();
        b.reset();
    };
    moveTo(20, 25);
    mouse(MouseButton::LEFT, true);
    step(*b);
    // Here the last reference goes during the stage's dispatch of the release, not inside update,
    // so that path needs the same protection.
    mouse(MouseButton::LEFT, false);
    EXPECT_FALSE(b);
}
