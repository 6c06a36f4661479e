/*
 * Drives timers by hand through a manager of their own, so that time passes only when a test calls
 * update. Starting a timer enters it in the manager's list; finishing, cancelling or clearing
 * takes it out, and timerCount makes that visible. The tests cover loop counting, restarts and
 * cancels from within callbacks, the order of callbacks, and the manager's tie to the signal sent
 * before a state switch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/VxG.h"
#include "engine/timer/VxTimer.h"
#include "engine/timer/VxTimerManager.h"

using namespace vx;

namespace {

// Counts by visiting each entry, so a timer listed twice would count twice.
std::size_t timerCount(VxTimerManager& manager) {
    std::size_t n = 0;
    manager.forEach([&](VxTimer&) { ++n; });
    return n;
}

class VxTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset comes before the manager is made, because the manager listens to a signal held by
        // VxG.
        VxG::resetForTests();
        manager = std::make_shared<VxTimerManager>();
    }
    void TearDown() override { VxG::resetForTests(); }

    std::shared_ptr<VxTimer> make() { return std::make_shared<VxTimer>(manager); }

    std::shared_ptr<VxTimerManager> manager;
};

struct LoopCase {
    double time;
    int loops;
    std::vector<double> steps;
    // Running totals, not calls per step; needs one entry for each step.
    std::vector<int> callsAfterStep;
    int elapsedLoops;
    bool finished;
};

class VxTimerLoopsTest : public VxTimerTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(VxTimerLoopsTest, LoopsAndOneCallPerStep) {
    const LoopCase& c = GetParam();
    auto timer = make();
    int calls = 0;
    timer->start(c.time, [&](VxTimer&) { ++calls; }, c.loops);
    // However many loops fit into one step, the callback runs at most once for it. With time 0.25,
    // a step of 0.625 completes two loops with one call and carries 0.125 over. The next 0.125
    // then completes the third loop exactly. These times are exact in binary, so the equality
    // cases do not depend on rounding.
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        manager->update(c.steps[i]);
        EXPECT_EQ(calls, c.callsAfterStep[i]) << "step " << i;
    }
    EXPECT_EQ(timer->get_elapsedLoops(), c.elapsedLoops);
    EXPECT_EQ(timer->finished, c.finished);
    EXPECT_EQ(timerCount(*manager), c.finished ? 0u : 1u) << "a finished timer leaves its manager";
}

INSTANTIATE_TEST_SUITE_P(
    VxTimerCases, VxTimerLoopsTest,
    ::testing::Values(LoopCase{0.5, 3, {1.6}, {1}, 3, true},        // three loops in one step, one call
                      LoopCase{0, 2, {0}, {1}, 2, true},            // zero length completes at once
                      LoopCase{1, 1, {0.5, 0.5}, {0, 1}, 1, true},  // exactly equal completes
                      LoopCase{0.25, 0, {0.625, 0.125, 0.25}, {1, 2, 3}, 4, false},  // endless
                      LoopCase{0, 0, {0, 0, 0}, {1, 2, 3}, 3, false},  // endless zero-length: one loop per step
                      LoopCase{-2, -1, {1, 1}, {0, 1}, 1, true}),      // negative values taken as absolute
    [](const ::testing::TestParamInfo<LoopCase>& info) {
        const int loops = info.param.loops;
        // Test names may not contain a minus sign, so negative counts are spelled as a word, and
        // the index keeps the names unique.
        const std::string count = loops > 0 ? std::to_string(loops) + "loops" : loops == 0 ? "endless" : "negative";
        return count + "_case" + std::to_string(info.index);
    });

TEST_F(VxTimerTest, CountersAndProperties) {
    auto timer = make();
    timer->start(0.5, nullptr, 3);
    manager->update(1.6);
    // Three loops use 1.5 of the 1.6 seconds and the rest stays as elapsed time.
    EXPECT_NEAR(timer->get_elapsedTime(), 0.1, 1e-9);
    auto endless = make();
    EXPECT_EQ(endless->get_progress(), 0) << "time 0";
    endless->start(1, nullptr, 0);
    manager->update(2.5);
    // An endless timer counts down from 0, so two finished loops leave -2.
    EXPECT_EQ(endless->get_loopsLeft(), -2);
    EXPECT_NEAR(endless->get_progress(), 0.5, 1e-9);
    EXPECT_NEAR(endless->get_timeLeft(), 0.5, 1e-9);
}

TEST_F(VxTimerTest, StartTwiceResetAndPause) {
    auto timer = make();
    int calls = 0;
    timer->start(1, [&](VxTimer&) { ++calls; }, 2);
    manager->update(0.7);
    // The second start drops the 0.7 s already run and reuses the entry in the list.
    timer->start(1, [&](VxTimer&) { ++calls; }, 2);
    EXPECT_EQ(timerCount(*manager), 1u) << "no second entry";
    EXPECT_EQ(timer->get_elapsedTime(), 0);
    timer->reset(2);
    EXPECT_EQ(timer->time, 2);
    EXPECT_EQ(timer->loops, 2);
    // Without an argument the time from the last reset stays in force; loops and callback are kept
    // as well.
    timer->reset();
    EXPECT_EQ(timer->time, 2);
    ASSERT_TRUE(timer->onComplete);

    timer->active = false;
    // The 5 seconds that pass while the timer is inactive are not made up later: the next 2
    // seconds complete just one loop.
    manager->update(5);
    EXPECT_EQ(timer->get_elapsedTime(), 0);
    timer->active = true;
    manager->update(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(VxTimerTest, CancelSwapsTheLastTimerIn) {
    std::vector<std::string> order;
    auto a = make(), b = make(), c = make();
    a->start(1, [&](VxTimer&) { order.push_back("A"); }, 0);
    b->start(1, [&](VxTimer&) { order.push_back("B"); }, 0);
    c->start(1, [&](VxTimer&) { order.push_back("C"); }, 0);
    // The last entry moves into the gap, so A, B, C becomes C, B. Callback order is therefore not
    // start order after a cancel.
    a->cancel();
    EXPECT_TRUE(a->finished);
    EXPECT_FALSE(a->active);
    manager->update(1);
    EXPECT_EQ(order, (std::vector<std::string>{"C", "B"}));
}

TEST_F(VxTimerTest, CallbacksMayCancelOrRestart) {
    auto timer = make();
    int calls = 0;
    timer->start(1, [&](VxTimer& t) {
        // Cancels after the first of five loops, so the second update must find nothing to run.
        if (++calls == 1) t.cancel();
    }, 5);
    manager->update(1);
    manager->update(1);
    EXPECT_EQ(calls, 1) << "cancelled after an intermediate loop";

    auto again = make();
    int runs = 0;
    again->start(1, [&](VxTimer& t) {
        // The timer has just finished its only loop here; starting it again must survive the
        // removal of finished timers. The counter stops it from restarting for ever.
        if (++runs == 1) t.start(1, t.onComplete, 1);
    }, 1);
    manager->update(1);
    EXPECT_EQ(timerCount(*manager), 1u) << "restarted from its callback: back in the list";
    manager->update(1);
    EXPECT_EQ(runs, 2);
}

TEST_F(VxTimerTest, CancelledByAnEarlierCallbackStillCompletes) {
    auto first = make(), second = make();
    int secondCalls = 0;
    // Both timers fall due in the same update. The second has already completed its loop when the
    // first one's callback cancels it, so its own callback still runs.
    first->start(1, [&](VxTimer&) { second->cancel(); });
    second->start(1, [&](VxTimer&) { ++secondCalls; });
    manager->update(1);
    EXPECT_EQ(secondCalls, 1);
}

TEST_F(VxTimerTest, DestroyKeepsItRunning) {
    auto timer = make();
    int calls = 0;
    timer->start(1, [&](VxTimer&) { ++calls; }, 2);
    // Destroying drops the callback but not the entry in the manager, so loops are still counted
    // in silence.
    timer->destroy();
    manager->update(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(timer->get_elapsedLoops(), 1);
}

TEST_F(VxTimerTest, ClearedTimerCanBeStartedAgain) {
    auto timer = make();
    int calls = 0;
    timer->start(1, [&](VxTimer&) { ++calls; });
    manager->clear();
    EXPECT_EQ(timerCount(*manager), 0u);
    // Clearing must leave the timer in a state from which start enters it again, and the new
    // callback replaces the old, so one call follows.
    timer->start(1, [&](VxTimer&) { ++calls; });
    EXPECT_EQ(timerCount(*manager), 1u);
    manager->update(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(VxTimerTest, PreStateSwitchClearsAndDestroyUnhooks) {
    auto timer = make();
    timer->start(1);
    VxG::signals->preStateSwitch.dispatch();
    EXPECT_EQ(timerCount(*manager), 0u);
    manager->destroy();
    // A second destroy must do no harm.
    manager->destroy();
    EXPECT_EQ(VxG::signals->preStateSwitch.numListeners(), 0u) << "no listener left pointing at the manager";
    timer->start(1);
    EXPECT_EQ(timerCount(*manager), 0u) << "a destroyed manager takes no timer";
    manager.reset();
    // With the listener gone, the signal can be sent after the test has let go of its manager.
    VxG::signals->preStateSwitch.dispatch();
}

TEST_F(VxTimerTest, CompleteAllRunsFiniteActiveTimers) {
    auto finite = make(), endless = make(), paused = make();
    int finiteCalls = 0, endlessCalls = 0;
    finite->start(2, [&](VxTimer&) { ++finiteCalls; }, 3);
    endless->start(2, [&](VxTimer&) { ++endlessCalls; }, 0);
    paused->start(2, nullptr, 2);
    paused->active = false;
    // Each remaining loop gets its own call, three here, unlike one long update, which would give
    // a single call. Endless timers are passed over because they could never be completed.
    manager->completeAll();
    EXPECT_EQ(finiteCalls, 3);
    EXPECT_TRUE(finite->finished);
    EXPECT_EQ(endlessCalls, 0);
    EXPECT_FALSE(paused->finished);

    auto turnsEndless = make();
    // Turns endless during its first loop, so completing must look at loops again after each
    // callback or it would not end.
    turnsEndless->start(1, [](VxTimer& t) { t.loops = 0; }, 5);
    manager->completeAll();  // must return
    EXPECT_EQ(turnsEndless->get_elapsedLoops(), 1);
}

TEST_F(VxTimerTest, NotANumberTimeNeverAdvancesAndNoManagerIsHarmless) {
    auto timer = make();
    int calls = 0;
    // Comparisons with NaN are false, so the elapsed time never counts as having reached the
    // timer's length.
    timer->start(std::nan(""), [&](VxTimer&) { ++calls; });
    manager->update(10);
    EXPECT_EQ(calls, 0);

    // A timer made without a manager falls back on the global one, which is null here, so start
    // and cancel have to work with no list.
    VxTimer::globalManager = nullptr;
    auto orphan = std::make_shared<VxTimer>();
    orphan->start(1);
    orphan->cancel();
    EXPECT_TRUE(orphan->finished);
}

}  // namespace
