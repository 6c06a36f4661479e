/*
 * Measures a quadratic curve by integrating its speed in closed form, and by adding up short
 * chords when that form gives no finite number.
 */
#include "engine/tween/QuadCurve.h"

#include <cmath>

namespace vx {

namespace {
double polylineLength(double x0, double y0, double x1, double y1, double x2, double y2) {
    constexpr int STEPS = 256;
    double length = 0, px = x0, py = y0;
    for (int i = 1; i <= STEPS; ++i) {
        double t = static_cast<double>(i) / STEPS, u = 1 - t;
        double x = x0 * u * u + 2 * u * t * x1 + x2 * t * t;
        double y = y0 * u * u + 2 * u * t * y1 + y2 * t * t;
        length += std::hypot(x - px, y - py);
        px = x;
        py = y;
    }
    return length;
}
}  // namespace

double quadCurveLength(double x0, double y0, double x1, double y1, double x2, double y2) {
    double ax = x0 - 2 * x1 + x2, ay = y0 - 2 * y1 + y2;
    double bx = 2 * x1 - 2 * x0, by = 2 * y1 - 2 * y0;
    // The squared speed at t is A * t * t + B * t + C, which the formula below integrates from 0
    // to 1.
    double A = 4 * (ax * ax + ay * ay);
    double B = 4 * (ax * bx + ay * by);
    double C = bx * bx + by * by;
    // The control point is the midpoint: (0, 0), (5, 0), (10, 0) gives C = 100 and length 10.
    if (A == 0) return std::sqrt(C);  // a straight line run at constant speed

    double S = 2 * std::sqrt(A + B + C);
    double A2 = std::sqrt(A);
    double A32 = 2 * A * A2;
    double C2 = 2 * std::sqrt(C);
    double BA = B / A2;
    double length =
        (A32 * S + A2 * B * (S - C2) + (4 * C * A - B * B) * std::log((2 * A2 + BA + S) / (BA + C2))) / (4 * A32);
    // For (0, 0), (10, 0), (0, 0), BA + C2 is -40 + 40 = 0 and the result is not a number; the
    // polyline gives 10.
    return std::isfinite(length) ? length : polylineLength(x0, y0, x1, y1, x2, y2);
}

}  // namespace vx
