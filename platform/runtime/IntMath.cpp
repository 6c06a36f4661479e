/*
 * Converts doubles and takes remainders with a defined outcome for the inputs where plain C++ has
 * none.
 */
#include "platform/runtime/IntMath.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace platform {

int32_t toInt32(double v) {
    if (std::isnan(v)) return std::numeric_limits<int32_t>::min();
    constexpr double twoTo63 = 9223372036854775808.0;
    // Outside this range the cast below is undefined.
    if (v >= twoTo63 || v < -twoTo63) return 0;  // infinities too
    auto wide = static_cast<int64_t>(v);
    // 4294967297.0 is 2^32 + 1, so it gives 1.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(wide)));
}

int32_t intMod(int32_t a, int32_t b) {
    if (b == 0) throw std::runtime_error("Mod by 0 Error.");
    // INT32_MIN % -1 would overflow.
    if (b == -1) return 0;
    return a % b;
}

}  // namespace platform
