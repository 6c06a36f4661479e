/*
 * Drives one animation with chosen time steps and checks which position it reaches and which
 * callbacks it sends. The fixture builds a sprite of five frames, and start adds and plays an
 * animation named "a" on it, then empties the records so that a test sees only what happens
 * afterwards. Time builds up in the animation's own timer, so the result of an update depends on
 * the remainder left by the ones before it.
 */
#include "FakeSprite.h"

using namespace vx;

namespace {

class TimingTest : public AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        makeSprite({"f0", "f1", "f2", "f3", "f4"});
    }
    VxAnimation::Ptr start(const std::vector<int>& frames, double rate, bool looped, bool reversed = false) {
        controller->add("a", frames, rate, looped);
        // Playing already sends callbacks, so the records are cleared after it, not before.
        controller->play("a", false, reversed);
        frameCalls.clear();
        finishes.clear();
        return controller->get_curAnim();
    }
};

}  // namespace

TEST_F(TimingTest, FrameRateAdvancesOnlyPastAWholeDelay) {
    auto a = start({0, 1, 2, 3}, 10, true);
    // The delay is 0.1: 0.25 makes two steps and leaves 0.05. Adding 0.049 gives 0.099, not
    // enough; 0.002 more gives 0.101 and the next step.
    a->update(0.25);
    EXPECT_EQ(a->get_curFrame(), 2);
    EXPECT_EQ(frameCalls.size(), 2u);
    EXPECT_EQ(sprite->frame, sprite->frames->getByIndex(2));
    a->update(0.049);
    EXPECT_EQ(a->get_curFrame(), 2);
    a->update(0.002);
    EXPECT_EQ(a->get_curFrame(), 3);

    auto b = start({0, 1, 2}, 4, true);
    // The delay is 1 / 4 = 0.25, which a double holds exactly. Reaching the delay is not enough,
    // it must be passed.
    b->update(0.25);
    EXPECT_EQ(b->get_curFrame(), 0);
    EXPECT_TRUE(frameCalls.empty());
}

TEST_F(TimingTest, LoopsAndEnds) {
    struct Case {
        bool looped, reversed;
        int updates;
        std::vector<int> positions;
        int finishCount;
    };
    // Reversed cases start at position 2. Without looping the end shows up as the last position
    // reported a second time, and updates after that report nothing.
    const Case cases[] = {
        {false, false, 5, {1, 2, 2}, 1},
        {false, true, 5, {1, 0, 0}, 1},
        {true, false, 4, {1, 2, 0, 1}, 0},
        {true, true, 4, {1, 0, 2, 1}, 0},
    };
    for (const auto& c : cases) {
        auto a = start({0, 1, 2}, 10, c.looped, c.reversed);
        // A step just over the delay of 0.1 moves one position per update; the extra 0.001 is too
        // small to add up to another step.
        for (int i = 0; i < c.updates; ++i) a->update(0.101);
        EXPECT_EQ(positions(), c.positions) << c.looped << c.reversed;
        EXPECT_EQ(int(finishes.size()), c.finishCount) << c.looped << c.reversed;
        EXPECT_EQ(a->finished, c.finishCount > 0);
    }
}

TEST_F(TimingTest, ZeroFrameRateFinishesAtOnceAndReportsTwice) {
    controller->add("still", std::vector<int>{0, 1}, 0, true);
    controller->play("still");
    auto a = controller->get_curAnim();
    EXPECT_TRUE(a->finished);
    // A single play sends both reports, and the looped flag does not keep the animation running.
    EXPECT_EQ(finishes, (std::vector<std::string>{"still", "still"}));
    a->update(10);
    EXPECT_EQ(a->get_curFrame(), 0);
    // Writing the position of a finished animation reports the end once more.
    a->set_curFrame(1);
    EXPECT_EQ(finishes.size(), 3u);
}

TEST_F(TimingTest, PlayStartsRestartsOrContinues) {
    auto a = start({0, 1, 2, 3, 4}, 10, true);
    a->update(0.15);
    a->play();
    EXPECT_EQ(a->get_curFrame(), 1);
    a->update(0.06);
    EXPECT_EQ(a->get_curFrame(), 2);  // the timer kept its remainder

    a->play(false, false, 99);
    EXPECT_EQ(a->get_curFrame(), 2);  // running: continues
    a->play(true, false, 99);
    // A start position past the end is limited to the last one, 4.
    EXPECT_EQ(a->get_curFrame(), 4);
    a->play(false, true, 1);  // other direction: restarts
    // In reverse the start position counts from the end: 5 - 1 - 1 = 3.
    EXPECT_EQ(a->get_curFrame(), 3);
    EXPECT_TRUE(a->reversed);
    a->play(true, false, -1);
    // For -1 the test asks only that the position lies inside the list.
    EXPECT_GE(a->get_curFrame(), 0);
    EXPECT_LE(a->get_curFrame(), 4);
}

TEST_F(TimingTest, StopResetFinishAndReverse) {
    auto a = start({0, 1, 2, 3}, 10, true);
    a->update(0.15);
    a->stop();
    EXPECT_TRUE(a->finished && a->paused);
    EXPECT_EQ(a->get_curFrame(), 1);
    a->reset();
    EXPECT_EQ(a->get_curFrame(), 0);
    a->finish();
    EXPECT_EQ(a->get_curFrame(), 3);
    // Stop, reset and finish together report the end twice, not three times.
    EXPECT_EQ(finishes.size(), 2u);

    a->reverse();  // finished: plays again in the new direction
    EXPECT_TRUE(a->reversed);
    EXPECT_FALSE(a->finished);
    EXPECT_EQ(a->get_curFrame(), 3);
    a->update(0.11);
    EXPECT_EQ(a->get_curFrame(), 2);
    a->reverse();  // running: turns at its position
    a->update(0.11);
    EXPECT_EQ(a->get_curFrame(), 3);
}

TEST_F(TimingTest, PositionsOutsideTheListShowFrameZero) {
    auto a = start({3, 4}, 10, true);
    a->set_curFrame(5);
    // Position 5 has no entry in {3, 4}, so the index falls back to 0, not to the first entry 3.
    EXPECT_EQ(a->get_curIndex(), 0);
    a->update(0.11);
    // The position counts on from 5 to 6 although the animation loops.
    EXPECT_EQ(a->get_curFrame(), 6);
    // Non-finite time does not spin the loop.
    a->update(std::numeric_limits<double>::infinity());
    EXPECT_EQ(a->get_curFrame(), 6);
}
