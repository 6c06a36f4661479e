/*
 * An axis-aligned box kept as its top-left corner and size, with containment, intersection and
 * union. A width or height of zero or less counts as empty.
 */
#pragma once
#include <algorithm>

#include "platform/geom/Point.h"

namespace platform {

struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    constexpr Rectangle() = default;
    constexpr Rectangle(double x_, double y_, double width_, double height_)
        : x(x_), y(y_), width(width_), height(height_) {}

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // The right and bottom edges lie outside: with x 0 and width 10, 9.9 is inside and 10 is not.
    bool contains(double px, double py) const { return px >= x && py >= y && px < right() && py < bottom(); }

    Rectangle intersection(const Rectangle& o) const {
        double l = std::max(x, o.x), t = std::max(y, o.y);
        double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        // Boxes that merely touch also give the default box at (0, 0).
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }
    Rectangle unionWith(const Rectangle& o) const {
        // An empty box must not stretch the result towards its position.
        if (isEmpty()) return o;
        if (o.isEmpty()) return *this;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
    bool operator==(const Rectangle&) const = default;
};

}  // namespace platform
