/*
 * Drives the splash screen from the game's first switch to the hand-over and checks its timeline,
 * its fade and the engine settings it changes and gives back. A test calls start to put the game
 * on a stage, which already shows the splash; frame then advances the manual clock and broadcasts
 * one platform frame. Each first screen the game's factory makes lands in made, so an empty made
 * means the splash has not handed over.
 */
#include "SplashFixture.h"

#include <cmath>

#include "engine/camera/CameraFrontEnd.h"
#include "engine/core/SignalFrontEnd.h"
#include "engine/input/keyboard/VxKeyboard.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "engine/timer/VxTimer.h"

using namespace vx;

namespace splashtest {
namespace {

// Second at which each logo part appears; kPartColours is read with the same index, so the two
// must stay in step.
constexpr double kPartTimes[] = {0.041, 0.184, 0.334, 0.495, 0.636};
constexpr uint32_t kPartColours[] = {0x00B922, 0xFFC132, 0xF5274E, 0x3641FF, 0x04CDFB};

int playingSounds() {
    int playing = 0;
    for (const auto& sound : *VxG::sound->list->members) playing += sound && sound->get_playing();
    return playing;
}

class SplashTimeline : public SplashTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SplashTimeline, PartsAppearOnTimeThenTheFirstScreenFollowsTheFade) {
    const bool muted = GetParam();
    // Must precede start, which already brings up the splash and its jingle.
    VxSplash::muted = muted;
    start();
    auto shown = splash();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(made.empty()) << "the first screen waits for the splash";
    EXPECT_EQ(playingSounds(), muted ? 0 : 1);
    EXPECT_EQ(shown->_text->text(), "Tarvolin");
    EXPECT_EQ(shown->_text->getTextFormat().color, 0xFFFFFFu);

    // 10 ms frames; with the splash on, each is one step of its real length.
    int frames = 0;
    auto seconds = [&] { return frames * 0.010; };
    while (seconds() < 0.7) {
        frame(10);
        ++frames;
        int due = 0;
        // The tolerance absorbs rounding when a time falls on a frame. A part shows in the first
        // frame at or past its time: 0.041 s is missed at 0.04 and due at 0.05, and 0.636 s is due
        // at 0.64.
        for (double at : kPartTimes) due += at <= seconds() + 1e-9;
        ASSERT_EQ(partsDrawn(*shown), due) << "at " << seconds() << " s";
        if (due > 0) {
            EXPECT_EQ(shown->_text->getTextFormat().color, kPartColours[due - 1]) << seconds();
        }
    }
    EXPECT_EQ(shown->_text->text(), "Tarvolin");
    EXPECT_DOUBLE_EQ(shown->_sprite->alpha(), shown->_text->alpha());

    // The fade (quadOut over 3 s) starts with the fifth part, at 0.64 s.
    const double fadeStart = 0.64;
    // Half of the 3 s fade: quadOut has covered 0.5 x (2 - 0.5) = 0.75 of the way by then, leaving
    // an alpha of 0.25.
    while (seconds() < fadeStart + 1.5 - 1e-9) {
        frame(10);
        ++frames;
    }
    EXPECT_NEAR(shown->_sprite->alpha(), 0.25, 0.02) << "quadOut halfway";
    EXPECT_NEAR(shown->_text->alpha(), 0.25, 0.02);

    while (VxG::get_state() == shown && frames < 1000) {
        frame(10);
        ++frames;
    }
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(VxG::get_state(), made[0]);
    EXPECT_EQ(made[0]->created, 1);
    EXPECT_GE(seconds(), fadeStart + 3);
    EXPECT_LE(seconds(), fadeStart + 3.03) << "handed over in the step after the fade ends";
    EXPECT_FALSE(onStage(shown->_sprite)) << "destroyed with the switch";
}

INSTANTIATE_TEST_SUITE_P(Jingle, SplashTimeline, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "muted" : "withSound"; });

