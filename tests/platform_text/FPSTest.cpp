/*
 * Feeds a frame counter in two ways: with explicit millisecond times, and through broadcast frame
 * events while a hand-driven clock is installed. The expected numbers follow one rule: the value
 * shown is the mean of the present count of frames in the last second and the count before it,
 * with halves rounded up. At a steady rate both counts agree, so the mean is the rate itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/display/Event.h"
#include "platform/display/Stage.h"
#include "platform/text/FPS.h"
#include "platform/time/Clock.h"

namespace platform {
namespace {

struct CounterCase {
    const char* what;
    double periodMs;
    int frames;
    int expected;
};

TEST(FPSCounter, CountsTheFramesOfTheLastSecondAsAWholeNumber) {
    // At 7 a second, frames i and i - 7 lie 1000 ms apart, so the expected 7 holds only if a frame
    // a full second old has dropped out of the count.
    const CounterCase cases[] = {
        {"60 a second", 1000.0 / 60, 200, 60},
        {"120 a second", 1000.0 / 120, 400, 120},
        {"144 a second", 1000.0 / 144, 500, 144},
        {"7 a second", 1000.0 / 7, 30, 7},
        {"one frame", 10, 1, 1},  // (1 + 0) / 2 rounds up
        {"two frames", 10, 2, 2},  // (2 + 1) / 2 rounds up
        {"three frames", 10, 3, 3},
        {"slower than one a second", 1500, 5, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FPS counter;
        for (int i = 0; i < c.frames; ++i) counter.countFrame(i * c.periodMs);
        EXPECT_EQ(counter.currentFPS(), c.expected);
        EXPECT_EQ(counter.text(), "FPS: " + std::to_string(c.expected));
    }
}

TEST(FPSCounter, AChangingRateShowsTheMeanOfThisAndThePreviousCount) {
    FPS counter;
    double now = 0;
    // The loop leaves `now` one period past the last counted frame, so the stall below really
    // spans about 1516.7 ms since that frame, and the whole window has emptied.
    for (int i = 0; i < 120; ++i, now += 1000.0 / 60) counter.countFrame(now);
    ASSERT_EQ(counter.currentFPS(), 60);
    // A stall of 1.5 s: this frame counts 1, the previous 60.
    now += 1500;
    counter.countFrame(now);
    EXPECT_EQ(counter.currentFPS(), 31);  // 30.5 rounds up
    EXPECT_EQ(counter.text(), "FPS: 31");
    counter.countFrame(now + 10);
    EXPECT_EQ(counter.currentFPS(), 2);  // (2 + 1) / 2
}

TEST(FPSCounter, CountsOnFrameEventsWithTheProcessClockAndTakesAColour) {
    auto clock = std::make_shared<ManualClock>();
    setClock(clock);
    auto counter = std::make_shared<FPS>(10, 3, 0xFFFFFF);
    EXPECT_EQ(counter->x(), 10);
    EXPECT_EQ(counter->y(), 3);
    EXPECT_FALSE(counter->selectable());
    EXPECT_FALSE(counter->mouseEnabled()) << "it never takes the pointer from what lies below";
    EXPECT_EQ(counter->text(), "FPS: 0");
    // 90 frames at 30 a second cover about three seconds, long enough for two successive counts to
    // be full.
    for (int i = 0; i < 90; ++i) {
        Stage::broadcast(Event::ENTER_FRAME);
        clock->advance(1000.0 / 30);
    }
    EXPECT_EQ(counter->currentFPS(), 30);

    counter->setTextColor(0xFF4B0082);
    // The top byte of 0xFF4B0082 is dropped: the field keeps a 24-bit colour.
    EXPECT_EQ(counter->textColor(), 0x4B0082u);
    EXPECT_EQ(counter->getTextFormat().color, 0x4B0082u);
    Stage::broadcast(Event::ENTER_FRAME);
    EXPECT_EQ(counter->getTextFormat().color, 0x4B0082u) << "kept when the text changes";
    // The clock is process-wide, so the manual one must not stay installed for later tests.
    setClock(nullptr);
}

}  // namespace
}  // namespace platform
