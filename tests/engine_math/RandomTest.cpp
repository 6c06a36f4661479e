/*
 * Pins the random generator to the sequences it yields for fixed seeds, so anything that relies on
 * a stored seed keeps getting the same draws. Besides the values, the tests watch the current
 * seed, because taking one step more or less would shift the draws that follow. Cases with nothing
 * to choose, such as equal bounds, zero weights or an empty list, must therefore leave it alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/VxRandom.h"

using vx::VxColor;
using vx::VxRandom;

namespace {

TEST(VxRandom, ReproducesTheSequencesOfKnownSeeds) {
    struct Case {
        int32_t seed;
        int32_t min, max;
        std::vector<int32_t> expected;
    };
    // The second row shows the raw states: 48271 * 48271 modulo 2147483647 is 182605794. The first
    // row scales the same states to ten values: 1291394886 / 2147483647 * 10 is 6.01, which gives
    // 6.
    const std::vector<Case> cases = {
        {1, 0, 9, {0, 0, 6, 8, 9}},
        {1, 0, VxRandom::MODULUS, {48271, 182605794, 1291394886, 1914720637, 2078669041}},
        {42, 1, 6, {1, 4, 2, 3, 4, 6, 4, 5, 1, 2}},
        {1, 9, 0, {0, 0, 6, 8, 9}},  // reversed bounds draw alike
    };
    for (const auto& c : cases) {
        VxRandom r(c.seed);
        std::vector<int32_t> got;
        for (std::size_t i = 0; i < c.expected.size(); ++i) got.push_back(r.int_(c.min, c.max));
        EXPECT_EQ(got, c.expected) << "seed " << c.seed << " range " << c.min << ".." << c.max;
    }
}

TEST(VxRandom, GenerateFloatAndBoolFromSeedOne) {
    VxRandom r(1);
    EXPECT_EQ(r.generate(), 48271);
    EXPECT_EQ(r.generate(), 182605794);
    // Setting the initial seed also rewinds the current one, so the next draw is the first again.
    r.set_initialSeed(1);
    EXPECT_DOUBLE_EQ(r.float_(), 48271.0 / 2147483647.0);
    r.set_initialSeed(1);
    std::vector<bool> bools;
    for (int i = 0; i < 5; ++i) bools.push_back(r.bool_());
    // A draw below one half gives true: the first two states lie near 0.00002 and 0.085, the third
    // near 0.6.
    EXPECT_EQ(bools, (std::vector<bool>{true, true, false, false, false}));
}

TEST(VxRandom, SeedsAreClampedAndEqualBoundsTakeNoStep) {
    // Seeds are held within 1..2147483646. Zero, or the modulus itself, would keep a multiplying
    // generator at 0 for good.
    const std::vector<std::pair<int32_t, int32_t>> seeds = {{0, 1}, {-5, 1}, {2147483647, 2147483646}, {77, 77}};
    for (auto [given, stored] : seeds) {
        VxRandom r(given);
        EXPECT_EQ(r.initialSeed(), stored);
        EXPECT_EQ(r.get_currentSeed(), stored);
    }
    VxRandom r(5);
    EXPECT_EQ(r.int_(5, 5), 5);
    EXPECT_EQ(r.float_(2.5, 2.5), 2.5);
    // Equal bounds are answered before the excludes are looked at, so 3 comes back although it is
    // excluded.
    EXPECT_EQ(r.int_(3, 3, {3}), 3);
    EXPECT_EQ(r.get_currentSeed(), 5);
    VxRandom unseeded;
    EXPECT_GE(unseeded.initialSeed(), 1);
    EXPECT_LE(unseeded.initialSeed(), 2147483646);
}

TEST(VxRandom, TheWidestRangesStayInBounds) {
    VxRandom r(3);
    // The number of values is max - min + 1, here 2^31 and 2^31 + 1. Neither fits an int32_t, and
    // a wrapped count would give results below the minimum.
    for (int i = 0; i < 100; ++i) {
        EXPECT_GE(r.int_(0, VxRandom::MODULUS, {5}), 0);
        EXPECT_GE(r.int_(-1, INT32_MAX), -1);
    }
}

TEST(VxRandom, ExcludesAreRedrawnAndAFullyExcludedRangeGivesTheLowerBound) {
    VxRandom r(1);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(r.int_(0, 3, {0, 1, 2}), 3);
    int32_t before = r.get_currentSeed();
    // The bounds are reversed as well, so the lower bound returned is 2 and not the first
    // argument.
    EXPECT_EQ(r.int_(4, 2, {2, 3, 4, 9}), 2);  // every value excluded: no endless loop
    EXPECT_EQ(r.get_currentSeed(), before);
    // Every float the range can give is excluded: bounded attempts, then the lower bound.
    double lo = 1.0, hi = std::nextafter(1.0, 2.0);
    EXPECT_EQ(r.float_(lo, hi, {lo, hi}), lo);
}

TEST(VxRandom, FloatNormalUsesItsSpareOnTheSecondCall) {
    VxRandom r(1);
    double first = r.floatNormal();
    int32_t afterFirst = r.get_currentSeed();
    // Normal values are made in pairs. The second call returns the stored partner without a draw,
    // scaled by its own mean 10 and deviation 2, so the spare has to be stored unscaled.
    double second = r.floatNormal(10, 2);
    EXPECT_EQ(r.get_currentSeed(), afterFirst);
    // Recompute from the same two draws.
    VxRandom again(1);
    // The order of the draws matters: the first sets the angle, the second the radius.
    double u1 = again.float_(), u2 = again.float_();
    double rho = std::sqrt(-2 * std::log(1 - u2));
    EXPECT_DOUBLE_EQ(first, rho * std::cos(u1 * 2 * M_PI));
    EXPECT_DOUBLE_EQ(second, 2 * rho * std::sin(u1 * 2 * M_PI) + 10);
}

TEST(VxRandom, WeightedPickAndGetObject) {
    VxRandom r(1);
    int32_t seed = r.get_currentSeed();
    // With no weight to choose by, the index is 0 and no draw is taken.
    EXPECT_EQ(r.weightedPick({0, 0}), 0);
    EXPECT_EQ(r.weightedPick({}), 0);
    EXPECT_EQ(r.get_currentSeed(), seed);

    const std::vector<std::string> empty;
    EXPECT_FALSE(r.getObject(empty).has_value());
    EXPECT_EQ(r.get_currentSeed(), seed);

    const std::vector<int> five = {10, 11, 12, 13, 14};
    const std::vector<double> twoWeights = {1, 1};
    for (int i = 0; i < 50; ++i) {
        // Start 2 and end 0 are swapped, which leaves indexes 0 to 2 and the values 10 to 12.
        int swapped = *r.getObject(five, nullptr, 2, 0);
        EXPECT_GE(swapped, 10);
        EXPECT_LE(swapped, 12);
        // Two weights for five objects: elements without a weight cannot be picked.
        EXPECT_LE(*r.getObject(five, &twoWeights), 11);
    }
    // A weight slice shorter than the start index gives the start element.
    EXPECT_EQ(*r.getObject(five, &twoWeights, 3), 13);
}

TEST(VxRandom, ColorBoundsAndGreyScale) {
    VxRandom r(9);
    for (int i = 0; i < 20; ++i) {
        VxColor c = r.color(std::nullopt, std::nullopt, std::nullopt, true);
        EXPECT_EQ(c.get_red(), c.get_green());
        EXPECT_EQ(c.get_red(), c.get_blue());
        // Alpha is the highest byte, so red runs from 0x20 to 0x30. The separate alpha argument
        // overrides the alpha of both bounds.
        VxColor bounded = r.color(VxColor(0x10203040u), VxColor(0x20304050u), 7);
        EXPECT_GE(bounded.get_red(), 0x20);
        EXPECT_LE(bounded.get_red(), 0x30);
        EXPECT_EQ(bounded.get_alpha(), 7);
    }
    int32_t seed = r.get_currentSeed();
    // Equal channel bounds take no step, so the seed stays as it was.
    EXPECT_EQ(r.color(VxColor::ORANGE, VxColor::ORANGE), VxColor::ORANGE);
    EXPECT_EQ(r.get_currentSeed(), seed);
}

}  // namespace
