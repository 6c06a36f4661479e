// Screens that hold a switch behind their out-transition and uncover themselves on entry.
#include <optional>

#include "TransitionFixture.h"
#include "engine/addons/TransitionEffect.h"

namespace {

using vx::TransitionData;
using vx::VxG;
using vx::VxTransitionableState;
using vxtest::ColorScreen;
using vxtest::fade;

// Runs screens inside a game loop on a manual clock and checks when the current screen changes and
// when a cover opens and closes over it. Tests build ColorScreen objects, start the game on one of
// them, ask for a switch or call the transition methods directly, and count frames of 1/60 s. The
// default records and skip flags are static on VxTransitionableState, so screens share them; the
// driver resets them at both ends of its life. A switch request is only acted on in a later frame,
// so checks made before that frame still see the old screen.
class TransitionStateTest : public ::testing::Test {
protected:
    std::shared_ptr<ColorScreen> screen(const std::string& name, TransitionData::Ptr in = nullptr,
                                        TransitionData::Ptr out = nullptr) {
        return std::make_shared<ColorScreen>(name, 0xFF808080, std::move(in), std::move(out));
    }
    // Starts the game on `first` and runs its first frame.
    void begin(const std::shared_ptr<ColorScreen>& first) {
        driver.start(*stage, first);
        driver.frame();
        // ASSERT_EQ needs a function that returns void, and a failure here ends begin() only, not
        // the test that called it.
        ASSERT_EQ(VxG::get_state(), first);
    }
    // Frames until the engine's screen is no longer `from` (at most `limit`); -1 if it stays.
    int framesUntilLeft(const std::shared_ptr<vx::VxState>& from, int limit = 200) {
        // Counts from 1, so a result of 1 means the very next frame made the switch.
        for (int i = 1; i <= limit; ++i) {
            driver.frame();
            if (VxG::get_state() != from) return i;
        }
        return -1;
    }

    // Declared before the driver, so it is destroyed after it: the driver's reset still finds the
    // stage alive.
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(320, 240);
    vxtest::GameDriver driver;
};

TEST_F(TransitionStateTest, WithoutTransitionsScreensShowAndSwitchAtOnce) {
    auto a = screen("A");
    begin(a);
    EXPECT_EQ(a->subState, nullptr);
    EXPECT_EQ(a->updates, 1);
    auto b = screen("B");
    EXPECT_TRUE(a->switchTo(b));
    VxG::switchState(b);
    EXPECT_EQ(framesUntilLeft(a), 1);
    EXPECT_EQ(VxG::get_state(), b);
}

TEST_F(TransitionStateTest, UnknownNoneOrNullTypesMeanNoTransition) {
    const std::optional<std::string> types[] = {"none", "wipe", std::nullopt};
    for (const auto& type : types) {
        auto record = std::make_shared<TransitionData>("fade", 0xFF000000, 0.5);
        // The record starts as a working fade and only its type changes, so the type alone decides
        // the outcome.
        record->type = type;
        auto a = screen("A", record, record);
        EXPECT_FALSE(a->get_hasTransIn()) << type.value_or("null");
        EXPECT_FALSE(a->get_hasTransOut());
        EXPECT_EQ(a->createTransition(record), nullptr);
        // No game loop runs in this test, so the screen is created and updated by hand.
        a->create();
        a->tryUpdate(0);
        EXPECT_EQ(a->subState, nullptr) << "no in-transition opened";
        EXPECT_TRUE(a->switchTo(screen("B")));
        EXPECT_FALSE(a->exiting());
        bool ran = false;
        a->transitionOut([&] { ran = true; });
        // No frame runs in between: without a transition the callback is called inside
        // transitionOut() itself.
        EXPECT_TRUE(ran);
        a->transitionOut();  // no callback: nothing to run
        a->destroy();
    }
}

TEST_F(TransitionStateTest, InTransitionCoversFirstThenClosesAfterItsDuration) {
    auto a = screen("A", fade(0.25));
    begin(a);
    ASSERT_NE(a->transition(), nullptr) << "the cover is open from the first frame";
    // Held separately, because the screen lets go of its cover on closing and the effect could not
    // be reached through it afterwards.
    auto effect = a->transition()->effect();
    EXPECT_EQ(a->updates, 1) << "the screen stands still while the cover is open";
    // 15 frames of tween, one timer update, then the close request applies.
    int frames = 0;
    // The cap ends the loop if the cover never closes; the bounds below then fail instead of the
    // test hanging.
    while (a->subState && frames < 100) {
        driver.frame();
        ++frames;
    }
    // 0.25 s at 60 frames a second is 15 frames; the upper bound leaves three more for the closing
    // steps.
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 18);
    EXPECT_TRUE(effect->finished);
    EXPECT_FALSE(effect->exists) << "closed and destroyed";
}

TEST_F(TransitionStateTest, SwitchWaitsForTheOutTransitionAndLaterRequestsAreDropped) {
    auto a = screen("A", nullptr, fade(0.25));
    begin(a);
    auto b = screen("B"), c = screen("C");
    VxG::switchState(b);
    // The request itself starts the exit: exiting() is already true before a frame has run.
    EXPECT_TRUE(a->exiting());
    EXPECT_FALSE(a->transOutFinished);
    driver.frame();
    EXPECT_EQ(VxG::get_state(), a);
    ASSERT_NE(a->transition(), nullptr);
    // C is asked for by both routes while A is leaving; neither may replace the pending B or
    // restart the fade.
    VxG::switchState(c);
    EXPECT_FALSE(a->switchTo(c));
    // Once the cover is complete the first request goes through, never the second.
    const int frames = framesUntilLeft(a);
    // One of the fade's 15 frames was already run above, so at least 14 remain.
    EXPECT_GE(frames, 14);
    EXPECT_LE(frames, 18);
    EXPECT_EQ(VxG::get_state(), b);
    EXPECT_TRUE(a->transOutFinished);
}