TEST_F(SplashTest, SettingsComeBackWhenTheFadeEndsAndTheGameStartsOnce) {
    // Gives the splash a colour to save that differs from its own black; otherwise the check after
    // the fade could not tell a restored colour from an untouched one.
    auto colour = VxG::signals->preStateCreate.addScoped([](std::shared_ptr<VxState> state) {
        if (std::dynamic_pointer_cast<VxSplash>(state)) VxG::cameras->set_bgColor(0xFF203040);
    });
    std::vector<std::string> log;
    // The two numbers differ in kind: pre logs how many first screens were made, post how often
    // create ran on the first. The expected pair places its construction before preGameStart and
    // its create before postGameStart.
    auto pre = VxG::signals->preGameStart.addScoped([&] { log.push_back("pre " + std::to_string(made.size())); });
    auto post = VxG::signals->postGameStart.addScoped(
        [&] { log.push_back("post " + std::to_string(made.empty() ? -1 : made[0]->created)); });
    ASSERT_TRUE(VxG::fixedTimestep);
    ASSERT_TRUE(VxG::autoPause);
    start();
    auto shown = splash();
    ASSERT_TRUE(shown);
    EXPECT_EQ(VxG::cameras->get_bgColor(), 0xFF000000u);
    EXPECT_FALSE(VxG::fixedTimestep);
    EXPECT_FALSE(VxG::autoPause);
    EXPECT_FALSE(VxG::keys->enabled);
    EXPECT_TRUE(onStage(shown->_sprite));
    EXPECT_TRUE(onStage(shown->_text));
    EXPECT_EQ(stage->getChildAt(stage->numChildren() - 1), shown->_text.get()) << "above the game";
    EXPECT_TRUE(log.empty()) << "the splash is not the game's start";

    // Copies are needed because destroy nulls the splash's own pointers, and the loop below
    // watches for the sprite leaving the stage.
    auto sprite = shown->_sprite;
    auto text = shown->_text;
    for (int i = 0; i < 400 && onStage(sprite); ++i) frame(20);
    ASSERT_FALSE(onStage(sprite));
    EXPECT_FALSE(onStage(text));
    EXPECT_EQ(VxG::get_state(), shown) << "the switch waits for the next step";
    EXPECT_EQ(VxG::cameras->get_bgColor(), 0xFF203040u);
    EXPECT_TRUE(VxG::fixedTimestep);
    EXPECT_TRUE(VxG::autoPause);
    EXPECT_TRUE(VxG::keys->enabled);

    frame(20);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(VxG::get_state(), made[0]);
    EXPECT_EQ(log, (std::vector<std::string>{"pre 1", "post 1"})) << "game start wraps the first screen's create";
    EXPECT_FALSE(game->_gameJustStarted);
    EXPECT_TRUE(VxG::keys->enabled);
}

TEST_F(SplashTest, ResizeRecentresAndRescalesLogoAndName) {
    start(800, 600);
    auto shown = splash();
    ASSERT_TRUE(shown);
    struct Case {
        int width, height;
        double scaleX, scaleY;
    };
    // For 1000 x 500 at scale 1.5 x 2 the logo sits at (500, 250 - 40 = 210) and the name at 210 +
    // 160 = 370. Its width is 1000 / 1.5, about 666.7, which the scale stretches back over the
    // stage.
    for (const Case& c : {Case{800, 600, 1, 1}, Case{1000, 500, 1.5, 2}, Case{640, 360, 0.5, 0.5}}) {
        game->setScaleX(c.scaleX);
        game->setScaleY(c.scaleY);
        stage->resize(c.width, c.height);
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const double logoY = c.height * 0.5 - 20 * c.scaleY;
        EXPECT_DOUBLE_EQ(shown->_sprite->x(), c.width * 0.5);
        EXPECT_DOUBLE_EQ(shown->_sprite->y(), logoY);
        EXPECT_DOUBLE_EQ(shown->_text->x(), 0);
        EXPECT_DOUBLE_EQ(shown->_text->y(), logoY + 80 * c.scaleY);
        EXPECT_DOUBLE_EQ(shown->_text->width(), c.width / c.scaleX);
        for (const platform::DisplayObject* object : {static_cast<platform::DisplayObject*>(shown->_sprite.get()),
                                                      static_cast<platform::DisplayObject*>(shown->_text.get())}) {
            EXPECT_DOUBLE_EQ(object->scaleX(), c.scaleX);
            EXPECT_DOUBLE_EQ(object->scaleY(), c.scaleY);
        }
    }
}

