/*
 * Compares the easing functions of VxEase with values worked out beforehand. One table, CURVES,
 * pairs each function with its expected results. The first test checks every row at the times in
 * SAMPLES, and the second runs over the same rows for their end points. The last test scans two
 * curves over the whole range and asks a third for a time outside it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/tween/VxEase.h"

using vx::VxEase;

namespace {

// One row of the table. The functions are held as plain pointers, so an entry must be callable
// without an object or captured state. The entry expected[i] belongs to SAMPLES[i], and nothing
// but the shared order links the two.
struct Curve {
    const char* name;
    double (*fn)(double);
    std::array<double, 5> expected;  // at t = 0, 0.2, 0.5, 0.7, 1
};

// Values of the curves' formulas, computed independently.
const Curve CURVES[] = {
    {"linear", VxEase::linear, {0, 0.20000000000000001, 0.5, 0.69999999999999996, 1}},
    {"quadIn", VxEase::quadIn, {0, 0.040000000000000008, 0.25, 0.48999999999999994, 1}},
    {"quadOut", VxEase::quadOut, {0, 0.36000000000000004, 0.75, 0.90999999999999992, 1}},
    {"quadInOut", VxEase::quadInOut, {0, 0.080000000000000016, 0.5, 0.81999999999999995, 1}},
    {"cubeIn", VxEase::cubeIn, {0, 0.0080000000000000019, 0.125, 0.34299999999999992, 1}},
    {"cubeOut", VxEase::cubeOut, {0, 0.48799999999999988, 0.875, 0.97299999999999998, 1}},
    {"cubeInOut", VxEase::cubeInOut, {0, 0.032000000000000008, 0.5, 0.8919999999999999, 1}},
    {"quartIn", VxEase::quartIn, {0, 0.0016000000000000003, 0.0625, 0.24009999999999995, 1}},
    {"quartOut", VxEase::quartOut, {0, 0.59039999999999992, 0.9375, 0.9919, 1}},
    {"quartInOut", VxEase::quartInOut, {0, 0.012800000000000002, 0.5, 0.93520000000000003, 1}},
    {"quintIn", VxEase::quintIn, {0, 0.00032000000000000008, 0.03125, 0.16806999999999994, 1}},
    {"quintOut", VxEase::quintOut, {0, 0.67231999999999992, 0.96875, 0.99756999999999996, 1}},
    {"quintInOut", VxEase::quintInOut, {0, 0.0051200000000000013, 0.5, 0.96111999999999997, 1}},
    {"smoothStepIn", VxEase::smoothStepIn, {0, 0.056000000000000008, 0.3125, 0.56349999999999989, 1}},
    {"smoothStepOut", VxEase::smoothStepOut, {0, 0.29600000000000004, 0.6875, 0.87849999999999984, 1}},
    {"smoothStepInOut", VxEase::smoothStepInOut, {0, 0.10400000000000002, 0.5, 0.78399999999999992, 1}},
    {"smootherStepIn", VxEase::smootherStepIn, {0, 0.017120000000000007, 0.20703125, 0.47033874999999992, 1}},
    {"smootherStepOut", VxEase::smootherStepOut, {0, 0.36511999999999989, 0.79296875, 0.94677624999999854, 1}},
    {"smootherStepInOut", VxEase::smootherStepInOut, {0, 0.057920000000000013, 0.5, 0.83691999999999989, 1}},
    {"sineIn", VxEase::sineIn, {0, 0.048943483704846469, 0.29289321881345243, 0.54600950026045325, 0.99999999999999989}},
    {"sineOut", VxEase::sineOut, {0, 0.3090169943749474, 0.70710678118654746, 0.89100652418836779, 1}},
    {"sineInOut", VxEase::sineInOut, {0, 0.095491502812526274, 0.49999999999999994, 0.79389262614623646, 1}},
    {"bounceIn", VxEase::bounceIn, {0, 0.060000000000000053, 0.234375, 0.31937499999999985, 1}},
    {"bounceOut", VxEase::bounceOut, {0, 0.30250000000000005, 0.765625, 0.93062500000000004, 1}},
    {"bounceInOut", VxEase::bounceInOut, {0, 0.11375000000000002, 0.5, 0.95500000000000007, 1}},
    {"circIn", VxEase::circIn, {-0, 0.020204102886728803, 0.1339745962155614, 0.28585715714571502, 1}},
    {"circOut", VxEase::circOut, {0, 0.59999999999999987, 0.8660254037844386, 0.95393920141694566, 1}},
    {"circInOut", VxEase::circInOut, {-0, 0.041742430504416006, 0.5, 0.89999999999999991, 1}},
    {"expoIn", VxEase::expoIn, {0.0009765625, 0.00390625, 0.03125, 0.12499999999999996, 1}},
    {"expoOut", VxEase::expoOut, {0, 0.75, 0.96875, 0.9921875, 0.9990234375}},
    {"expoInOut", VxEase::expoInOut, {0.00048828125, 0.0078125, 0.5, 0.96875, 0.99951171875}},
    {"backIn", VxEase::backIn, {-0, -0.046450560000000009, -0.087697500000000039, 0.09286773999999981, 0.99999999999999978}},
    {"backOut", VxEase::backOut, {2.2204460492503131e-16, 0.70580223999999991, 1.0876975, 1.08019954, 1}},
    {"backInOut", VxEase::backInOut, {-0, -0.049675840000000013, 0.50000000000000011, 1.01451376, 1}},
    {"elasticIn", VxEase::elasticIn, {-0.0009765625, 0.00390625, 1.1481063742006436e-17, -3.0616169978683818e-17, 1}},
    {"elasticOut", VxEase::elasticOut, {0, 1.25, 1, 1, 1.0009765625}},
    {"elasticInOut", VxEase::elasticInOut, {5.7405318710032178e-18, -1.5308084989341915e-17, 0.5, 1.125, 1}},
};

// The order must match the expected arrays. Changing a time here means recomputing that column in
// every row of CURVES.
constexpr std::array<double, 5> SAMPLES = {0, 0.2, 0.5, 0.7, 1};

// The tolerance is absolute, so results that are zero apart from rounding pass as zero: elasticIn
// at 0.5 is listed as about 1e-17, and a listed -0 also accepts a plain 0.
TEST(VxEase, EveryCurveMatchesItsFormulaAtTheSamplePoints) {
    // Guards the table itself: a row that is dropped or added by accident fails here, before the
    // loop can pass over a shorter list.
    ASSERT_EQ(std::size(CURVES), 37u);
    for (const auto& curve : CURVES)
        for (std::size_t i = 0; i < SAMPLES.size(); ++i)
            EXPECT_NEAR(curve.fn(SAMPLES[i]), curve.expected[i], 1e-12) << curve.name << " at " << SAMPLES[i];
}

// The expo and elastic curves do not all meet 0 and 1 exactly, so their true ends are pinned
// first. For example, expoIn begins at 2^-10 = 0.0009765625, and expoOut ends the same amount
// below 1.
TEST(VxEase, EndpointsAndKnownValues) {
    struct Case {
        double (*fn)(double);
        double t, expected;
    };
    // The two bounce rows mirror each other: 0.765625 and 0.234375 add up to 1 at the midpoint.
    const Case cases[] = {
        {VxEase::expoIn, 0, 0.0009765625},     {VxEase::expoOut, 1, 0.9990234375},
        {VxEase::expoInOut, 0, 0.00048828125}, {VxEase::expoInOut, 1, 0.99951171875},
        {VxEase::elasticIn, 0, -0.0009765625}, {VxEase::elasticOut, 1, 1.0009765625},
        {VxEase::elasticInOut, 0, 0},          {VxEase::elasticInOut, 0.5, 0.5},
        {VxEase::elasticInOut, 1, 1},          {VxEase::backIn, 0.5, -0.0876975},
        {VxEase::bounceOut, 0.5, 0.765625},    {VxEase::bounceIn, 0.5, 0.234375},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.fn(c.t), c.expected, 1e-9) << "t = " << c.t;

    // Everything but the expo and elastic families starts at 0 and ends at 1.
    for (const auto& curve : CURVES) {
        std::string name = curve.name;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. It also skips elasticInOut, whose ends are covered by the cases above.
        if (name.rfind("expo", 0) == 0 || name.rfind("elastic", 0) == 0) continue;
        EXPECT_NEAR(curve.fn(0), 0, 1e-12) << name;
        EXPECT_NEAR(curve.fn(1), 1, 1e-12) << name;
    }
}

// The back curves leave the range 0 to 1 by about a tenth, below it for backIn and above it for
// backOut. Code that uses them has to accept such values.
TEST(VxEase, BackOvershootsAndCircIsUndefinedOutsideTheRange) {
    double lowest = 0, highest = 0;
    // Counting in whole numbers and dividing gives 101 times, both ends included, without adding
    // up rounding errors. The fine steps matter because the lowest point lies near t = 0.42; the
    // value at 0.5, about -0.0877, would miss the tolerance below.
    for (int i = 0; i <= 100; ++i) {
        lowest = std::min(lowest, VxEase::backIn(i / 100.0));
        highest = std::max(highest, VxEase::backOut(i / 100.0));
    }
    EXPECT_NEAR(lowest, -0.1, 0.01);
    EXPECT_NEAR(highest, 1.1, 0.01);
    // The circle formula takes the root of 1 - t * t, which is -1.25 at t = 1.5. The result is NaN
    // and is not clamped, so callers must keep t within range.
    EXPECT_TRUE(std::isnan(VxEase::circIn(1.5)));
}

}  // namespace
