#pragma once
#include <cmath>

namespace platform {

struct Point {
    double x = 0;
    double y = 0;

    constexpr Point() = default;
    constexpr Point(double x_, double y_) : x(x_), y(y_) {}

    double length() const { return std::sqrt(x * x + y * y); }
    bool operator==(const Point&) const = default;
};

}  // namespace platform
