/*
 * Maps the linear progress of a tween to a shaped one through stateless functions of t, meant for
 * t from 0 to 1. The "In" curves start slowly, the "Out" curves end slowly, and the "InOut" curves
 * join a half of each at t = 0.5. Results may leave the range 0 to 1 in the back and elastic
 * families, so users of the result must accept overshoot.
 */
#include "engine/tween/VxEase.h"

#include <cmath>
#include <numbers>

namespace vx {

namespace {
constexpr double PI = std::numbers::pi;

double smoothStep(double x) { return x * x * (3 - 2 * x); }
double smootherStep(double x) { return x * x * x * (x * (6 * x - 15) + 10); }

// Four parabolas of equal steepness, with their low points at 0, 0.75, 0.9375 and 0.984375: each
// rebound is a quarter as deep as the one before. The tests rely on rising limits.
double bounce(double x) {
    if (x < VxEase::B1) return 7.5625 * x * x;
    if (x < VxEase::B2) return 7.5625 * (x - VxEase::B3) * (x - VxEase::B3) + 0.75;
    if (x < VxEase::B4) return 7.5625 * (x - VxEase::B5) * (x - VxEase::B5) + 0.9375;
    return 7.5625 * (x - VxEase::B6) * (x - VxEase::B6) + 0.984375;
}

// Phase shared by elasticIn and elasticOut.
double elasticPhase() {
    // Shifts the sine so that elasticIn is 1 at t = 1 and elasticOut is 0 at t = 0. An amplitude
    // below 1 would put asin out of its domain.
    return VxEase::ELASTIC_PERIOD / (PI * 2) * std::asin(1 / VxEase::ELASTIC_AMPLITUDE);
}
}  // namespace

double VxEase::linear(double t) { return t; }
double VxEase::quadIn(double t) { return t * t; }
double VxEase::quadOut(double t) { return -t * (t - 2); }
double VxEase::quadInOut(double t) { return t <= 0.5 ? t * t * 2 : 1 - (t - 1) * (t - 1) * 2; }
double VxEase::cubeIn(double t) { return t * t * t; }
double VxEase::cubeOut(double t) { return std::pow(t - 1, 3) + 1; }
double VxEase::cubeInOut(double t) { return t <= 0.5 ? t * t * t * 4 : std::pow(t - 1, 3) * 4 + 1; }
double VxEase::quartIn(double t) { return t * t * t * t; }
double VxEase::quartOut(double t) { return 1 - std::pow(t - 1, 4); }

double VxEase::quartInOut(double t) {
    if (t <= 0.5) return t * t * t * t * 8;
    // u runs from -1 to 0 in the second half: t = 0.75 gives u = -0.5 and a result of 0.96875.
    double u = t * 2 - 2;
    return (1 - u * u * u * u) / 2 + 0.5;
}

double VxEase::quintIn(double t) { return t * t * t * t * t; }
double VxEase::quintOut(double t) { return std::pow(t - 1, 5) + 1; }

double VxEase::quintInOut(double t) {
    double a = t * 2;
    if (a < 1) return a * a * a * a * a / 2;
    double b = a - 2;
    return (b * b * b * b * b + 2) / 2;
}

// Stretches the first half of the step to the full range; smoothStep(0.5) is 0.5, so doubling it
// ends at 1. For t = 0.5 the result is 0.3125.
double VxEase::smoothStepIn(double t) { return 2 * smoothStep(t / 2); }
// The second half of the step, doubled and lowered by 1 so that it starts at 0.
double VxEase::smoothStepOut(double t) { return 2 * smoothStep(t / 2 + 0.5) - 1; }
double VxEase::smoothStepInOut(double t) { return smoothStep(t); }
double VxEase::smootherStepIn(double t) { return 2 * smootherStep(t / 2); }
double VxEase::smootherStepOut(double t) { return 2 * smootherStep(t / 2 + 0.5) - 1; }
double VxEase::smootherStepInOut(double t) { return smootherStep(t); }
double VxEase::sineIn(double t) { return 1 - std::cos(PI2 * t); }
double VxEase::sineOut(double t) { return std::sin(PI2 * t); }
double VxEase::sineInOut(double t) { return 0.5 - std::cos(PI * t) / 2; }
// bounceOut turned around in both time and value.
double VxEase::bounceIn(double t) { return 1 - bounce(1 - t); }
double VxEase::bounceOut(double t) { return bounce(t); }

double VxEase::bounceInOut(double t) {
    // Each half plays a full bounce at double speed: t = 0.25 uses bounce(0.5) mirrored, t = 0.75
    // uses it directly.
    return t < 0.5 ? (1 - bounce(1 - 2 * t)) / 2 : bounce(2 * t - 1) / 2 + 0.5;
}

// A t above 1 makes the root negative and the result not a number.
double VxEase::circIn(double t) { return -(std::sqrt(1 - t * t) - 1); }
double VxEase::circOut(double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }

double VxEase::circInOut(double t) {
    if (t <= 0.5) return (std::sqrt(1 - t * t * 4) - 1) / -2;
    return (std::sqrt(1 - (t * 2 - 2) * (t * 2 - 2)) + 1) / 2;
}

// Starts at 2 to the power -10, about 0.001, rather than 0. expoOut likewise stops just short of
// 1; VxTween::update sets the exact end value itself.
double VxEase::expoIn(double t) { return std::pow(2, 10 * (t - 1)); }
double VxEase::expoOut(double t) { return -std::pow(2, -10 * t) + 1; }

double VxEase::expoInOut(double t) {
    return t < 0.5 ? std::pow(2, 10 * (t * 2 - 1)) / 2 : (-std::pow(2, -10 * (t * 2 - 1)) + 2) / 2;
}

// Negative until t is about 0.63: t = 0.5 gives about -0.088.
double VxEase::backIn(double t) { return t * t * (2.70158 * t - 1.70158); }

double VxEase::backOut(double t) {
    double u = t - 1;
    // The mirror of backIn, so it overshoots 1: t = 0.5 gives about 1.088.
    return 1 - u * u * (-2.70158 * u - 1.70158);
}

double VxEase::backInOut(double t) {
    double a = t * 2;
    if (a < 1) return a * a * (2.70158 * a - 1.70158) / 2;
    double b = a - 2;
    return (1 - b * b * (-2.70158 * b - 1.70158)) / 2 + 0.5;
}

double VxEase::elasticIn(double t) {
    double a = t - 1;
    return -(ELASTIC_AMPLITUDE * std::pow(2, 10 * a) * std::sin((a - elasticPhase()) * (PI * 2) / ELASTIC_PERIOD));
}

double VxEase::elasticOut(double t) {
    return ELASTIC_AMPLITUDE * std::pow(2, -10 * t) * std::sin((t - elasticPhase()) * (PI * 2) / ELASTIC_PERIOD) + 1;
}

double VxEase::elasticInOut(double t) {
    double c = t - 0.5;
    // The quarter period makes the sine -1 at t = 0.5, so both branches give 0.5 there and meet.
    double w = (c - ELASTIC_PERIOD / 4) * (PI * 2) / ELASTIC_PERIOD;
    if (t < 0.5) return -0.5 * std::sin(w) * std::pow(2, 10 * c);
    return 0.5 * std::sin(w) * std::pow(2, -10 * c) + 1;
}

}  // namespace vx
