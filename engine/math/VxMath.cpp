/*
 * Holds the bodies that need 32-bit integer arithmetic, number text or the full rectangle type.
 * Sums and products on int32_t go through platform calls because overflow of the plain signed
 * operators is undefined in C++. No state is kept between calls.
 */
#include "engine/math/VxMath.h"

#include "engine/math/VxRect.h"
#include "platform/runtime/IntMath.h"
#include "platform/runtime/NumberText.h"

namespace vx {

using platform::toInt32;

bool VxMath::isOdd(double n) { return (toInt32(n) & 1) != 0; }

bool VxMath::pointInVxRect(double pointX, double pointY, const VxRect& rect) {
    return pointInCoordinates(pointX, pointY, rect.x, rect.y, rect.width, rect.height);
}

int32_t VxMath::maxAdd(int32_t value, int32_t amount, int32_t max, int32_t min) {
    int32_t sum = platform::wrapAdd(value, amount);
    if (sum > max) return max;
    if (sum <= min) return min;
    return sum;
}

int32_t VxMath::wrap(int32_t value, int32_t min, int32_t max) {
    int32_t range = platform::wrapAdd(platform::wrapSub(max, min), 1);
    if (value < min) {
        // Lifts a low value by whole ranges so that the remainder below is not negative. For
        // wrap(-7, 0, 4) the range is 5, turns is 2.4, cut to 2, and -7 + 10 gives 3.
        double turns = (double(min) - double(value)) / double(range) + 1;
        value = platform::wrapAdd(value, platform::wrapMul(range, toInt32(turns)));
    }
    return platform::wrapAdd(min, platform::intMod(platform::wrapSub(value, min), range));
}

int32_t VxMath::getDecimals(double n) {
    // The text holds at most one point; the exponent of "1.5e-05" counts as decimals.
    std::string text = platform::numberText(n);
    auto dot = text.find('.');
    return dot == std::string::npos ? 0 : int32_t(text.size() - dot - 1);
}

double VxMath::fastSin(double n) {
    n *= 0.3183098862;
    // n now counts half turns; taking off an even number keeps the phase, so 1.5 becomes -0.5.
    if (n > 1) n -= toInt32(std::ceil(n)) & ~1;
    else if (n < -1) n += toInt32(std::ceil(-n)) & ~1;
    if (n > 0) return n * (3.1 + n * (0.5 + n * (-7.2 + n * 3.6)));
    return n * (3.1 - n * (0.5 + n * (7.2 + n * 3.6)));
}

int32_t VxMath::absInt(int32_t n) { return n < 0 ? platform::wrapSub(0, n) : n; }

double VxMath::floor32(double v) { return toInt32(std::floor(v)); }
double VxMath::ceil32(double v) { return toInt32(std::ceil(v)); }
// Halves go up: 2.5 gives 3 and -2.5 gives -2, where std::round would give -3.
double VxMath::round32(double v) { return toInt32(std::floor(v + 0.5)); }

int32_t VxMath::truncLength(double dx, double dy) { return toInt32(vectorLength(dx, dy)); }

}  // namespace vx