TEST_F(SplashTest, AResetAfterTheSplashGoesStraightToTheFirstScreen) {
    start();
    for (int i = 0; i < 400 && (made.empty() || VxG::get_state() != made[0]); ++i) frame(20);
    ASSERT_EQ(made.size(), 1u);
    ASSERT_EQ(VxG::get_state(), made[0]);
    int starts = 0;
    auto counted = VxG::signals->postGameStart.addScoped([&] { ++starts; });

    VxG::resetGame();
    frame(17);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(VxG::get_state(), made[1]);
    EXPECT_EQ(made[1]->created, 1);
    EXPECT_TRUE(VxSplash::nextState) << "it remembers that the splash has run";
    EXPECT_EQ(starts, 0) << "a reset after the splash is not a new game start";
    for (int i = 0; i < 50; ++i) frame(17);
    EXPECT_EQ(VxG::get_state(), made[1]);
}

// A splash replaced before its fade ends (a switch or reset requested meanwhile) leaves
// neither its drawing on the stage nor the keyboard and loop settings it changed.
TEST_F(SplashTest, ReplacedBeforeItEndsItLeavesNothingBehind) {
    start();
    auto shown = splash();
    ASSERT_TRUE(shown);
    auto sprite = shown->_sprite;
    auto text = shown->_text;
    // 200 ms lies between the second part at 0.184 s and the third at 0.334 s, so parts are still
    // outstanding when the switch comes.
    for (int i = 0; i < 20; ++i) frame(10);
    ASSERT_EQ(partsDrawn(*shown), 2);

    auto other = std::make_shared<FirstScreen>();
    VxG::switchState(other);
    frame(10);
    ASSERT_EQ(VxG::get_state(), other);
    EXPECT_FALSE(onStage(sprite));
    EXPECT_FALSE(onStage(text));
    EXPECT_TRUE(VxG::keys->enabled);
    EXPECT_TRUE(VxG::fixedTimestep);
    EXPECT_TRUE(VxG::autoPause);
    // 300 x 17 ms is 5.1 s, more than the timeline and its 3 s fade together, so a leftover timer
    // or tween would have acted by now. The list made stays empty because the switch bypassed the
    // factory.
    for (int i = 0; i < 300; ++i) frame(17);
    EXPECT_EQ(VxG::get_state(), other) << "its timers and fade went with it";
    EXPECT_TRUE(made.empty());
}

TEST_F(SplashTest, DestroyIsSafeTwiceAndLaterCallsDoNothing) {
    start();
    auto shown = splash();
    ASSERT_TRUE(shown);
    auto sprite = shown->_sprite;
    shown->destroy();
    shown->destroy();
    EXPECT_EQ(shown->_sprite, nullptr);
    EXPECT_EQ(shown->_gfx, nullptr);
    EXPECT_EQ(shown->_text, nullptr);
    EXPECT_FALSE(onStage(sprite));
    EXPECT_TRUE(VxG::keys->enabled);
    // Stands for a timer or resize that arrives after destroy; both handlers must cope with the
    // null pointers. No frame has run, so _curPart is still 0.
    VxTimer late;
    shown->timerCallback(late);
    shown->onResize(100, 100);
    EXPECT_EQ(shown->_curPart, 0);
}

}  // namespace
}  // namespace splashtest
