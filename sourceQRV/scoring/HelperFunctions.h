#pragma once

namespace game {

class HelperFunctions {
public:
    // x rounded to `decimals` places, halves upward: floor(x * 10^n + 0.5) as a 32-bit
    // integer, divided by 10^n.
    static double truncateFloat(double x, int decimals);
};

}  // namespace game
