/*
 * Tests the order of work inside a frame, the pacing between frames, and the way timers and worker
 * results reach the main thread. The backend, the renderer and the stage listener append to one
 * shared trace, which shows the order of the phases. A manual clock moves only when it is set,
 * advanced or slept on, so most times can be compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app/FrameLoop.h"
#include "platform/app/FramePacer.h"
#include "platform/app/Worker.h"
#include "platform/display/Stage.h"
#include "platform/time/Clock.h"

using namespace platform;

namespace {

using Trace = std::vector<std::string>;

// Keeps a reference, so the trace must outlive the backend.
class TraceBackend : public LoopBackend {
public:
    explicit TraceBackend(Trace& trace) : trace_(trace) {}
    void pumpEvents() override { trace_.push_back("events"); }
    void present() override { trace_.push_back("present"); }

private:
    Trace& trace_;
};

class TraceRenderer : public Renderer {
public:
    explicit TraceRenderer(Trace& trace) : trace_(trace) {}
    void render(Stage&) override { trace_.push_back("render"); }

private:
    Trace& trace_;
};

// A stage with a listener on "enterFrame", a manual process clock and a loop over them.
class AppFrameLoop : public ::testing::Test {
protected:
    void SetUp() override {
        // The loop reads the process clock, so it must be replaced before a test runs a frame and
        // set back afterwards.
        setClock(clock_);
        stage_->setFrameRate(100);
        stage_->addEventListener(Event::ENTER_FRAME, [this](Event&) { trace_.push_back("enterFrame"); });
        loop_.setRenderer(std::make_shared<TraceRenderer>(trace_));
    }
    void TearDown() override { setClock(nullptr); }

    // Members are built in this order: stage_ has to exist before loop_, and trace_ before
    // backend_, because the later ones are given the earlier ones.
    Trace trace_;
    std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
    std::shared_ptr<Stage> stage_ = std::make_shared<Stage>(64, 32);
    FrameLoop loop_{stage_};
    TraceBackend backend_{trace_};
};

}  // namespace

TEST_F(AppFrameLoop, OneIterationRunsEventsUpdateThenTheFrame) {
    loop_.setTimeout([this] { trace_.push_back("timer"); }, 0);
    loop_.queue().post([this] { trace_.push_back("posted"); });
    EXPECT_TRUE(loop_.iterate(backend_));
    // Timers run before posted work, and both before enterFrame, so a frame already sees what they
    // changed.
    EXPECT_EQ(trace_, (Trace{"events", "timer", "posted", "enterFrame", "render", "present"}));
    EXPECT_EQ(loop_.frameCount(), 1u);
}

TEST_F(AppFrameLoop, PacedLoopSleepsUntilTheNextFrameAtTheStageRate) {
    loop_.iterate(backend_);  // frame at 0 ms
    trace_.clear();
    EXPECT_FALSE(loop_.iterate(backend_));  // not due: sleeps the rest of the 10 ms period
    EXPECT_EQ(trace_, Trace{"events"});
    EXPECT_DOUBLE_EQ(clock_->monotonicMs(), 10);
    EXPECT_TRUE(loop_.iterate(backend_));

    stage_->setFrameRate(10);  // the rate is read on every iteration
    // The last frame was at 10 ms and the period is now 1000 / 10 = 100 ms, so the sleep ends at
    // 110 ms.
    EXPECT_FALSE(loop_.iterate(backend_));
    EXPECT_DOUBLE_EQ(clock_->monotonicMs(), 110);
    EXPECT_TRUE(loop_.iterate(backend_));
    EXPECT_EQ(loop_.frameCount(), 3u);
}

TEST_F(AppFrameLoop, SleepEndsEarlyForADueTimer) {
    loop_.iterate(backend_);
    bool fired = false;
    loop_.setTimeout([&] { fired = true; }, 4);
    // The next frame is due at 10 ms, but the timer at 4 ms cuts the sleep short. This iteration's
    // update phase is already over, so the timer has to wait for the next one.
    EXPECT_FALSE(loop_.iterate(backend_));
    EXPECT_DOUBLE_EQ(clock_->monotonicMs(), 4);
    EXPECT_FALSE(fired);
    EXPECT_FALSE(loop_.iterate(backend_));  // the update phase of this iteration fires it
    EXPECT_TRUE(fired);
}

TEST_F(AppFrameLoop, UnpacedIterationAlwaysDrawsAndRunsTheHookBeforePresent) {
    loop_.iterateFrame(backend_, [this] { trace_.push_back("hook"); });
    loop_.iterateFrame(backend_);
    EXPECT_EQ(trace_, (Trace{"events", "enterFrame", "render", "hook", "present", "events", "enterFrame", "render",
                             "present"}));
    // iterateFrame neither waits for a frame to be due nor sleeps: two frames are drawn while the
    // clock stays at 0.
    EXPECT_DOUBLE_EQ(clock_->monotonicMs(), 0);
}

TEST_F(AppFrameLoop, TimersRunInDueOrderOnlyOnceDue) {
    Trace fired;
    auto note = [&](const char* name) {
        // The time is added to the name when the timer fires, with the six decimals of
        // std::to_string.
        return [&fired, this, name] { fired.push_back(name + ("@" + std::to_string(clock_->monotonicMs()))); };
    };
    loop_.setTimeout(note("b"), 20);
    const auto cleared = loop_.setTimeout(note("never"), 5);
    loop_.setTimeout(note("a"), 5);
    loop_.setTimeout(note("late"), -3);  // counts as now
    EXPECT_TRUE(loop_.timers().clearTimeout(cleared));
    EXPECT_FALSE(loop_.timers().clearTimeout(cleared));
    // Each time just before a due time must fire nothing: 4.5 is too early for "a" at 5, and 19.5
    // for "b" at 20. The cleared timer, also due at 5, must not appear.
    for (double t : {0.0, 4.5, 5.0, 19.5, 20.0}) {
        clock_->set(t);
        loop_.iterateFrame(backend_);
    }
    EXPECT_EQ(fired, (Trace{"late@0.000000", "a@5.000000", "b@20.000000"}));
    EXPECT_EQ(loop_.timers().pending(), 0u);
}

TEST_F(AppFrameLoop, WorkerResultsReachTheMainThreadInTheUpdatePhase) {
    Trace results;
    {
        Worker worker(loop_.queue());
        for (int i = 0; i < 3; ++i)
            worker.run([i, &results] { return [i, &results] { results.push_back("job" + std::to_string(i)); }; });
        // The exception is not lost on the worker's thread: it is carried through the queue and
        // thrown out of iterateFrame below.
        worker.run([]() -> std::function<void()> { throw std::runtime_error("load failed"); });
        worker.run([] { return std::function<void()>(); });  // nothing to report
        // Wait for the worker through the queue itself: a last job posts a marker.
        std::mutex m;
        std::condition_variable cv;
        bool done = false;
        worker.run([&] {
            {
                std::lock_guard lock(m);
                done = true;
            }
            cv.notify_one();
            return std::function<void()>();
        });
        std::unique_lock lock(m);
        // The predicate covers the case where the marker job finished before this wait began.
        cv.wait(lock, [&] { return done; });
    }
    EXPECT_TRUE(results.empty());  // nothing runs off the main thread's loop
    EXPECT_THROW(loop_.iterateFrame(backend_), std::runtime_error);
    // The three results were queued before the failure, so they are delivered in order before the
    // exception leaves the loop.
    EXPECT_EQ(results, (Trace{"job0", "job1", "job2"}));
}

namespace {
// Sleeps that wake up late, as real ones do.
class LateWakingClock : public ManualClock {
public:
    void sleepMs(double ms) override { advance(ms + 0.7); }
};
}  // namespace

TEST(AppFramePacing, LateWakeUpsDoNotLowerTheFrameRate) {
    auto clock = std::make_shared<LateWakingClock>();
    setClock(clock);
    Trace trace;
    TraceBackend backend(trace);
    auto stage = std::make_shared<Stage>(8, 8);
    stage->setFrameRate(120);
    FrameLoop loop(stage);
    while (clock->monotonicMs() < 1000) loop.iterate(backend);
    setClock(nullptr);
    // At 120 per second a period is 8.33 ms. If each period were counted from the late wake-up, it
    // would grow to 9.03 ms and one second would hold only about 111 frames.
    EXPECT_GE(loop.frameCount(), 120u);
    EXPECT_LE(loop.frameCount(), 121u);
}

TEST(AppFramePacing, AStallRestartsTheScheduleInsteadOfBursting) {
    FramePacer pacer;
    EXPECT_TRUE(pacer.take(0, 100));
    EXPECT_FALSE(pacer.take(9.9, 100));
    EXPECT_NEAR(pacer.untilNext(9.9, 100), 0.1, 1e-9);
    // The frame comes 0.4 ms late, but the next slot stays at 20 and does not move to 20.4.
    EXPECT_TRUE(pacer.take(10.4, 100));   // slot 10: a late frame keeps the grid
    EXPECT_TRUE(pacer.take(20, 100));
    // The slots from 30 to 70 are dropped, not made up. On the old grid the next slot would be 80
    // and the call at 84 would succeed; on the new one it is 85.
    EXPECT_TRUE(pacer.take(75, 100));     // stalled: this frame opens a new grid at 75
    EXPECT_FALSE(pacer.take(84, 100));
    EXPECT_TRUE(pacer.take(85, 100));
    for (double bad : {0.0, -5.0, std::nan("")})  // treated as 60 per second
        EXPECT_DOUBLE_EQ(FramePacer::periodMs(bad), 1000.0 / 60);
}
