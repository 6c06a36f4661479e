/*
 * Runs the tween manager inside a whole game and checks its place among the plugins and what a
 * state switch does to its tweens. The states make their tweens in onCreate, so the order of
 * clearing and creating during a switch decides what the global manager holds afterwards.
 */
#include <gtest/gtest.h>

#include "engine/game/PluginFrontEnd.h"
#include "engine/timer/VxTimer.h"
#include "engine/timer/VxTimerManager.h"
#include "engine/tween/NumTween.h"
#include "engine/tween/VxTweenManager.h"
#include "tests/engine_game/GameFixture.h"

using namespace vx;
using vxtest::VxGameTest;

namespace {

using TweenPlugin = VxGameTest;

TEST_F(TweenPlugin, GlobalManagerIsTheSecondPluginAfterTheTimers) {
    start(makeState("A"));
    ASSERT_TRUE(VxTween::globalManager);
    ASSERT_GE(VxG::plugins->list.size(), 2u);
    EXPECT_EQ(VxG::plugins->list[0], VxTimer::globalManager);
    EXPECT_EQ(VxG::plugins->list[1], VxTween::globalManager);
    EXPECT_FALSE(VxTween::globalManager->visible);
}

TEST_F(TweenPlugin, ScreenSwitchDropsTheOldScreensTweensOnly) {
    auto a = makeState("A"), b = makeState("B");
    std::shared_ptr<NumTween> fromA, fromB;
    int completions = 0;
    TweenOptions options;
    options.onComplete = [&](VxTween&) { ++completions; };
    a->onCreate = [&] { fromA = VxTween::num(0, 1, 10, options); };
    b->onCreate = [&] { fromB = VxTween::num(0, 1, 10, options); };
    start(a);
    frame(17);
    EXPECT_GT(fromA->scale, 0);

    VxG::switchState(b);
    frame(17);
    frame(17);
    auto& tweens = VxTween::globalManager->_tweens;
    // B's tween survives, so the list was cleared before B's onCreate ran; clearing later would
    // have dropped it too.
    ASSERT_EQ(tweens.size(), 1u);
    EXPECT_EQ(tweens[0], fromB);
    EXPECT_FALSE(fromA->active);
    EXPECT_GT(fromB->scale, 0);
    EXPECT_EQ(completions, 0);
}

}  // namespace
