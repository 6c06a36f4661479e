/*
 * Implements a pooled rectangle stored as a corner plus width and height, with the other edges
 * derived from them. Operations that combine shapes work on edges first, then write the result
 * back as position and size through set(). Weak arguments go back to their pool once their values
 * have been read. Containment includes the edges, while overlap and intersection need a shared
 * area.
 */
#include "engine/math/VxRect.h"

#include <algorithm>
#include <cmath>

#include "engine/math/VxMath.h"
#include "engine/math/VxPoint.h"
#include "engine/util/VxStringUtil.h"

namespace vx {

namespace {
// min/max with the standard library's rule on NaN operands.
double minOf(double a, double b) { return std::isnan(a) || std::isnan(b) ? NAN : std::min(a, b); }
// With a NaN operand std::max returns its first argument, so the result would depend on the order;
// the check passes NaN on from either side.
double maxOf(double a, double b) { return std::isnan(a) || std::isnan(b) ? NAN : std::max(a, b); }
}  // namespace

VxPool<VxRect>& VxRect::_pool() {
    static VxPool<VxRect> instance;
    return instance;
}

VxRect::Ptr VxRect::get(double x, double y, double width, double height) {
    Ptr rect = pool().get();
    rect->set(x, y, width, height);
    // Marks the rectangle as handed out, once its old values have been replaced.
    rect->_inPool = false;
    return rect;
}

VxRect::Ptr VxRect::weak(double x, double y, double width, double height) {
    Ptr rect = get(x, y, width, height);
    rect->_weak = true;
    return rect;
}

void VxRect::put() { pool().putSelf(*this); }

double VxRect::set_left(double value) {
    // Holds the right edge still, and must run before x changes. With x 10 and width 20, a new
    // left of 15 leaves width 15, and the right edge stays at 30.
    width -= value - x;
    return x = value;
}

double VxRect::set_right(double value) {
    // x stays put, so a value left of x makes the width negative.
    width = value - x;
    return value;
}

double VxRect::set_top(double value) {
    // Keeps the bottom edge in place, so the height is adjusted while y still has its old value.
    height -= value - y;
    return y = value;
}

double VxRect::set_bottom(double value) {
    height = value - y;
    return value;
}

VxRect& VxRect::set(double nx, double ny, double w, double h) {
    x = nx;
    y = ny;
    width = w;
    height = h;
    return *this;
}

VxRect& VxRect::setPosition(double nx, double ny) {
    x = nx;
    y = ny;
    return *this;
}

VxRect& VxRect::setSize(double w, double h) {
    width = w;
    height = h;
    return *this;
}

VxRect& VxRect::offset(double dx, double dy) {
    x += dx;
    y += dy;
    return *this;
}

VxRect& VxRect::floor() {
    // Position and size are floored separately, so the far edge can move by more than its own
    // fraction: x 1.6 with width 1.6 ends at 3.2 before and at 2 after.
    return set(VxMath::floor32(x), VxMath::floor32(y), VxMath::floor32(width), VxMath::floor32(height));
}

VxRect& VxRect::ceil() {
    return set(VxMath::ceil32(x), VxMath::ceil32(y), VxMath::ceil32(width), VxMath::ceil32(height));
}

VxRect& VxRect::round() {
    return set(VxMath::round32(x), VxMath::round32(y), VxMath::round32(width), VxMath::round32(height));
}

VxRect& VxRect::copyFrom(VxRect& rect) {
    set(rect.x, rect.y, rect.width, rect.height);
    // Comes after set() because the pool may hand the source out again.
    rect.putWeak();
    return *this;
}

VxRect& VxRect::copyTo(VxRect& rect) const {
    rect.set(x, y, width, height);
    rect.putWeak();
    return rect;
}

VxRect& VxRect::copyFromFlash(const platform::Rectangle& r) { return set(r.x, r.y, r.width, r.height); }

platform::Rectangle& VxRect::copyToFlash(platform::Rectangle& r) const {
    r = {x, y, width, height};
    return r;
}

// Grows this rectangle to the smallest one holding both: 0, 0, 10, 10 with 5, 5, 10, 10 gives 0,
// 0, 15, 15. A zero-size rectangle still counts by its position and can stretch the result.
VxRect& VxRect::union_(VxRect& rect) {
    double minX = minOf(x, rect.x);
    double minY = minOf(y, rect.y);
    // Far edges are read before set(), as they depend on the old position and size.
    double maxX = maxOf(right(), rect.right());
    double maxY = maxOf(bottom(), rect.bottom());
    rect.putWeak();
    return set(minX, minY, maxX - minX, maxY - minY);
}

// Treats the point as a rectangle of no size, so a point already inside leaves the bounds as they
// were.
VxRect& VxRect::unionWithPoint(VxPoint& point) {
    double minX = minOf(x, point.x());
    double minY = minOf(y, point.y());
    double maxX = maxOf(right(), point.x());
    double maxY = maxOf(bottom(), point.y());
    point.putWeak();
    return set(minX, minY, maxX - minX, maxY - minY);
}

// The points may be any two opposite corners: (5, 1) and (2, 4) give x 2, y 1, width 3, height 3.
// The previous bounds are discarded.
VxRect& VxRect::fromTwoPoints(VxPoint& point1, VxPoint& point2) {
    double minX = minOf(point1.x(), point2.x());
    double maxX = maxOf(point1.x(), point2.x());
    double minY = minOf(point1.y(), point2.y());
    double maxY = maxOf(point1.y(), point2.y());
    point1.putWeak();
    point2.putWeak();
    return set(minX, minY, maxX - minX, maxY - minY);
}

VxRect::Ptr VxRect::intersection(VxRect& rect, Ptr result) const {
    if (!result) result = get(0, 0, 0, 0);
    // The shared area runs from the larger of the near edges to the smaller of the far ones: 0, 0,
    // 10, 10 and 5, 5, 10, 10 share 5, 5, 5, 5.
    double x0 = maxOf(x, rect.x);
    double x1 = minOf(right(), rect.right());
    double y0 = maxOf(y, rect.y);
    double y1 = minOf(bottom(), rect.bottom());
    rect.putWeak();
    // Rectangles that only touch share no area, in line with overlaps(). A result newly taken from
    // the pool then stays at zero size.
    if (x0 >= x1 || y0 >= y1) return result;
    result->set(x0, y0, x1 - x0, y1 - y0);
    return result;
}

bool VxRect::overlaps(VxRect& rect) const {
    // Strict comparisons: a rectangle ending at x 10 does not overlap one starting there.
    bool result = rect.x + rect.width > x && rect.x < x + width && rect.y + rect.height > y && rect.y < y + height;
    rect.putWeak();
    return result;
}

bool VxRect::containsPoint(VxPoint& point) const {
    // Unlike overlaps(), a point lying exactly on an edge counts as inside.
    bool result = VxMath::pointInCoordinates(point.x(), point.y(), x, y, width, height);
    point.putWeak();
    return result;
}

bool VxRect::equals(VxRect& rect) const {
    // Each field may differ by up to EPSILON, which absorbs small rounding errors from earlier
    // edge arithmetic.
    bool result = VxMath::equal(x, rect.x) && VxMath::equal(y, rect.y) && VxMath::equal(width, rect.width) &&
                  VxMath::equal(height, rect.height);
    rect.putWeak();
    return result;
}

std::string VxRect::toString() const {
    return VxStringUtil::getDebugString({LabelValuePair::weak("x", x), LabelValuePair::weak("y", y),
                                         LabelValuePair::weak("w", width), LabelValuePair::weak("h", height)});
}

}  // namespace vx
