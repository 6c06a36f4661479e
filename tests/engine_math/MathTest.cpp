/*
 * Pins the numeric helpers with tables of inputs and exact expected results, so a change in tie
 * handling, wrapping or approximation shows up even where the new value would be closer to the
 * mathematical one. The table tests loop over a local Case struct and stream the input or the row
 * index, so a failing row can be found. The sprite test also looks at pooling: after a measurement
 * it checks whether the point passed in has gone back to the pool.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/math/VxMath.h"
#include "engine/math/VxPoint.h"
#include "engine/math/VxRect.h"

using vx::VxMath;

namespace {

TEST(VxMath, RoundDecimal) {
    struct Case {
        double value;
        int precision;
        double expected;
    };
    // Ties go up towards positive infinity, so -1.5 gives -1. 1.005 gives 1 because 1.005 * 100 is
    // 100.49999999999999 in binary, just below the tie, while 0.125 * 100 is exactly 12.5 and
    // gives 0.13. A precision of -1 does not round to tens.
    const std::vector<Case> cases = {
        {1.005, 2, 1}, {2.675, 2, 2.68}, {0.125, 2, 0.13}, {-1.5, 0, -1}, {123.456, -1, 123}, {1e12 + 0.5, 0, 1e12 + 1},
    };
    for (const auto& c : cases) EXPECT_EQ(VxMath::roundDecimal(c.value, c.precision), c.expected) << c.value;
}

TEST(VxMath, WrapIsInclusiveAtBothEnds) {
    struct Case {
        int32_t value, min, max, expected;
    };
    // Both ends belong to the range, so its size is max - min + 1: 480 in 0..350 loses 351 and
    // gives 129, and -11 in 0..9 gains 20 and gives 9.
    const std::vector<Case> cases = {
        {-1, 0, 9, 9},     {-11, 0, 9, 9},    {25, 0, 9, 5},   {370, 0, 359, 10},
        {-7, -3, 3, 0},    {480, 0, 350, 129}, {5, 0, 9, 5},   {9, 0, 9, 9},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VxMath::wrap(c.value, c.min, c.max), c.expected) << c.value << " in " << c.min << ".." << c.max;
    // The range 3..2 has size 2 - 3 + 1 = 0, which is the case that throws.
    try {
        VxMath::wrap(5, 3, 2);
        ADD_FAILURE() << "no throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Mod by 0 Error.");
    }
}

TEST(VxMath, FastSinAndCos) {
    struct Case {
        double got, expected;
    };
    // Exact equality pins the approximation itself, not the true sine: pi / 6 must give
    // 0.5000000000231983.
    const std::vector<Case> cases = {
        {VxMath::fastSin(M_PI / 2), 1},
        {VxMath::fastSin(M_PI / 6), 0.5000000000231983},
        {VxMath::fastSin(10), -0.5442185896394482},
        {VxMath::fastCos(0), 1},
        {VxMath::fastCos(M_PI), -1},
        {VxMath::fastSin(0), 0},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].got, cases[i].expected) << i;
    for (double n = -20; n <= 20; n += 0.37) EXPECT_NEAR(VxMath::fastSin(n), std::sin(n), 0.0012) << n;
    // Far outside one turn: no undefined conversion, and no hang.
    EXPECT_TRUE(std::isnan(VxMath::fastSin(INFINITY)) || std::isinf(VxMath::fastSin(INFINITY)));
    (void)VxMath::fastSin(1e300);
}

TEST(VxMath, RoundingThroughA32BitInt) {
    struct Case {
        double got, expected;
    };
    // Values outside the int range wrap modulo 2^32: 3e9 - 4294967296 is -1294967296, and 1e300 is
    // a multiple of 2^32, so its low 32 bits are 0. Infinity gives 0 too, but NaN gives the
    // smallest int.
    const std::vector<Case> cases = {
        {VxMath::floor32(3e9), -1294967296}, {VxMath::floor32(-0.5), -1},       {VxMath::floor32(0.5), 0},
        {VxMath::round32(2.5), 3},           {VxMath::round32(-2.5), -2},       {VxMath::ceil32(1.1), 2},
        {VxMath::floor32(NAN), -2147483648.0}, {VxMath::floor32(1e300), 0},
        {VxMath::ceil32(INFINITY), 0},       {VxMath::round32(-INFINITY), 0},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].got, cases[i].expected) << i;
}

TEST(VxMath, SmallHelpers) {
    EXPECT_EQ(VxMath::maxAdd(8, 5, 10), 10);
    EXPECT_EQ(VxMath::maxAdd(1, -5, 10), 0);
    EXPECT_EQ(VxMath::maxAdd(5, 0, 10, 5), 5);
    EXPECT_EQ(VxMath::maxAdd(3, 1, 10), 4);
    // With the limits reversed the upper one wins: 5 is raised to 10, then cut to 0.
    EXPECT_EQ(VxMath::bound(5, 10, 0), 0);
    EXPECT_EQ(VxMath::bound(5), 5);
    EXPECT_TRUE(VxMath::inBounds(5));
    EXPECT_TRUE(VxMath::pointInCoordinates(10, 10, 0, 0, 10, 10));
    // A rectangle of no width still holds the points on its line, because the edges count as
    // inside.
    vx::VxRect thin(0, 0, 0, 10);
    EXPECT_TRUE(VxMath::pointInVxRect(0, 5, thin));
    EXPECT_FALSE(VxMath::pointInVxRect(0.001, 5, thin));
    EXPECT_EQ(VxMath::remapToRange(5, 0, 10, 100, 200), 150);
    EXPECT_TRUE(VxMath::equal(0.1 + 0.2, 0.3));
    EXPECT_FALSE(VxMath::equal(1, 1.0000002));
    EXPECT_TRUE(VxMath::equal(1, 1.0000002, 0.001));
    EXPECT_EQ(VxMath::signOf(0), 1);
    EXPECT_TRUE(VxMath::sameSign(0, 5));
    EXPECT_FALSE(VxMath::sameSign(0, -5));
    EXPECT_EQ(VxMath::numericComparison(1, 2), -1);
    EXPECT_EQ(VxMath::numericComparison(2, 1), 1);
    // NaN is neither less nor greater, so it compares as equal.
    EXPECT_EQ(VxMath::numericComparison(2, NAN), 0);
    EXPECT_TRUE(VxMath::isOdd(-3));
    // Parity looks at the whole part cut towards zero: 2.9 counts as 2 and -2.5 as -2, where a
    // floor would give the odd -3.
    EXPECT_TRUE(VxMath::isEven(2.9));
    EXPECT_FALSE(VxMath::isOdd(-2.5));
    EXPECT_FALSE(VxMath::isOdd(NAN));
    EXPECT_EQ(VxMath::absInt(INT32_MIN), INT32_MIN);  // wraps, no overflow
}

TEST(VxMath, GetDecimals) {
    // Not a plain count of decimals: 0.1 + 0.2 counts as 1 although its double is
    // 0.30000000000000004, and 1e-07 counts as 0.
    const std::vector<std::pair<double, int>> cases = {
        {0.1, 1}, {1.25, 2}, {3, 0}, {0.1 + 0.2, 1}, {1e-07, 0}, {1.5e-05, 5}, {-2.5, 1},
    };
    for (auto [n, expected] : cases) EXPECT_EQ(VxMath::getDecimals(n), expected) << n;
}

// Shares no base class with the engine: having x, y and origin is enough for the distance helpers.
struct Sprite {
    double x = 0, y = 0;
    std::shared_ptr<vx::VxPoint> origin = std::make_shared<vx::VxPoint>();
};

TEST(VxMath, SpriteDistances) {
    Sprite a, b;
    b.x = 1;
    b.y = 2;
    b.origin->set(2, 2);  // reference point (3, 4)
    EXPECT_EQ(VxMath::distanceBetween(a, b), 5);
    b.x = 1.5;  // 5.9 apart on one axis
    b.origin->set(4.4, 0);
    b.y = 0;
    // The distance is cut to a whole number, so 5.9 gives 5 and not 6.
    EXPECT_EQ(VxMath::distanceBetween(a, b), 5);
    b.x = 5;
    b.origin->set(0, 0);
    // Exactly 5 apart: the limit is exclusive unless the last argument is true.
    EXPECT_FALSE(VxMath::isDistanceWithin(a, b, 5));
    EXPECT_TRUE(VxMath::isDistanceWithin(a, b, 5, true));

    // A weak point is put back by the call that measures it, while one from get() stays with its
    // holder.
    auto weak = vx::VxPoint::weak(3, 4);
    EXPECT_EQ(VxMath::distanceToPoint(a, *weak), 5);
    EXPECT_TRUE(weak->_inPool);
    auto owned = vx::VxPoint::get(3, 4);
    EXPECT_TRUE(VxMath::isDistanceToPointWithin(a, *owned, 5, true));
    EXPECT_FALSE(owned->_inPool);
}

}  // namespace
