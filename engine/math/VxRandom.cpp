/*
 * Produces repeatable random numbers from one state value, internalSeed, and shapes them into
 * integers, floats, normal values, weighted picks and colors. generate() advances the state; the
 * other draws reach it through nextUnit(), which scales it to between 0 and 1. Since they share
 * that state, adding, removing or reordering draws changes the results that follow. Seeds are
 * clamped on entry because the generator cannot leave zero.
 */
#include "engine/math/VxRandom.h"

#include <cmath>
#include <random>
#include <set>

#include "platform/runtime/IntMath.h"

namespace vx {

using platform::toInt32;

namespace {
double platformRandom() {
    // Seeded once per process and used only to choose starting seeds, so it does not affect the
    // repeatable sequence.
    static std::mt19937_64 engine{std::random_device{}()};
    return std::uniform_real_distribution<double>(0, 1)(engine);
}
}  // namespace

VxRandom::VxRandom(std::optional<int32_t> initialSeed) {
    if (initialSeed) set_initialSeed(*initialSeed);
    else resetInitialSeed();
}

// The product stays below about 1.04e14, well under 2^53, so the double holds it exactly. Seed 1
// gives 48271, then 182605794. The prime modulus keeps a state in 1..MODULUS - 1 from ever
// reaching 0.
double VxRandom::generate() { return internalSeed = std::fmod(internalSeed * MULTIPLIER, MODULUS); }

int32_t VxRandom::draw(int32_t lo, int32_t hi) {
    // The count of values is taken in doubles, so ranges wider than 2^31 - 1 stay in bounds;
    // narrower ranges draw exactly as with 32-bit arithmetic.
    double range = double(hi) - double(lo) + 1;
    // floor, not truncation, keeps negative ranges even: for -3..3 a unit of 0.05 gives -2.65,
    // which must become -3. For 1..6 a unit of 0.5 gives 4.
    return toInt32(std::floor(nextUnit() * range + lo));
}

int32_t VxRandom::int_(int32_t min, int32_t max) {
    if (min == 0 && max == MODULUS) return toInt32(generate());
    // Takes no step, so a range of one value leaves later draws unchanged.
    if (min == max) return min;
    int32_t lo = std::min(min, max);
    return draw(lo, std::max(min, max));
}

int32_t VxRandom::int_(int32_t min, int32_t max, const std::vector<int32_t>& excludes) {
    if (min == max) return min;
    int32_t lo = std::min(min, max);
    int32_t hi = std::max(min, max);
    // A set drops duplicates and the filter drops outside values, so its size can be compared with
    // the range: for 1..3, excluding {2, 2, 9} counts as one.
    std::set<int32_t> inRange;
    for (int32_t e : excludes)
        if (e >= lo && e <= hi) inRange.insert(e);
    // Keeps the loop below from starting with nothing left to draw. The width is taken in 64 bits
    // because hi - lo can overflow int32_t.
    if (static_cast<int64_t>(inRange.size()) >= static_cast<int64_t>(hi) - lo + 1) return lo;
    int32_t result;
    do {
        result = draw(lo, hi);
    } while (inRange.count(result) != 0);
    return result;
}

double VxRandom::float_(double min, double max) {
    if (min == 0 && max == 1) return nextUnit();
    if (min == max) return min;
    double lo = std::min(min, max);
    double hi = std::max(min, max);
    return nextUnit() * (hi - lo) + lo;
}

double VxRandom::float_(double min, double max, const std::vector<double>& excludes) {
    if (min == max) return min;
    double lo = std::min(min, max);
    double hi = std::max(min, max);
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        double result = nextUnit() * (hi - lo) + lo;
        // Excluded values are matched exactly, with no tolerance.
        if (std::find(excludes.begin(), excludes.end(), result) == excludes.end()) return result;
    }
    return lo;
}

