/*
 * A pair of double coordinates, (0, 0) by default, compared exactly by member.
 */
#pragma once

namespace platform {

struct Point {
    double x = 0;
    double y = 0;

    constexpr Point() = default;
    constexpr Point(double x_, double y_) : x(x_), y(y_) {}

    bool operator==(const Point&) const = default;
};

}  // namespace platform
