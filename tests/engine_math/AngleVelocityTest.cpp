/*
 * Checks the angle and velocity helpers, first the pure calculations and then the functions that
 * steer an object. The steering helpers read an object's position and origin and write to its
 * velocity, acceleration and limit points. The aiming test uses one mover throughout, so each step
 * starts from the values left by the one before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/math/VxAngle.h"
#include "engine/math/VxVelocity.h"

using vx::VxAngle;
using vx::VxPoint;
using vx::VxVelocity;

namespace {

// Results lie from -180 to 180 with both ends allowed, so 540 gives 180 and -540 gives -180. For
// 1e12 the remainder by 360 is 280, which wraps to -80. Infinities come back unchanged. At 1e300,
// subtracting 360 does not change a double, so repeated subtraction could not reach the range.
TEST(VxAngle, WrapAngleIncludingInfiniteAndHugeValues) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::pair<double, double>> cases = {
        {190, -170}, {-190, 170}, {540, 180}, {-540, -180}, {-180, -180}, {180, 180},
        {720, 0},    {360, 0},    {45.5, 45.5}, {1e12, -80},
        {1e300, std::fmod(1e300, 360) > 180 ? std::fmod(1e300, 360) - 360 : std::fmod(1e300, 360)},
        {inf, inf},  {-inf, -inf},
    };
    for (auto [angle, expected] : cases) EXPECT_EQ(VxAngle::wrapAngle(angle), expected) << angle;
    EXPECT_TRUE(std::isnan(VxAngle::wrapAngle(NAN)));
    // The step of 7.25 is exact in binary, so the wrapped and original angles must differ by an
    // exact multiple of 360.
    for (double a = -2000; a <= 2000; a += 7.25) {
        double w = VxAngle::wrapAngle(a);
        EXPECT_GE(w, -180);
        EXPECT_LE(w, 180);
        EXPECT_EQ(std::fmod(w - a, 360), 0) << a;
    }
}

// Facing angles are in radians unless the second argument is true. Flags 0x0001 and 0x0010
// together cancel out to 0. The polar and cartesian helpers use degrees.
TEST(VxAngle, FacingAndCoordinates) {
    EXPECT_EQ(VxAngle::angleFromFacing(0x0110, true), -45);
    EXPECT_EQ(VxAngle::angleFromFacing(0x0001), M_PI);
    EXPECT_EQ(VxAngle::angleFromFacing(0x0011, true), 0);
    auto polar = VxAngle::getPolarCoords(3, 4);
    EXPECT_EQ(polar->x(), 5);
    EXPECT_DOUBLE_EQ(polar->y(), 53.13010235415598);
    auto cart = VxAngle::getCartesianCoords(2, 90);
    EXPECT_NEAR(cart->x(), 1.2246e-16, 1e-19);
    EXPECT_EQ(cart->y(), 2);
}

// Drag applies only without acceleration and stops at 0: 30 with drag 50 gives 0, not -20. With
// acceleration 10 and limit 5 the drag of 1000 is ignored and the result is 5. A limit of 0 means
// no limit.
TEST(VxVelocity, ComputeVelocityWithAccelerationDragAndLimit) {
    struct Case {
        double velocity, acceleration, drag, max, elapsed, expected;
    };
    const std::vector<Case> cases = {
        {100, 0, 50, 0, 1, 50}, {30, 0, 50, 0, 1, 0},  {-30, 0, 50, 0, 1, 0},  {-100, 0, 50, 0, 1, -50},
        {0, 10, 1000, 5, 1, 5}, {-20, 0, 0, 5, 1, -5}, {20, 0, 0, 0, 1, 20},   {0, -10, 0, 0, 0.5, -5},
        {10, 0, 4, 0, 0.5, 8},  {3, 0, 0, 5, 1, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VxVelocity::computeVelocity(c.velocity, c.acceleration, c.drag, c.max, c.elapsed), c.expected)
            << c.velocity << " " << c.acceleration << " " << c.drag << " " << c.max;
    // A NaN acceleration counts as not 0: drag is skipped.
    EXPECT_TRUE(std::isnan(VxVelocity::computeVelocity(10, NAN, 5, 0, 1)));
}

struct Mover {
    double x = 0, y = 0;
    int facing = 0x1000;
    std::shared_ptr<VxPoint> origin = std::make_shared<VxPoint>();
    // Starts away from 0 so that the test can tell a kept velocity from a reset one.
    std::shared_ptr<VxPoint> velocity = std::make_shared<VxPoint>(7, 7);
    std::shared_ptr<VxPoint> acceleration = std::make_shared<VxPoint>();
    std::shared_ptr<VxPoint> maxVelocity = std::make_shared<VxPoint>();
};

TEST(VxVelocity, AimingHelpers) {
    Mover m;
    VxVelocity::accelerateFromAngle(m, 0, 100, 200, false);
    EXPECT_EQ(m.velocity->x(), 7);
    EXPECT_EQ(m.acceleration->x(), 100);
    EXPECT_EQ(m.acceleration->y(), 0);
    EXPECT_EQ(m.maxVelocity->x(), 200);
    EXPECT_EQ(m.maxVelocity->y(), 0);

    auto target = VxPoint::weak(250.9, 0);
    // The time of 1000 ms overrides the speed of 60. The target's 250.9 counts as 250 pixels,
    // covered in one second, and the weak point is back in its pool afterwards.
    VxVelocity::moveTowardsPoint(m, *target, 60, 1000);
    EXPECT_EQ(m.velocity->x(), 250);
    EXPECT_EQ(m.velocity->y(), 0);
    EXPECT_TRUE(target->_inPool);

    VxPoint stay(0, 10);
    VxVelocity::moveTowardsPoint(m, stay, 60, 0);
    EXPECT_NEAR(m.velocity->x(), 0, 1e-12);
    EXPECT_EQ(m.velocity->y(), 60);

    Mover dest;
    dest.x = 3;
    dest.origin->set(0, 4);
    // The target is position plus origin, (3, 4), at distance 5, so an acceleration of 10 splits
    // into 6 and 8. Without the extra false argument the velocity is reset.
    VxVelocity::accelerateTowardsObject(m, dest, 10, 10);
    EXPECT_EQ(m.velocity->x(), 0);
    EXPECT_DOUBLE_EQ(m.acceleration->x(), 6);
    EXPECT_DOUBLE_EQ(m.acceleration->y(), 8);

    auto down = VxVelocity::velocityFromFacing(m, 5);
    EXPECT_NEAR(down->x(), 0, 1e-12);
    EXPECT_EQ(down->y(), 5);
    auto left = VxVelocity::velocityFromAngle(180, 2);
    EXPECT_EQ(left->x(), -2);
}

}  // namespace
