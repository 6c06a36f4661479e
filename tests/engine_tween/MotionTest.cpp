/*
 * Checks the tweens that move a point along lines, circles, curves and paths of several points.
 * Each test creates a motion through a VxTween factory, advances it with the fixture's step(), and
 * reads the position from the motion's own x and y. That is why many tests pass no object at all.
 * Where a speed is given in place of a duration, the expected run time is the length divided by
 * the speed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "TweenFixture.h"
#include "engine/tween/CircularMotion.h"
#include "engine/tween/CubicMotion.h"
#include "engine/tween/LinearMotion.h"
#include "engine/tween/LinearPath.h"
#include "engine/tween/QuadCurve.h"
#include "engine/tween/QuadMotion.h"
#include "engine/tween/QuadPath.h"

using namespace vx;
using platform::Dynamic;
using vxtest::errorOf;
using vxtest::TweenTest;

namespace {

using MotionTween = TweenTest;

// Each point comes from VxPoint::get, which draws on a pool. A path given this list returns its
// points to the pool when it is destroyed, so a test must not go on using them after that.
std::vector<VxPoint::Ptr> points(std::initializer_list<std::pair<double, double>> xy) {
    std::vector<VxPoint::Ptr> list;
    for (auto [x, y] : xy) list.push_back(VxPoint::get(x, y));
    return list;
}

// The final false makes the 10 a speed. The line from (0, 0) to (30, 40) is 50 long, which gives 5
// seconds.
TEST_F(MotionTween, LinearMotionBySpeedAndItsObjectOneStepBehind) {
    auto object = std::make_shared<VxObject>();
    auto m = VxTween::linearMotion(object, 0, 0, 30, 40, 10, false);
    EXPECT_EQ(m->get_distance(), 50);
    EXPECT_EQ(m->duration, 5);
    EXPECT_TRUE(object->immovable);

    step(2.5);
    EXPECT_EQ(object->x, 0);  // placed where the previous step left it
    EXPECT_EQ(m->x, 15);
    step(2.5);
    EXPECT_EQ(object->x, 30);  // the finishing step lands on the end
    EXPECT_EQ(object->y, 40);
    EXPECT_FALSE(object->immovable);  // given back at the end
}

// The motion sets the flag for the length of its run and must restore the earlier value, whether
// it ends or is cancelled. Simply clearing the flag would pass the two cases that begin with false
// and fail the two that begin with true.
TEST_F(MotionTween, TheObjectGetsItsOwnImmovableFlagBackAtTheEnd) {
    struct Case {
        bool immovableBefore, cancelled;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        auto object = std::make_shared<VxObject>();
        object->immovable = c.immovableBefore;
        auto m = VxTween::linearMotion(object, 0, 0, 10, 0, 1);
        step(0.5);
        EXPECT_TRUE(object->immovable);
        if (c.cancelled)
            m->cancel();
        else
            step(0.5);
        // The label is two digits: "10" means immovable before and not cancelled.
        EXPECT_EQ(object->immovable, c.immovableBefore) << c.immovableBefore << c.cancelled;
    }
}

// A length of -1 in _distance means that it has not been measured yet. The field is read directly
// because calling get_distance() would trigger the measuring.
TEST_F(MotionTween, LengthIsMeasuredOnlyWhenASpeedAsksForIt) {
    struct Case {
        bool useDuration;
        double durationOrSpeed, duration, cachedLength;
    };
    const Case lines[] = {{true, 2, 2, -1}, {false, 10, 5, 50}};
    for (const auto& c : lines) {
        auto m = VxTween::linearMotion(nullptr, 0, 0, 30, 40, c.durationOrSpeed, c.useDuration);
        EXPECT_EQ(m->duration, c.duration);
        EXPECT_EQ(m->_distance, c.cachedLength) << c.useDuration;
    }
    // The control point lies halfway, so the curve is a straight line of length 10, and a speed of
    // 5 gives 2 seconds.
    const Case curves[] = {{true, 2, 2, -1}, {false, 5, 2, 10}};
    for (const auto& c : curves) {
        auto m = VxTween::quadMotion(nullptr, 0, 0, 5, 0, 10, 0, c.durationOrSpeed, c.useDuration);
        EXPECT_EQ(m->duration, c.duration);
        EXPECT_EQ(m->_distance, c.cachedLength) << c.useDuration;
    }
    // Unmeasured, a curve's length is taken from where the motion stands when first asked.
    auto late = VxTween::quadMotion(nullptr, 0, 0, 5, 0, 10, 0, 2);
    // Half of the 2 second run puts the motion at x = 5, so the length found is the remaining 5
    // and not the full 10. An earlier call to get_distance() would change this result.
    step(1);
    EXPECT_DOUBLE_EQ(late->get_distance(), 5);
}

// Matching goes by the identity of the object: a second, freshly made VxObject does not match.
// Leaving out the field name matches on the object alone.
TEST_F(MotionTween, MotionsMatchTheirObjectAndPositionFields) {
    auto object = std::make_shared<VxObject>();
    auto m = VxTween::linearMotion(object, 0, 0, 1, 1, 1);
    EXPECT_TRUE(m->isTweenOf(Dynamic(object), "x"));
    EXPECT_TRUE(m->isTweenOf(Dynamic(object), "y"));
    EXPECT_TRUE(m->isTweenOf(Dynamic(object)));
    EXPECT_FALSE(m->isTweenOf(Dynamic(object), "angle"));
    EXPECT_FALSE(m->isTweenOf(Dynamic(std::make_shared<VxObject>()), "x"));
}

TEST_F(MotionTween, CircularMotionStartsAboveTheCentreAndTurnsClockwise) {
    // The circle has radius 10, so it is 20 pi around, and at a speed of 2 pi one turn takes 10
    // seconds.
    auto c = VxTween::circularMotion(nullptr, 100, 100, 10, 90, true, 2 * std::numbers::pi, false);
    EXPECT_DOUBLE_EQ(c->duration, 10);
    // A step of zero length computes the position without using up any time, so the starting point
    // can be read.
    c->update(0);
    EXPECT_NEAR(c->x, 100, 1e-9);
    EXPECT_NEAR(c->y, 90, 1e-9);
    // This is a twentieth of a turn, or 18 degrees. With y growing downwards, moving right from
    // the top means clockwise.
    step(0.5);
    EXPECT_GT(c->x, 100);
    step(9.5);
    EXPECT_NEAR(c->x, 100, 1e-9);  // a full turn
    EXPECT_NEAR(c->y, 90, 1e-9);
}

// The control points lie on the line y = x / 2, so every point of the curve does too. The fifth
// step finishes the run and is checked apart, for an exact landing on the end.
TEST_F(MotionTween, CubicMotionWithControlsOnTheLineStaysOnIt) {
    auto m = VxTween::cubicMotion(nullptr, 0, 0, 10, 5, 20, 10, 30, 15, 1);
    for (int i = 0; i < 4; ++i) {
        step(0.2);
        EXPECT_NEAR(m->y, m->x / 2, 1e-9);
    }
    step(0.2);
    EXPECT_EQ(m->x, 30);
}

// At the midpoint a quadratic curve weighs its points by 1/4, 1/2 and 1/4. For y that gives 0.5 *
// 100 = 50, so the curve passes below its control point.
TEST_F(MotionTween, QuadMotionFollowsTheCurve) {
    auto m = VxTween::quadMotion(nullptr, 0, 0, 50, 100, 100, 0, 1);
    step(0.5);
    EXPECT_DOUBLE_EQ(m->x, 50);
    EXPECT_DOUBLE_EQ(m->y, 50);
}

TEST_F(MotionTween, QuadCurveLength) {
    struct Case {
        double x0, y0, x1, y1, x2, y2, length;
    };
    // In the fourth case x = 40t - 30t^2, which turns back at t = 2/3 after reaching 13.33. The
    // way back adds 3.33, and the total is 16.667.
    const Case cases[] = {
        {0, 0, 5, 0, 10, 0, 10},      // control halfway: a straight line
        {0, 0, 0, 0, 0, 0, 0},        // a single point
        {0, 0, 2, 0, 10, 0, 10},      // straight, uneven speed
        {0, 0, 20, 0, 10, 0, 16.667}, // out to 13.33 and back to 10
        {0, 0, 50, 100, 100, 0, 147.894},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(quadCurveLength(c.x0, c.y0, c.x1, c.y1, c.x2, c.y2), c.length, 0.01) << c.length;
    auto m = VxTween::quadMotion(nullptr, 0, 0, 5, 0, 10, 0, 5, false);
    EXPECT_DOUBLE_EQ(m->duration, 2);
}

TEST_F(MotionTween, LinearPathAtConstantSpeedBothWays) {
    auto object = std::make_shared<VxObject>();
    // Both legs are 10 long. _pointT holds the share of the whole length reached at each point,
    // hence 0, 0.5 and 1.
    auto p = VxTween::linearPath(object, points({{0, 0}, {10, 0}, {10, 10}}), 1);
    EXPECT_EQ(p->distance, 20);
    EXPECT_EQ(p->_pointT, (std::vector<double>{0, 0.5, 1}));
    auto grown = VxTween::linearPath(nullptr, points({{0, 0}, {10, 0}}), 1);
    grown->addPoint(10, 30);  // not part of the run until the table is rebuilt
    EXPECT_EQ(grown->_pointT, (std::vector<double>{0, 1}));
    // The new leg is 30 long, so the old end point now stands at 10 of 40, or 0.25.
    grown->updatePath();
    EXPECT_EQ(grown->_pointT, (std::vector<double>{0, 0.25, 1}));
    // Three quarters of 20 is 15: the first leg uses 10 and leaves 5 to go up the second.
    step(0.75);
    EXPECT_EQ(p->x, 10);
    EXPECT_EQ(p->y, 5);
    EXPECT_EQ(object->y, 5);  // a path places its object every step

    TweenOptions backward;
    backward.type = VxTweenType::BACKWARD;
    auto b = VxTween::linearPath(nullptr, points({{0, 0}, {10, 0}, {10, 10}}), 1, true, backward);
    step(0.75);  // scale 0.25
    EXPECT_EQ(b->x, 5);
    EXPECT_EQ(b->y, 0);
}

// Four points satisfy the minimum of three but not the odd count: after the first point, each
// curve needs a control and an end.
TEST_F(MotionTween, PathPointsAndErrors) {
    EXPECT_EQ(errorOf([] { VxTween::linearPath(nullptr, points({{0, 0}}), 1); }),
              "A LinearPath must have at least 2 points to operate.");
    EXPECT_EQ(errorOf([] { VxTween::quadPath(nullptr, points({{0, 0}, {1, 1}, {2, 2}, {3, 3}}), 1); }),
              "A QuadPath must have at least 3 points to operate and number of points must be a odd.");
    // A path that is refused must not remain in the manager, where later steps would update it.
    EXPECT_TRUE(manager->_tweens.empty());

    LinearPath empty;
    EXPECT_EQ(errorOf([&] { empty.getPoint(0); }), "No points have been added to the path yet.");
    auto p = VxTween::linearPath(nullptr, points({{1, 1}, {2, 2}, {3, 3}}), 1);
    // An index past the end wraps round, so 3 gives point 0 of three. A negative index does not
    // wrap and gives null.
    EXPECT_EQ(p->getPoint(3), p->points[0]);
    EXPECT_EQ(p->getPoint(-1), nullptr);
}

// Neighbouring curves share a point, so five points make (5 - 1) / 2 = 2 curves. _curveT holds the
// share of the length at each joint, here 10 of 40.
TEST_F(MotionTween, QuadPathCurveTable) {
    auto three = VxTween::quadPath(nullptr, points({{0, 0}, {50, 100}, {100, 0}}), 1);
    EXPECT_EQ(three->_numSegs, 1);
    EXPECT_EQ(three->_curveT, (std::vector<double>{0, 1}));
    auto longer = VxTween::quadPath(nullptr, points({{0, 0}, {5, 0}, {10, 0}}), 1);
    // Both points are added before the rebuild, because one alone would leave an even count of
    // four.
    longer->addPoint(10, 15).addPoint(10, 30);  // rebuilt, not appended to
    longer->updatePath();
    EXPECT_EQ(longer->_numSegs, 2);
    EXPECT_EQ(longer->_curveT, (std::vector<double>{0, 0.25, 1}));
    auto five = VxTween::quadPath(nullptr, points({{0, 0}, {5, 0}, {10, 0}, {10, 15}, {10, 30}}), 1);
    EXPECT_EQ(five->_numSegs, 2);
    EXPECT_EQ(five->_curveT.back(), 1);
    EXPECT_DOUBLE_EQ(five->_curveT[1], 0.25);
    // The second curve covers 0.25 to 1, and its middle is 0.25 + 0.75 / 2 = 0.625.
    step(0.625);  // halfway along the second curve
    EXPECT_DOUBLE_EQ(five->x, 10);
    EXPECT_DOUBLE_EQ(five->y, 15);
}

TEST_F(MotionTween, ZeroLengthPiecesAndZeroSpeedStaySafe) {
    // The first piece has no length, so a division by it would give NaN. The run must pass over it
    // and spend all its time on the second piece, reaching x = 10 halfway.
    auto p = VxTween::linearPath(nullptr, points({{5, 5}, {5, 5}, {15, 5}}), 1);
    step(0.5);
    EXPECT_EQ(p->x, 10);
    auto still = VxTween::linearPath(nullptr, points({{5, 5}, {5, 5}}), 10, false);
    EXPECT_EQ(still->duration, 0);  // nothing to travel: never runs
    // At speed 0 there is no finite run time for a length of 10, so the motion must come back
    // inactive.
    auto stopped = VxTween::linearMotion(nullptr, 0, 0, 10, 0, 0, false);
    EXPECT_FALSE(stopped->active);
    step(1);
    EXPECT_TRUE(std::isfinite(still->x));
}

TEST_F(MotionTween, DestroyReturnsPathPointsOnceEvenWhenCalledTwice) {
    auto p = VxTween::linearPath(nullptr, points({{0, 0}, {10, 0}}), 1);
    step(0.5);
    auto first = p->points[0];
    p->destroy();
    EXPECT_TRUE(first->_inPool);
    auto reused = VxPoint::get(7, 7);  // may be the point just returned
    // Returning the points a second time would mark the reused one as free while this test still
    // holds it, and the pool could then hand it out twice.
    p->destroy();
    EXPECT_FALSE(reused->_inPool);
    EXPECT_EQ(reused->x(), 7);
}

}  // namespace
