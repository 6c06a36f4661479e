/*
 * Rounds to a number of decimals: 87.456 at 2 gives floor(8746.1) / 100 = 87.46.
 */
#include "sourceQRV/scoring/HelperFunctions.h"

#include <cmath>

#include "platform/runtime/IntMath.h"

namespace game {

double HelperFunctions::truncateFloat(double x, int decimals) {
    double p = std::pow(10.0, decimals);
    return platform::toInt32(std::floor(x * p + 0.5)) / p;
}

}  // namespace game
