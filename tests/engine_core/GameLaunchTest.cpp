/*
 * Launches games through startGame and steps them frame by frame, checking screen switches,
 * reseeding on reset and the default configuration. States from makeState report back through
 * their callbacks.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/core/VxGameLaunch.h"

using namespace vx;
using namespace vxtest;

namespace {

TEST_F(VxGameTest, StartGameRunsFramesAndSwitchesScreens) {
    EXPECT_EQ(currentScreenName(), "");
    auto root = std::make_shared<platform::Sprite>();
    stage->addChild(root);
    auto a = makeState("TitleA"), b = makeState("MenuB");
    a->onUpdate = [&] {
        if (a->updates == 3) VxG::switchState(b);
    };
    VxGameConfig config;
    config.initialState = [a] { return a; };
    config.updateFramerate = config.drawFramerate = 120;
    game = startGame(*stage, *root, config);
    EXPECT_EQ(game->parent(), root.get());
    EXPECT_EQ(currentScreenName(), "TitleA");
    // Ten frames at the configured 120 per second leave room for the three updates that trigger
    // the switch and for MenuB to update.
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
    // The factory builds a fresh state per start, and its onCreate records the first draw.
    config.initialState = [&] {
        auto s = makeState("S");
        s->onCreate = [&] { draws.push_back(VxG::random->int_(0, 1000000)); };
        return s;
    };
    game = startGame(*stage, *stage, config);
    VxG::resetGame();
    frame(17);
    ASSERT_EQ(draws.size(), 2u);
    // Equal draws show that the reset restarted the random sequence instead of continuing it.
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
