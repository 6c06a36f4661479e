/*
 * Fits sizes to a ratio, centres objects and tests overlaps with plain arithmetic on positions and
 * sizes. Both box tests end in spansMeet, run for x and then for y, and boxes meet only when both
 * spans do. Touching counts as overlap in the circle tests as well.
 */
#include "engine/ui/util/UGeometry.h"

#include <cmath>

#include "engine/camera/VxObject.h"
#include "platform/runtime/IntMath.h"

namespace vx::U {
namespace {

int sign(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// Whether two spans [left, right] meet, each grown by `grow` on both sides.
bool spansMeet(double leftA, double rightA, double growA, double leftB, double rightB, double growB) {
    leftA -= growA, rightA += growA, leftB -= growB, rightB += growB;
    // Compares twice the distance between the centres with the sum of the lengths, which avoids
    // halving. Spans 0 to 10 and 10 to 20 give 20 >= 30 - 10, so touching ends meet.
    return (rightA - leftA) + (rightB - leftB) >= std::abs((rightB + leftB) - (rightA + leftA));
}

}  // namespace

VxPoint::Ptr applyResize(double ratio, int32_t axis, double width, double height, VxPoint::Ptr point) {
    if (!point) point = std::make_shared<VxPoint>();
    if (ratio > 0 && std::abs(width / height - ratio) > 0.0001) {
        if (axis == 1)
            height = width / ratio;
        else
            width = height * ratio;
    }
    if (platform::toInt32(width) < 1) width = 1;
    if (platform::toInt32(height) < 1) height = 1;
    point->set(width, height);
    return point;
}

void center(const VxObject& a, VxObject& b, bool centerX, bool centerY) {
    if (centerX) b.set_x(a.x + (a.get_width() - b.get_width()) * 0.5);
    if (centerY) b.set_y(a.y + (a.get_height() - b.get_height()) * 0.5);
}

VxPoint::Ptr obj_direction(const VxObject& a, const VxObject& b) {
    return VxPoint::get(sign(a.x - b.x), sign(a.y - b.y));
}

bool circle_test(double x1, double y1, double r1, double x2, double y2, double r2) {
    double dx = x1 - x2, dy = y1 - y2;
    return r1 * r1 + r2 * r2 >= dx * dx + dy * dy;
}

bool point_circle_test(double px, double py, double cx, double cy, double r) {
    double dx = px - cx, dy = py - cy;
    return r * r >= dx * dx + dy * dy;
}

bool aabb_test(const VxObject& a, const VxObject& b) { return aabb_test_mult(a, b); }

bool aabb_test_mult(const VxObject& a, const VxObject& b, double factorA, double factorB) {
    double aw = a.get_width(), ah = a.get_height(), bw = b.get_width(), bh = b.get_height();
    // Half of the size change goes to each side: 10 at factor 1.5 gives 2.5, and a factor below 1
    // gives a negative margin.
    auto grow = [](double size, double factor) { return (size * factor - size) * 0.5; };
    return spansMeet(a.x, a.x + aw, grow(aw, factorA), b.x, b.x + bw, grow(bw, factorB)) &&
           spansMeet(a.y, a.y + ah, grow(ah, factorA), b.y, b.y + bh, grow(bh, factorB));
}

std::vector<VxPoint::Ptr> getLocList(int32_t xStart, int32_t yStart, int32_t xEnd, int32_t yEnd) {
    std::vector<VxPoint::Ptr> out;
    // The 64-bit counters let the loops end when a bound is the largest int32; reversed bounds
    // give an empty list.
    for (int64_t y = yStart; y <= yEnd; ++y)
        for (int64_t x = xStart; x <= xEnd; ++x) out.push_back(VxPoint::get(double(x), double(y)));
    return out;
}

}  // namespace vx::U
