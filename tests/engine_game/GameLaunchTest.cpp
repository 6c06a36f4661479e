/*
 * Starts games through startGame on the fixture's stage and reads back what the start set up:
 * parent, current screen, frame rate, random seed and full-screen state. Tests that need time to
 * pass step the manual clock with frame(), so no result depends on real time. The returned game is
 * kept in the fixture's member.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/game/VxGameLaunch.h"

using namespace vx;
using namespace vxtest;

namespace {

TEST_F(VxGameTest, StartGameRunsFramesAndSwitchesScreens) {
    EXPECT_EQ(currentScreenName(), "");
    auto root = std::make_shared<platform::Sprite>();
    stage->addChild(root);
    auto a = makeState("TitleA"), b = makeState("MenuB");
    // Captures the locals by reference, so the frames that run it must stay inside this test body.
    a->onUpdate = [&] {
        if (a->updates == 3) VxG::switchState(b);
    };
    VxGameConfig config;
    config.initialState = [a] { return a; };
    config.updateFramerate = config.drawFramerate = 120;
    game = startGame(*stage, *root, config);
    EXPECT_EQ(game->parent(), root.get());
    EXPECT_EQ(currentScreenName(), "TitleA");
    // Ten frames of about 8.33 ms leave room for three updates of a, the switch and at least one
    // update of b.
    for (int i = 0; i < 10; ++i) frame(1000.0 / 120);
    EXPECT_EQ(currentScreenName(), "MenuB");
    EXPECT_FALSE(a->exists);
    EXPECT_GT(b->updates, 0);
    EXPECT_EQ(stage->frameRate(), 120);
}

TEST_F(VxGameTest, SeedIsAppliedAfterEveryGameReset) {
    VxGameConfig config;
    config.seed = 42;
    std::vector<int32_t> draws;
    // Runs at the start and again after the reset; each new screen draws one number in create().
    config.initialState = [&] {
        auto s = makeState("S");
        s->onCreate = [&] { draws.push_back(VxG::random->int_(0, 1000000)); };
        return s;
    };
    game = startGame(*stage, *stage, config);
    VxG::resetGame();
    frame(17);
    // Stops here on a wrong count, since draws[1] would otherwise be read out of range.
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0], draws[1]);
    EXPECT_EQ(VxG::random->initialSeed(), 42);
}

TEST_F(VxGameTest, EmptyDefaultScreenRuns) {
    VxGameConfig config;
    game = startGame(*stage, *stage, config);
    EXPECT_EQ(currentScreenName(), "VxState");
    for (int i = 0; i < 5; ++i) frame(17);
    EXPECT_EQ(VxG::width, 1280);
}

}  // namespace

namespace {

// The window's full-screen state when the game starts: a start in full screen switches,
// a windowed start leaves a window opened full screen as it is.
TEST_F(VxGameTest, StartFullscreenOnlySwitchesTowardsFullScreen) {
    using State = platform::StageDisplayState;
    struct Case {
        State window;
        bool startFullscreen;
        bool expected;
    };
    const Case cases[] = {
        {State::NORMAL, false, false},
        {State::NORMAL, true, true},
        {State::FULL_SCREEN_INTERACTIVE, false, true},
        {State::FULL_SCREEN_INTERACTIVE, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window == State::NORMAL ? "windowed" : "full screen") + " window, start " +
                     (c.startFullscreen ? "full screen" : "windowed"));
        // A new stage for each row keeps one row's full-screen state out of the next.
        stage = std::make_shared<platform::Stage>(1280, 720);
        stage->setDisplayState(c.window);
        auto root = std::make_shared<platform::Sprite>();
        stage->addChild(root);
        VxGameConfig config;
        config.initialState = [this] { return makeState("S"); };
        config.startFullscreen = c.startFullscreen;
        game = startGame(*stage, *root, config);
        EXPECT_EQ(VxG::get_fullscreen(), c.expected);
    }
}

}  // namespace
