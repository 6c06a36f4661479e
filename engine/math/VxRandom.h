#pragma once
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/VxColor.h"

namespace vx {

// Park–Miller MINSTD generator (multiplier 48271, modulus 2^31 - 1) and the draws built on it.
// A seed set again replays the same draws. `int_`, `float_` and `bool_` carry an underscore
// because their plain names are C++ keywords.
class VxRandom {
public:
    static constexpr double MULTIPLIER = 48271;
    static constexpr int32_t MODULUS = 2147483647;

    // Without a seed, a seed is drawn from the platform's random source.
    explicit VxRandom(std::optional<int32_t> initialSeed = std::nullopt);

    static int32_t rangeBound(int32_t value) { return std::clamp<int32_t>(value, 1, MODULUS - 1); }

    // One step of the generator; returns the new state.
    double generate();

    // An integer in [min, max]; the defaults give the raw next state.
    int32_t int_(int32_t min = 0, int32_t max = MODULUS);
    // Drawn again while excluded. When every value of the range is excluded the result is the
    // lower bound, with no step taken.
    int32_t int_(int32_t min, int32_t max, const std::vector<int32_t>& excludes);

    double float_(double min = 0, double max = 1);
    // Drawn again while excluded, at most kMaxAttempts times; then the lower bound.
    double float_(double min, double max, const std::vector<double>& excludes);
    static constexpr int kMaxAttempts = 1000;

    bool bool_(double chance = 50) { return float_(0, 100) < chance; }
    int32_t sign(double chance = 50) { return bool_(chance) ? 1 : -1; }
    double floatNormal(double mean = 0, double stdDev = 1);
    int32_t weightedPick(const std::vector<double>& weightsArray);

    // An element drawn by weight from [startIndex, endIndex]; none for an empty array.
    template <typename T>
    std::optional<T> getObject(const std::vector<T>& objects, const std::vector<double>* weightsArray = nullptr,
                               int32_t startIndex = 0, std::optional<int32_t> endIndex = std::nullopt) {
        if (objects.empty()) return std::nullopt;
        int32_t start = pickStart(static_cast<int32_t>(objects.size()), weightsArray, startIndex, endIndex);
        return objects[static_cast<std::size_t>(start + weightedPick(_arrayFloatHelper))];
    }

    VxColor color(std::optional<VxColor> min = std::nullopt, std::optional<VxColor> max = std::nullopt,
                  std::optional<int32_t> alpha = std::nullopt, bool greyScale = false);

    int32_t resetInitialSeed();
    int32_t initialSeed() const { return initialSeed_; }
    int32_t set_initialSeed(int32_t newSeed);
    int32_t get_currentSeed() const { return static_cast<int32_t>(internalSeed); }
    int32_t set_currentSeed(int32_t newSeed);

private:
    double nextUnit() { return generate() / MODULUS; }
    int32_t draw(int32_t lo, int32_t hi);
    // Clamps the indexes, fills _arrayFloatHelper and returns the start index.
    int32_t pickStart(int32_t length, const std::vector<double>* weightsArray, int32_t startIndex,
                      std::optional<int32_t> endIndex);

    int32_t initialSeed_ = 1;
    bool _hasFloatNormalSpare = false;
    double _floatNormalRand1 = 0;
    double _floatNormalRand2 = 0;
    const double _twoPI = 6.283185307179586;
    double _floatNormalRho = 0;
    double internalSeed = 1;
    std::vector<double> _arrayFloatHelper;
};

}  // namespace vx