TEST_F(TransitionStateTest, DirectOutTransitionClosesItsCover) {
    auto a = screen("A", nullptr, fade(0.1));
    begin(a);
    a->transitionOut([] {});  // not switch-driven: the cover closes at the end
    // 0.1 s takes 6 frames; the other 6 leave time for the effect to finish and the cover to
    // close.
    driver.frames(12);
    EXPECT_TRUE(a->transOutFinished);
    EXPECT_EQ(a->subState, nullptr);
}

TEST_F(TransitionStateTest, SwitchDrivenCoverStaysOpenUntilTheEngineReplacesTheScreen) {
    auto a = screen("A", nullptr, fade(0.1));
    begin(a);
    auto b = screen("B");
    VxG::switchState(b);
    int frames = 0;
    while (!a->transOutFinished && frames++ < 100) driver.frame();
    // The loop stops right after the frame that set the flag, which exposes the moment between the
    // end of the fade and the swap: A is still current and still covered.
    ASSERT_TRUE(a->transOutFinished);
    EXPECT_EQ(VxG::get_state(), a);
    EXPECT_NE(a->transition(), nullptr);
    driver.frame();
    EXPECT_EQ(VxG::get_state(), b);
}

TEST_F(TransitionStateTest, SkipNextTransInWaitsForAScreenThatHasOne) {
    // Must be set before begin(), since a screen looks at the flag when it enters.
    VxTransitionableState::skipNextTransIn = true;
    auto a = screen("A");
    begin(a);
    EXPECT_TRUE(VxTransitionableState::skipNextTransIn) << "A had nothing to skip";
    auto b = screen("B", fade(0.5));
    VxG::switchState(b);
    driver.frame();
    ASSERT_EQ(VxG::get_state(), b);
    EXPECT_FALSE(VxTransitionableState::skipNextTransIn);
    EXPECT_EQ(b->subState, nullptr) << "no cover opened";
    EXPECT_EQ(b->updates, 1);
}

TEST_F(TransitionStateTest, SkipNextTransOutLetsTheFirstRequestThrough) {
    auto a = screen("A", nullptr, fade(0.5));
    begin(a);
    VxTransitionableState::skipNextTransOut = true;
    auto b = screen("B");
    // VxG::switchState is not called here: with the fade skipped, switchTo() alone is enough to
    // bring the engine to B on the next frame.
    EXPECT_TRUE(a->switchTo(b));
    EXPECT_TRUE(a->transOutFinished);
    EXPECT_FALSE(VxTransitionableState::skipNextTransOut);
    EXPECT_EQ(framesUntilLeft(a), 1);
    EXPECT_EQ(VxG::get_state(), b);
}

TEST_F(TransitionStateTest, DefaultsAreReadAtConstructionAndSurviveDestroy) {
    auto in = fade(0.2), out = fade(0.3);
    VxTransitionableState::defaultTransIn = in;
    VxTransitionableState::defaultTransOut = out;
    auto a = screen("A");
    // A took both defaults while it was built, so clearing one now leaves its own pointer
    // unchanged.
    VxTransitionableState::defaultTransIn = nullptr;
    EXPECT_EQ(a->transIn, in);
    EXPECT_EQ(a->transOut, out);
    auto own = fade(1);
    EXPECT_EQ(screen("B", own)->transIn, own);
    a->destroy();
    EXPECT_EQ(a->transIn, nullptr);
    EXPECT_EQ(VxTransitionableState::defaultTransOut, out);
    EXPECT_EQ(out->type, "fade") << "records are not destroyed by screens";
}

TEST_F(TransitionStateTest, SwitchingDuringAnInTransitionIsSafe) {
    for (const char* type : {"fade", "tiles"}) {
        auto in = std::make_shared<TransitionData>(type, 0xFF000000, 0.5);
        auto a = screen("A", in);
        begin(a);
        ASSERT_NE(a->transition(), nullptr) << type;
        auto effect = a->transition()->effect();
        // Three of the fade's 30 frames put the switch well inside the in-transition.
        driver.frames(3);
        auto b = screen("B");
        VxG::switchState(b);
        // More than the 27 frames the fade had left, so a tween that outlived its screen would
        // have finished by now and set the flag checked below.
        driver.frames(40);  // A, its cover and their tween or timers are gone
        EXPECT_EQ(VxG::get_state(), b);
        EXPECT_FALSE(effect->finished) << "a destroyed effect never finishes";
        EXPECT_EQ(effect->finishCallback, nullptr);
        effect->destroy();  // again: harmless
        VxG::switchState(screen("C"));
        driver.frame();
    }
}

TEST_F(TransitionStateTest, SwitchDuringInTransitionStartsTheOutTransitionAtOnce) {
    auto a = screen("A", fade(0.5), fade(0.2));
    begin(a);
    // Keeping this pointer also keeps the old cover allocated, so the new one cannot reuse its
    // address and compare equal.
    auto inCover = a->transition();
    auto b = screen("B");
    VxG::switchState(b);
    driver.frame();
    ASSERT_NE(a->transition(), nullptr);
    EXPECT_NE(a->transition(), inCover) << "the out-transition replaced the in-transition";
    // Rejects the -1 that framesUntilLeft() gives when the screen never leaves.
    EXPECT_GT(framesUntilLeft(a), 0);
    EXPECT_EQ(VxG::get_state(), b);
}

}  // namespace
