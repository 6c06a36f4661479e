/*
 * Gathers easing curves as static double-to-double functions beside numeric constants. A curve's
 * name converts directly to EaseFunction, so it can go into TweenOptions::ease as it stands;
 * overloading a name would make that conversion ambiguous.
 */
#pragma once
#include <functional>
#include <numbers>

namespace vx {

// An easing curve: maps linear progress 0..1 to eased progress.
using EaseFunction = std::function<double(double)>;

// The easing curves a tween takes as its ease. Pure functions of t.
struct VxEase {
    // No instance can be made; the struct only scopes static members.
    VxEase() = delete;

    // Half of pi, about 1.571, not two pi.
    static constexpr double PI2 = std::numbers::pi / 2;
    // Angular frequency of a sine with period 0.45, about 13.96; changing ELASTIC_PERIOD does not
    // affect it.
    static constexpr double EL = 2 * std::numbers::pi / 0.45;
    // Numbering is not ascending: by size the order is B1, B3, B2, B5, B4, B6. B3, B5 and B6 are
    // the midpoints of B1..B2, B2..B4 and B4..1; for example B3 is about 0.545, between 0.364 and
    // 0.727.
    static constexpr double B1 = 1 / 2.75;
    static constexpr double B2 = 2 / 2.75;
    static constexpr double B3 = 1.5 / 2.75;
    static constexpr double B4 = 2.5 / 2.75;
    static constexpr double B5 = 2.25 / 2.75;
    static constexpr double B6 = 2.625 / 2.75;
    static constexpr double ELASTIC_AMPLITUDE = 1;
    static constexpr double ELASTIC_PERIOD = 0.4;

    static double linear(double t);
    static double quadIn(double t);
    static double quadOut(double t);
    static double quadInOut(double t);
    static double cubeIn(double t);
    static double cubeOut(double t);
    static double cubeInOut(double t);
    static double quartIn(double t);
    static double quartOut(double t);
    static double quartInOut(double t);
    static double quintIn(double t);
    static double quintOut(double t);
    static double quintInOut(double t);
    static double smoothStepIn(double t);
    static double smoothStepOut(double t);
    static double smoothStepInOut(double t);
    static double smootherStepIn(double t);
    static double smootherStepOut(double t);
    static double smootherStepInOut(double t);
    static double sineIn(double t);
    static double sineOut(double t);
    static double sineInOut(double t);
    static double bounceIn(double t);
    static double bounceOut(double t);
    static double bounceInOut(double t);
    static double circIn(double t);
    static double circOut(double t);
    static double circInOut(double t);
    static double expoIn(double t);
    static double expoOut(double t);
    static double expoInOut(double t);
    // Back and elastic curves conventionally overshoot, so callers should not rely on results
    // within 0..1.
    static double backIn(double t);
    static double backOut(double t);
    static double backInOut(double t);
    static double elasticIn(double t);
    static double elasticOut(double t);
    static double elasticInOut(double t);
};

}  // namespace vx
