#include <gtest/gtest.h>

#include "engine/camera/VxObject.h"
#include "engine/core/VxG.h"
#include "engine/effects/VxFlicker.h"
#include "engine/timer/VxTimer.h"
#include "engine/timer/VxTimerManager.h"

namespace vx {
namespace {

class FlickerTest : public testing::Test {
protected:
    void SetUp() override {
        VxG::resetForTests();
        VxFlicker::resetStatics();
        timers = std::make_shared<VxTimerManager>();
        VxTimer::globalManager = timers;
    }
    void TearDown() override {
        VxFlicker::resetStatics();
        VxTimer::globalManager = nullptr;
    }

    std::shared_ptr<VxTimerManager> timers;
};

TEST_F(FlickerTest, TogglesForTheDurationAndEndsAsAsked) {
    struct Case {
        double duration, interval;
        bool endVisibility;
        int ticks;
    };
    // 1 / 0.04 = 25 ticks; 1.1 / 0.15 = 7 ticks.
    const Case cases[] = {{1, 0.04, true, 25}, {1.1, 0.15, false, 7}, {0.5, 0.25, false, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duration);
        auto obj = std::make_shared<VxObject>();
        int progress = 0, completed = 0;
        VxFlicker::flicker(
            obj, c.duration, c.interval, c.endVisibility, true, [&](VxFlicker&) { ++completed; },
            [&](VxFlicker&) { ++progress; });
        EXPECT_TRUE(VxFlicker::isFlickering(obj));
        timers->update(c.interval / 2);
        EXPECT_TRUE(obj->visible) << "no toggle before the first interval";
        timers->update(c.interval / 2);
        EXPECT_FALSE(obj->visible);
        for (int i = 0; i < 1000 && VxFlicker::isFlickering(obj); ++i) timers->update(c.interval);
        EXPECT_FALSE(VxFlicker::isFlickering(obj));
        EXPECT_EQ(progress, c.ticks);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(obj->visible, c.endVisibility);
    }
}

TEST_F(FlickerTest, AStepSpanningSeveralIntervalsTogglesOnce) {
    auto obj = std::make_shared<VxObject>();
    int progress = 0;
    VxFlicker::flicker(obj, 1, 0.1, true, true, nullptr, [&](VxFlicker&) { ++progress; });
    timers->update(0.35);
    EXPECT_EQ(progress, 1);
    EXPECT_FALSE(obj->visible);

    // A step past the last interval toggles once and completes there.
    int completed = 0;
    VxFlicker::flicker(obj, 0.5, 0.25, true, true, [&](VxFlicker&) { ++completed; });
    timers->update(1);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(obj->visible);
    EXPECT_FALSE(VxFlicker::isFlickering(obj));
}

TEST_F(FlickerTest, RestartRulesAndEndlessFlicker) {
    auto obj = std::make_shared<VxObject>();
    auto first = VxFlicker::flicker(obj, 0, 0.1, false);
    timers->update(0.1);
    ASSERT_FALSE(obj->visible);

    // Without force restart the running flicker comes back untouched.
    EXPECT_EQ(VxFlicker::flicker(obj, 5, 1, true, false), first);
    EXPECT_DOUBLE_EQ(first->interval, 0.1);
    EXPECT_FALSE(obj->visible);

    // Duration 0 runs until stopped.
    for (int i = 0; i < 199; ++i) timers->update(0.1);
    EXPECT_TRUE(VxFlicker::isFlickering(obj));

    // Force restart makes the object visible before the new flicker starts.
    timers->update(0.1);
    ASSERT_FALSE(obj->visible);
    auto second = VxFlicker::flicker(obj, 1, 0.5);
    EXPECT_TRUE(obj->visible);
    EXPECT_DOUBLE_EQ(second->interval, 0.5);

    // stopFlickering leaves it visible whatever endVisibility says.
    VxFlicker::flicker(obj, 0, 0.1, false);
    timers->update(0.1);
    ASSERT_FALSE(obj->visible);
    VxFlicker::stopFlickering(obj);
    EXPECT_TRUE(obj->visible);
    EXPECT_FALSE(VxFlicker::isFlickering(obj));
    VxFlicker::stopFlickering(obj);  // not flickering: nothing happens
}

TEST_F(FlickerTest, ZeroIntervalUsesTheFrameTime) {
    VxG::elapsed = 0.25;
    auto obj = std::make_shared<VxObject>();
    auto f = VxFlicker::flicker(obj, 1, 0);
    EXPECT_DOUBLE_EQ(f->interval, 0.25);
    EXPECT_EQ(f->timer->loops, 4);

    // Before the first frame there is no frame time: an endless flicker, one toggle per step.
    VxG::elapsed = 0;
    auto still = std::make_shared<VxObject>();
    auto g = VxFlicker::flicker(still, 1, 0);
    EXPECT_EQ(g->timer->loops, 0);
    timers->update(0.01);
    EXPECT_FALSE(still->visible);
    timers->update(0.01);
    EXPECT_TRUE(still->visible);
}

TEST_F(FlickerTest, CallbacksMayRestartTheFlickerOfTheSameObject) {
    auto obj = std::make_shared<VxObject>();
    int restarts = 0;
    std::function<void(VxFlicker&)> again = [&](VxFlicker&) {
        if (restarts++ < 2) VxFlicker::flicker(obj, 0.2, 0.1, false, true, again);
    };
    VxFlicker::flicker(obj, 0.2, 0.1, true, true, again);
    for (int i = 0; i < 20; ++i) timers->update(0.1);
    EXPECT_EQ(restarts, 3);
    EXPECT_FALSE(VxFlicker::isFlickering(obj));
    EXPECT_FALSE(obj->visible);  // the last flicker ended hidden

    // A progress callback that stops the flicker ends it there.
    VxFlicker::flicker(obj, 1, 0.1, false, true, nullptr, [&](VxFlicker&) { VxFlicker::stopFlickering(obj); });
    timers->update(0.1);
    EXPECT_FALSE(VxFlicker::isFlickering(obj));
    EXPECT_TRUE(obj->visible);
    timers->update(0.1);
    EXPECT_TRUE(obj->visible);
}

TEST_F(FlickerTest, RegistryDoesNotKeepObjectsThatAreGone) {
    auto obj = std::make_shared<VxObject>();
    VxFlicker::flicker(obj, 0, 0.1);
    timers->clear();  // a screen switch drops the timer; the binding stays
    EXPECT_TRUE(VxFlicker::isFlickering(obj));
    std::weak_ptr<VxObject> watch = obj;
    obj.reset();
    EXPECT_TRUE(watch.expired()) << "the registry must not own the object";

    // A new object (possibly at the same address) is not taken for flickering.
    auto fresh = std::make_shared<VxObject>();
    EXPECT_FALSE(VxFlicker::isFlickering(fresh));
    auto f = VxFlicker::flicker(fresh, 1, 0.1, true, false);
    EXPECT_DOUBLE_EQ(f->duration, 1);

    // An object that goes away while its timer runs is released at the next tick.
    fresh.reset();
    timers->update(0.1);
    EXPECT_TRUE(f->object.expired());
    EXPECT_EQ(f->timer, nullptr);
}

}  // namespace
}  // namespace vx
