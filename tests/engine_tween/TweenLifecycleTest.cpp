/*
 * Follows a single tween through its life: the wait before the start, the updates, the end, a
 * possible repeat, and its removal from the manager. Time passes only through the fixture's
 * step(), and results are read from the tween's fields and from the log its callbacks fill. The
 * step lengths are fractions that binary numbers hold exactly, so many checks can ask for equality
 * and land precisely on the end of a delay or run.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/tween/NumTween.h"

using namespace vx;
using vxtest::TweenTest;

namespace {

using TweenLifecycle = TweenTest;

// The first step logs both a start and an update, while the last logs a complete in place of an
// update. Four steps therefore give five entries.
TEST_F(TweenLifecycle, OneShotRunsInQuarterStepsWithCallbacksInOrder) {
    auto t = VxTween::num(0, 1, 1, logging("a"));
    std::vector<double> scales;
    for (int i = 0; i < 4; ++i) {
        step(0.25);
        scales.push_back(t->scale);
    }
    EXPECT_EQ(scales, (std::vector<double>{0.25, 0.5, 0.75, 1}));
    EXPECT_TRUE(t->finished);
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "a.update", "a.update", "a.update", "a.complete"}));
    EXPECT_FALSE(listed(t));
    // The fixture still owns the manager, so an expired pointer shows that the tween dropped its
    // link when it was destroyed.
    EXPECT_TRUE(t->manager.expired());  // destroyed
}

// The delay must be exceeded, not just reached. At exactly 0.5 the tween is updated with scale 0,
// and onStart waits for the next step, where 0.75 - 0.5 gives a scale of 0.25.
TEST_F(TweenLifecycle, StepLandingExactlyOnTheStartDelayUpdatesButDoesNotStart) {
    auto options = logging("a");
    options.startDelay = 0.5;
    auto t = VxTween::num(0, 1, 1, options);
    step(0.5);
    EXPECT_EQ(t->scale, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"a.update"}));
    step(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"a.update", "a.start", "a.update"}));
    EXPECT_DOUBLE_EQ(t->scale, 0.25);
}

TEST_F(TweenLifecycle, TypesAtTheEndOfARun) {
    struct Case {
        int32_t type;
        // After each of six steps of 0.5 s over a 1 s run; a repeating tween shows the
        // start of its next run once finished.
        std::vector<double> scales;
        bool listedAtEnd;
        bool activeAtEnd;
        // Counts finished runs. Six steps of half a second allow three runs of one second, and a
        // tween that does not repeat stays at 1.
        int executions;
    };
    // PINGPONG turns round at each end, so its scale stays at 1 and then falls, where LOOPING
    // falls back to 0 at once. PERSIST remains listed after its end although it is inactive, while
    // ONESHOT is taken out.
    const Case cases[] = {
        {VxTweenType::PERSIST, {0.5, 1, 1, 1, 1, 1}, true, false, 1},
        {VxTweenType::ONESHOT, {0.5, 1, 1, 1, 1, 1}, false, false, 1},
        {VxTweenType::LOOPING, {0.5, 0, 0.5, 0, 0.5, 0}, true, true, 3},
        {VxTweenType::PINGPONG, {0.5, 1, 0.5, 0, 0.5, 1}, true, true, 3},
        {VxTweenType::BACKWARD, {0.5, 0, 0, 0, 0, 0}, true, false, 1},
        {VxTweenType::ONESHOT | VxTweenType::BACKWARD, {0.5, 0, 0, 0, 0, 0}, false, false, 1},
        {VxTweenType::LOOPING | VxTweenType::BACKWARD, {0.5, 0, 0.5, 0, 0.5, 0}, true, true, 3},
        {0, {0.5, 1, 1, 1, 1, 1}, false, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        TweenOptions options;
        options.type = c.type;
        auto t = VxTween::num(0, 1, 1, options);
        std::vector<double> scales;
        for (int i = 0; i < 6; ++i) {
            step(0.5);
            scales.push_back(t->scale);
        }
        EXPECT_EQ(scales, c.scales);
        EXPECT_EQ(listed(t), c.listedAtEnd);
        EXPECT_EQ(t->active, c.activeAtEnd);
        EXPECT_EQ(t->executions, c.executions);
        // Tweens that persist or repeat would otherwise stay in the manager and keep running
        // during the next case.
        manager->clear();
    }
}

TEST_F(TweenLifecycle, StoredTypeMapsZeroAndLoneBackward) {
    // The types are bits. No type at all becomes ONESHOT (8), and BACKWARD alone (16) gains
    // PERSIST to make 17, which is why a backward tween stays listed after its end. Other
    // combinations are kept as given, even 3, which names two kinds at once.
    const std::pair<int32_t, int32_t> cases[] = {{0, 8}, {16, 17}, {2, 2}, {24, 24}, {3, 3}};
    for (auto [given, stored] : cases) {
        VxTween t;
        EXPECT_EQ(t.set_type(given), stored);
        EXPECT_EQ(t.backward, (stored & 16) != 0) << given;
    }
    const int32_t flags[] = {VxTween::PERSIST, VxTween::LOOPING, VxTween::PINGPONG, VxTween::ONESHOT,
                             VxTween::BACKWARD};
    EXPECT_EQ(std::vector<int32_t>(std::begin(flags), std::end(flags)), (std::vector<int32_t>{1, 2, 4, 8, 16}));
}

// The caller's own record is changed and returned by reference, so no copy is made. Only a missing
// type is filled in; one already set is left alone.
TEST_F(TweenLifecycle, ResolvingOptionsFillsTheCallersRecord) {
    TweenOptions missing;
    TweenOptions& resolved = VxTween::resolveTweenOptions(missing);
    EXPECT_EQ(&resolved, &missing);
    EXPECT_EQ(missing.type, VxTweenType::ONESHOT);
    TweenOptions looping;
    looping.type = VxTweenType::LOOPING;
    EXPECT_EQ(VxTween::resolveTweenOptions(looping).type, VxTweenType::LOOPING);
}

TEST_F(TweenLifecycle, LoopDelayFreezesTheTweenBetweenRuns) {
    auto options = logging("a", VxTweenType::LOOPING);
    // Without updates the log holds only starts and completes, so its size shows whether a new run
    // has begun.
    options.onUpdate = nullptr;
    options.loopDelay = 0.5;
    auto t = VxTween::num(0, 1, 1, options);
    step(0.5, 2);  // first run ends
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "a.complete"}));
    double atEnd = t->scale;
    step(0.25);
    EXPECT_EQ(t->scale, atEnd);  // frozen while waiting
    // As with the start delay, reaching the end of the wait exactly is not enough, and the new run
    // begins with the step after it.
    step(0.25);                  // lands on the end of the delay
    EXPECT_EQ(log.size(), 2u);
    step(0.25);
    EXPECT_EQ(log.back(), "a.start");
    EXPECT_DOUBLE_EQ(t->scale, 0.25);
}

TEST_F(TweenLifecycle, ChangingTheLoopDelayMovesTheRemainingWait) {
    TweenOptions options;
    options.type = VxTweenType::LOOPING;
    options.loopDelay = 1;
    auto t = VxTween::num(0, 1, 1, options);
    step(1);    // first run ends; the second waits 1 s
    step(0.5);  // half of that wait is over
    // The half second already waited is not carried over. The time is set to 2 of the new 3
    // seconds, which leaves 1 second to go.
    t->set_loopDelay(3);
    EXPECT_EQ(t->_secondsSinceStart, 2);  // the progress (0) plus the added 2 s
    EXPECT_EQ(t->_delayToUse, 3);
    // This brings the time to 2.5 of 3 seconds. The following step reaches 3.25 and passes the
    // delay.
    step(0.5);
    EXPECT_FALSE(t->_running);
    step(0.75);
    EXPECT_TRUE(t->_running);
}

// Tweens are advanced in the order they were created, and those that reached their end are
// finished only after all have been advanced. An exception from the second one therefore leaves
// the first unfinished and still listed, and the third untouched.
TEST_F(TweenLifecycle, ErrorInACallbackLeavesTheStepAtOnce) {
    auto a = VxTween::num(0, 1, 0.5, logging("a"));
    TweenOptions failing;
    failing.onUpdate = [](VxTween&) { throw std::runtime_error("boom"); };
    VxTween::num(0, 1, 1, failing);
    auto c = VxTween::num(0, 1, 1, logging("c"));
    EXPECT_THROW(step(0.5), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"a.start"}));  // a reached its end but is not finished
    EXPECT_EQ(c->scale, 0);                                 // not advanced
    EXPECT_TRUE(listed(a));
}

// Each direction counts as a run of its own, so going there and back makes two executions and two
// completes.
TEST_F(TweenLifecycle, PingPongCompletesEveryRun) {
    auto t = VxTween::num(0, 1, 1, logging("a", VxTweenType::PINGPONG));
    std::vector<int> executions;
    for (int run = 0; run < 3; ++run) {
        step(0.5, 2);
        executions.push_back(t->executions);
    }
    EXPECT_EQ(executions, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.complete"), 3);
}

// A tween without a duration is never active, so it never reaches the end that would remove it.
// Its value also stays at the start and does not jump to 5.
TEST_F(TweenLifecycle, ZeroDurationNeverRunsAndStaysListedUntilASwitch) {
    auto t = VxTween::num(0, 5, 0, logging("a"));
    step(1, 3);
    EXPECT_FALSE(t->active);
    EXPECT_TRUE(listed(t));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(t->value, 0);
    // The manager listens to this signal, so sending it by hand clears the list without a real
    // change of state.
    VxG::signals->preStateSwitch.dispatch();
    EXPECT_TRUE(manager->_tweens.empty());
}

TEST_F(TweenLifecycle, NegativeDurationEndsInItsFirstStep) {
    // The raw progress is divided by the duration as it is; the end still lands on 1.
    double eased = 0, atStart = 0;
    TweenOptions options = logging("a");
    // Returns the progress unchanged while recording it, so the raw value of 0.5 / -2 = -0.25 can
    // be checked. onStart sees that same value, before the end replaces it with 1.
    options.ease = [&](double t) { return eased = t; };
    options.onStart = [&](VxTween& t) { atStart = t.scale; };
    auto t = VxTween::num(0, 5, -2, options);
    step(0.5);
    EXPECT_EQ(eased, -0.25);
    EXPECT_EQ(atStart, -0.25);
    EXPECT_EQ(t->value, 5);
    EXPECT_FALSE(listed(t));
}

TEST_F(TweenLifecycle, NegativeDelaysAreStoredAsTheirSize) {
    TweenOptions options;
    options.startDelay = -2;
    options.loopDelay = -0.5;
    auto t = VxTween::num(0, 1, 1, options);
    EXPECT_EQ(t->startDelay, 2);
    EXPECT_EQ(t->loopDelay, 0.5);
}

TEST_F(TweenLifecycle, TwoKindsAtOnceCompleteEveryStepAfterTheEnd) {
    auto t = VxTween::num(0, 1, 1, logging("a", VxTweenType::PERSIST | VxTweenType::LOOPING));
    step(1);
    step(1);
    step(1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.complete"), 3);
}

TEST_F(TweenLifecycle, PauseResumeAndRestartWhenActivated) {
    auto t = VxTween::num(0, 1, 1, {});
    step(0.25);
    // Time that passes while the tween is inactive is not counted, so the two quarter steps on
    // either side add up to 0.5.
    t->set_active(false);
    step(0.5);
    EXPECT_DOUBLE_EQ(t->scale, 0.25);
    t->set_active(true);
    step(0.25);
    EXPECT_DOUBLE_EQ(t->scale, 0.5);

    // A run that ends while inactive restarts on activation.
    TweenOptions looping;
    looping.type = VxTweenType::LOOPING;
    auto l = VxTween::num(0, 1, 1, looping);
    step(1);
    l->set_active(false);
    // A looping tween would normally begin again here. Being inactive, it only notes that a
    // restart is due, and activating it resets the time to 0.
    l->finish();
    EXPECT_TRUE(l->_waitingForRestart);
    l->set_active(true);
    EXPECT_FALSE(l->_waitingForRestart);
    EXPECT_EQ(l->_secondsSinceStart, 0);
}

TEST_F(TweenLifecycle, PercentReadsAndMovesTheRun) {
    TweenOptions options;
    options.type = VxTweenType::PERSIST;
    options.startDelay = 1;
    auto t = VxTween::num(0, 10, 2, options);
    // The percentage leaves out the start delay: 2 seconds less 1 of delay is half of the 2 second
    // run.
    step(2);
    EXPECT_DOUBLE_EQ(t->get_percent(), 0.5);
    // Moving the run puts the delay back in: 1 + 0.75 * 2 = 2.5 seconds.
    t->set_percent(0.75);
    EXPECT_DOUBLE_EQ(t->_secondsSinceStart, 2.5);
    step(0.5);
    EXPECT_TRUE(t->finished);
    EXPECT_DOUBLE_EQ(t->get_percent(), 1);  // PERSIST keeps its end time
}

TEST_F(TweenLifecycle, EaseIsAppliedAndTheLastStepLandsOnOne) {
    TweenOptions options;
    options.ease = VxEase::backOut;
    auto t = VxTween::num(0, 1, 1, options);
    step(0.5);
    EXPECT_DOUBLE_EQ(t->scale, VxEase::backOut(0.5));
    // The time is now 1.25, past the end. The scale must be exactly 1 and not the ease taken at
    // 1.25.
    step(0.75);
    EXPECT_EQ(t->scale, 1);
}

TEST_F(TweenLifecycle, DestroyTwiceIsSafe) {
    auto t = VxTween::num(0, 1, 1, logging("a"));
    // Destroying clears the callbacks but does not take the tween out of the manager, so the later
    // step still reaches it.
    t->destroy();
    t->destroy();
    EXPECT_FALSE(t->onStart);
    step(0.5);  // still listed; runs without callbacks
    EXPECT_TRUE(log.empty());
}

}  // namespace
