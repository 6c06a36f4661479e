#pragma once
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/runtime/IntMath.h"

namespace game {

// The displayed score one frame closer to the stored one: `rate` of the remaining
// difference, rounded down, snapping once within 10.
inline int32_t approachScore(int32_t shown, int32_t intended, double rate) {
    const int32_t next = platform::toInt32(std::floor(shown + (double(intended) - shown) * rate));
    return std::abs(double(next) - intended) <= 10 ? intended : next;
}

}  // namespace game
