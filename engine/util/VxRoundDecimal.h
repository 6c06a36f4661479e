#pragma once
#include <cmath>

namespace vx {

// floor(value * 10^precision + 0.5) / 10^precision, all in doubles.
inline double roundDecimal(double value, int precision) {
    double mult = 1;
    for (int i = 0; i < precision; ++i) mult *= 10;
    return std::floor(value * mult + 0.5) / mult;
}

}  // namespace vx