// Box–Muller transform: two uniform draws make two independent normal values. The cosine one is
// returned now and the sine one is kept for the next call, which takes no step and applies its own
// mean and stdDev.
double VxRandom::floatNormal(double mean, double stdDev) {
    if (_hasFloatNormalSpare) {
        _hasFloatNormalSpare = false;
        return stdDev * _floatNormalRho * _floatNormalRand2 + mean;
    }
    _hasFloatNormalSpare = true;
    double angle = nextUnit() * _twoPI;
    // The unit lies strictly between 0 and 1, so the logarithm is finite and negative and the root
    // is real.
    _floatNormalRho = std::sqrt(-2 * std::log(1 - nextUnit()));
    _floatNormalRand1 = std::cos(angle);
    _floatNormalRand2 = std::sin(angle);
    return stdDev * _floatNormalRho * _floatNormalRand1 + mean;
}

// Walks the weights, taking each off r until one exceeds what is left. With {1, 3, 2} and r = 3.5,
// the first leaves 2.5 and 3 > 2.5 picks index 1. Weights need not add up to 1, and a zero weight
// is passed over. An empty or all-zero list gives 0.
int32_t VxRandom::weightedPick(const std::vector<double>& weightsArray) {
    double total = 0;
    for (double w : weightsArray) total += w;
    double r = float_(0, total);
    for (std::size_t i = 0; i < weightsArray.size(); ++i) {
        if (weightsArray[i] > r) return static_cast<int32_t>(i);
        r -= weightsArray[i];
    }
    return 0;
}

int32_t VxRandom::pickStart(int32_t length, const std::vector<double>* weightsArray, int32_t startIndex,
                            std::optional<int32_t> endIndex) {
    std::vector<double> ones;
    if (!weightsArray) {
        ones.assign(static_cast<std::size_t>(length), 1.0);
        weightsArray = &ones;
    }
    int32_t last = length - 1;
    // Needs a length of at least 1, since std::clamp requires its bounds in order; getObject()
    // returns early for an empty array.
    int32_t start = std::clamp(startIndex, 0, last);
    int32_t end = std::clamp(endIndex.value_or(last), 0, last);
    // Reversed indexes are accepted: with length 5, start 3 and end 1 select 1..3.
    if (end < start) std::swap(start, end);
    end = std::min(end, static_cast<int32_t>(weightsArray->size()) - 1);
    _arrayFloatHelper.clear();
    // The copy starts at index 0, which is why getObject() adds the returned start to the picked
    // index.
    for (int32_t i = start; i <= end; ++i) _arrayFloatHelper.push_back((*weightsArray)[static_cast<std::size_t>(i)]);
    return start;
}

// Channels are drawn in the order red, green, blue, alpha, with 0 and 255 for absent limits. Grey
// reuses red, and a given alpha is taken as it is; neither takes a step for the channels it
// replaces.
VxColor VxRandom::color(std::optional<VxColor> min, std::optional<VxColor> max, std::optional<int32_t> alpha,
                        bool greyScale) {
    auto lowOf = [&](int (VxColor::*channel)() const) { return min ? ((*min).*channel)() : 0; };
    auto highOf = [&](int (VxColor::*channel)() const) { return max ? ((*max).*channel)() : 255; };
    int32_t red = int_(lowOf(&VxColor::get_red), highOf(&VxColor::get_red));
    int32_t green = greyScale ? red : int_(lowOf(&VxColor::get_green), highOf(&VxColor::get_green));
    int32_t blue = greyScale ? red : int_(lowOf(&VxColor::get_blue), highOf(&VxColor::get_blue));
    int32_t a = alpha ? *alpha : int_(lowOf(&VxColor::get_alpha), highOf(&VxColor::get_alpha));
    return VxColor::fromRGB(red, green, blue, a);
}

int32_t VxRandom::resetInitialSeed() { return set_initialSeed(toInt32(platformRandom() * MODULUS)); }

int32_t VxRandom::set_initialSeed(int32_t newSeed) {
    // Zero and negative seeds become 1, so the returned seed can differ from the one passed in.
    internalSeed = rangeBound(newSeed);
    initialSeed_ = static_cast<int32_t>(internalSeed);
    return initialSeed_;
}

// Moves the sequence but leaves initialSeed_ as the record of where it began.
int32_t VxRandom::set_currentSeed(int32_t newSeed) {
    internalSeed = rangeBound(newSeed);
    return static_cast<int32_t>(internalSeed);
}

}  // namespace vx
