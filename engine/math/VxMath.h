/*
 * Gathers the numeric limits, range checks, distances and approximations that the point and
 * rectangle classes build on. The members are static and hold no mutable state, so calls need no
 * set-up or order. The sprite templates read reference points through the detail helpers, then
 * hand the differences to truncLength or within. Those taking a target point may recycle it, so a
 * caller must not go on using a weak one.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/math/VxObjectAccess.h"
#include "engine/util/VxRoundDecimal.h"
#include "platform/geom/Rectangle.h"

namespace vx {

// A declaration is enough for the reference parameter below; the source file includes the full
// type.
class VxRect;

// Numeric constants and stateless helpers.
struct VxMath {
    static constexpr double MIN_VALUE_FLOAT = 5e-324;
    static constexpr double MAX_VALUE_FLOAT = 1.79e+308;
    // One above the lowest int32_t, so negating it still fits.
    static constexpr int32_t MIN_VALUE_INT = -2147483647;
    static constexpr int32_t MAX_VALUE_INT = 2147483647;
    static constexpr double SQUARE_ROOT_OF_TWO = 1.41421356237;
    // Default tolerance of equal(), and the per-axis tolerance when points are compared.
    static constexpr double EPSILON = 1e-07;

    static double roundDecimal(double value, int precision) { return vx::roundDecimal(value, precision); }

    // An absent limit leaves that side open. The upper limit is applied last and wins if the two
    // cross: bound(5, 10, 3) goes to 10, then 3. NaN fails both comparisons and comes back
    // unchanged.
    static double bound(double value, std::optional<double> min = std::nullopt,
                        std::optional<double> max = std::nullopt) {
        double lowerBound = (min && value < *min) ? *min : value;
        return (max && lowerBound > *max) ? *max : lowerBound;
    }
    // The ratio is not clamped, so values outside 0..1 extrapolate: lerp(10, 20, 1.5) is 25.
    static double lerp(double a, double b, double ratio) { return (b - a) * ratio + a; }
    static bool inBounds(double value, std::optional<double> min = std::nullopt,
                         std::optional<double> max = std::nullopt) {
        return (!min || value >= *min) && (!max || value <= *max);
    }
    static bool isOdd(double n);
    static bool isEven(double n) { return !isOdd(n); }
    // Orders ascending, as a sort callback expects. NaN compares as 0 against anything.
    static int numericComparison(double num1, double num2) {
        if (num2 > num1) return -1;
        if (num2 < num1) return 1;
        return 0;
    }

    static bool pointInCoordinates(double pointX, double pointY, double rectX, double rectY, double rectWidth,
                                   double rectHeight) {
        // All four edges count as inside, so a zero-size rectangle still holds its own corner,
        // while a negative width or height holds nothing.
        return pointX >= rectX && pointX <= rectX + rectWidth && pointY >= rectY && pointY <= rectY + rectHeight;
    }
    static bool pointInVxRect(double pointX, double pointY, const VxRect& rect);
    static bool pointInRectangle(double pointX, double pointY, const platform::Rectangle& rect) {
        return pointX >= rect.x && pointX <= rect.right() && pointY >= rect.y && pointY <= rect.bottom();
    }

    // The upper limit comes before the lower one here, the reverse of wrap().
    static int32_t maxAdd(int32_t value, int32_t amount, int32_t max, int32_t min = 0);
    // Wraps into min..max inclusive; throws "Mod by 0 Error." when max == min - 1.
    static int32_t wrap(int32_t value, int32_t min, int32_t max);
    // start1 and stop1 must differ, as their difference is the divisor. Results are not clamped: 5
    // from 0..10 to 100..200 gives 10 * 5 + 100 = 150, and 20 gives 300.
    static double remapToRange(double value, double start1, double stop1, double start2, double stop2) {
        return (stop2 - start2) / (stop1 - start1) * (value - start1) + start2;
    }
    static double dotProduct(double ax, double ay, double bx, double by) { return ax * bx + ay * by; }
    static double vectorLength(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

    // Distances between sprites' reference points (position + origin), truncated to Int.
    template <typename S>
    static int32_t distanceBetween(const S& spriteA, const S& spriteB) {
        return truncLength(detail::refX(spriteA) - detail::refX(spriteB),
                           detail::refY(spriteA) - detail::refY(spriteB));
    }
    template <typename S>
    static bool isDistanceWithin(const S& spriteA, const S& spriteB, double distance, bool includeEqual = false) {
        // Works on the untruncated offsets, so a distance of 5.5 is not within 5, although
        // distanceBetween would report 5.
        return within(detail::refX(spriteA) - detail::refX(spriteB), detail::refY(spriteA) - detail::refY(spriteB),
                      distance, includeEqual);
    }
    // A weak target point is put back.
    template <typename S, typename P>
    static int32_t distanceToPoint(const S& sprite, P& target) {
        int32_t d = truncLength(detail::refX(sprite) - target.x(), detail::refY(sprite) - target.y());
        // Must follow the last read of target, since a recycled point may be handed out again with
        // other coordinates.
        target.putWeak();
        return d;
    }
    template <typename S, typename P>
    static bool isDistanceToPointWithin(const S& sprite, P& target, double distance, bool includeEqual = false) {
        bool w = within(detail::refX(sprite) - target.x(), detail::refY(sprite) - target.y(), distance, includeEqual);
        target.putWeak();
        return w;
    }

    // Decimal places in the engine's text form of n ("%.15g").
    static int32_t getDecimals(double n);
    static bool equal(double aValueA, double aValueB, double aDiff = EPSILON) {
        return std::fabs(aValueA - aValueB) <= aDiff;
    }
    // Zero counts as positive, so sameSign(0, 5) is true and sameSign(0, -5) is false.
    static int32_t signOf(double n) { return n < 0 ? -1 : 1; }
    static bool sameSign(double a, double b) { return signOf(a) == signOf(b); }

    // Polynomial sine and cosine over one turn (error up to about 0.0011).
    static double fastSin(double n);
    // Uses cos(n) = sin(n + a quarter turn), so it shares the error of fastSin.
    static double fastCos(double n) { return fastSin(n + 1.570796327); }
    static double sinh(double n) { return (std::exp(n) - std::exp(-n)) * 0.5; }

    static int32_t maxInt(int32_t a, int32_t b) { return a < b ? b : a; }
    static int32_t minInt(int32_t a, int32_t b) { return a < b ? a : b; }
    static int32_t absInt(int32_t n);

    // floor, ceil and floor(v + 0.5) through a 32-bit Int (wrapping, NaN gives INT32_MIN).
    static double floor32(double v);
    static double ceil32(double v);
    static double round32(double v);

private:
    static int32_t truncLength(double dx, double dy);
    // Compares squares to spare the square root; includeEqual decides only the case of exactly the
    // given distance.
    static bool within(double dx, double dy, double distance, bool includeEqual) {
        double d2 = dx * dx + dy * dy;
        return includeEqual ? d2 <= distance * distance : d2 < distance * distance;
    }
};

}  // namespace vx
