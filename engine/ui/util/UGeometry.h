#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/VxPoint.h"
#include "platform/geom/Point.h"

namespace vx {
class VxObject;
}

// Fitting sizes to ratios and bounds, centring, and simple overlap tests.
namespace vx::U {

// (width, height) with width / height brought to `ratio` (when above 0) along `axis`:
// axis 1 derives the height from the width, any other the width from the height.
// Neither ends below 1. A new unpooled point unless one is given.
VxPoint::Ptr applyResize(double ratio, int32_t axis, double width, double height, VxPoint::Ptr point = nullptr);
// A widget side as given, except that a negative one (a layout's -1: left out) is 1 pixel.
inline int givenSide(int side) { return side < 0 ? 1 : side; }
// Moves b so that its centre lies on a's centre on the chosen axes.
void center(const VxObject& a, VxObject& b, bool centerX = true, bool centerY = true);

// Clamps the point to the bounds' min_width, min_height, max_width and max_height (those
// that are set, in that order, so a maximum below its minimum wins). No bounds: unchanged.
template <typename Bounds>
platform::Point& conformToBounds(platform::Point& point, const Bounds* bounds) {
    if (!bounds) return point;
    if (bounds->min_width && point.x < *bounds->min_width) point.x = *bounds->min_width;
    if (bounds->min_height && point.y < *bounds->min_height) point.y = *bounds->min_height;
    if (bounds->max_width && point.x > *bounds->max_width) point.x = *bounds->max_width;
    if (bounds->max_height && point.y > *bounds->max_height) point.y = *bounds->max_height;
    return point;
}

// Pooled point (sign of a.x - b.x, sign of a.y - b.y).
VxPoint::Ptr obj_direction(const VxObject& a, const VxObject& b);
// r1^2 + r2^2 >= distance^2 (not the square of the radii's sum).
bool circle_test(double x1 = 0, double y1 = 0, double r1 = 0, double x2 = 0, double y2 = 0, double r2 = 0);
bool point_circle_test(double px, double py, double cx, double cy, double r);
// Whether the boxes overlap or touch.
bool aabb_test(const VxObject& a, const VxObject& b);
// The same on boxes grown (or shrunk) about their centres by the factors.
bool aabb_test_mult(const VxObject& a, const VxObject& b, double factorA = 1, double factorB = 1);
// Pooled points of the grid, row by row, ends included.
std::vector<VxPoint::Ptr> getLocList(int32_t xStart, int32_t yStart, int32_t xEnd, int32_t yEnd);

}  // namespace vx::U
