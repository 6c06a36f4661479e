/*
 * Implements a mutable 2D point and the pool it is recycled through. get() and weak() take a point
 * from the pool, and putWeak() returns it after an operation has used it as an argument.
 * Operations therefore copy what they need from an argument before putting it back. Changes to the
 * coordinates go through the virtual setters, so a subclass can react to them, and the mutating
 * calls return the point itself for chaining.
 */
#include "engine/math/VxPoint.h"

#include <cmath>

#include "engine/math/VxMath.h"
#include "engine/math/VxRect.h"
#include "engine/util/VxStringUtil.h"

namespace vx {

namespace {

// A point made by the pool: it finds its own shared pointer again when put back.
class PooledPoint final : public VxPoint, public std::enable_shared_from_this<PooledPoint> {
public:
    // Overrides the empty put() of the base, which is how only pool-made points find their way
    // back.
    void put() override { pool().putSelf(*this); }
};

}  // namespace

// During construction the virtual setters resolve to this class, so a subclass override does not
// run for the initial values.
VxPoint::VxPoint(double x, double y) { VxPoint::set(x, y); }

VxPool<VxPoint>& VxPoint::pool() {
    // Built on the first call, so it exists even for callers that run during static
    // initialization. The factory must make PooledPoint objects, because a plain VxPoint ignores
    // put().
    static VxPool<VxPoint> instance([] { return std::make_shared<PooledPoint>(); });
    return instance;
}

VxPoint::Ptr VxPoint::get(double x, double y) {
    Ptr point = pool().get();
    point->set(x, y);
    // Marks the point as handed out, after its old coordinates have been replaced.
    point->_inPool = false;
    return point;
}

VxPoint::Ptr VxPoint::weak(double x, double y) {
    Ptr point = get(x, y);
    // The flag makes the next operation that calls putWeak() on this point recycle it, so it
    // serves for one such call.
    point->_weak = true;
    return point;
}

VxPoint& VxPoint::set(double x, double y) {
    set_x(x);
    set_y(y);
    return *this;
}

double VxPoint::set_x(double value) { return x_ = value; }
double VxPoint::set_y(double value) { return y_ = value; }

VxPoint& VxPoint::add(double x, double y) {
    set_x(x_ + x);
    set_y(y_ + y);
    return *this;
}

VxPoint& VxPoint::addPoint(VxPoint& point) {
    addPointWeak(point);
    point.putWeak();
    return *this;
}

// The coordinates are passed by value, so adding a point to itself doubles both axes correctly
// even though x_ changes first.
VxPoint& VxPoint::addPointWeak(const VxPoint& point) { return add(point.x_, point.y_); }

VxPoint& VxPoint::subtract(double x, double y) {
    set_x(x_ - x);
    set_y(y_ - y);
    return *this;
}

VxPoint& VxPoint::subtractPoint(VxPoint& point) {
    subtractPointWeak(point);
    point.putWeak();
    return *this;
}

VxPoint& VxPoint::subtractPointWeak(const VxPoint& point) { return subtract(point.x_, point.y_); }

VxPoint& VxPoint::scale(double k) {
    set_x(x_ * k);
    set_y(y_ * k);
    return *this;
}

VxPoint& VxPoint::floor() {
    set_x(VxMath::floor32(x_));
    set_y(VxMath::floor32(y_));
    return *this;
}

VxPoint& VxPoint::ceil() {
    set_x(VxMath::ceil32(x_));
    set_y(VxMath::ceil32(y_));
    return *this;
}

VxPoint& VxPoint::round() {
    set_x(VxMath::round32(x_));
    set_y(VxMath::round32(y_));
    return *this;
}

VxPoint& VxPoint::copyFrom(VxPoint& point) {
    set_x(point.x_);
    set_y(point.y_);
    point.putWeak();
    return *this;
}

VxPoint::Ptr VxPoint::copyTo(Ptr point) const {
    // Only a null argument draws from the pool. A given point is never put back here, weak or not,
    // because it is the result.
    if (!point) point = get(0, 0);
    point->set_x(x_);
    point->set_y(y_);
    return point;
}

VxPoint& VxPoint::copyFromFlash(const platform::Point& p) {
    set_x(p.x);
    set_y(p.y);
    return *this;
}

platform::Point& VxPoint::copyToFlash(platform::Point& p) const {
    p.x = x_;
    p.y = y_;
    return p;
}

platform::Point& VxPoint::addToFlash(platform::Point& p) const {
    p.x += x_;
    p.y += y_;
    return p;
}

platform::Point& VxPoint::subtractFromFlash(platform::Point& p) const {
    p.x -= x_;
    p.y -= y_;
    return p;
}

VxPoint& VxPoint::transform(const platform::Matrix& m) {
    // Both results are computed before either is stored, as ny still needs the old x_.
    double nx = x_ * m.a + y_ * m.c + m.tx;
    double ny = x_ * m.b + y_ * m.d + m.ty;
    return set(nx, ny);
}

bool VxPoint::inCoords(double left, double top, double width, double height) const {
    return VxMath::pointInCoordinates(x_, y_, left, top, width, height);
}

bool VxPoint::inRect(const VxRect& rect) const { return VxMath::pointInVxRect(x_, y_, rect); }

double VxPoint::distanceTo(VxPoint& point) const {
    double d = VxMath::vectorLength(x_ - point.x_, y_ - point.y_);
    point.putWeak();
    return d;
}

bool VxPoint::equals(VxPoint& point) const {
    // The tolerance applies to each axis alone, so the points may lie slightly further apart than
    // EPSILON along a diagonal.
    bool same = std::fabs(x_ - point.x_) <= VxMath::EPSILON && std::fabs(y_ - point.y_) <= VxMath::EPSILON;
    point.putWeak();
    return same;
}

double VxPoint::angleBetween(VxPoint& point) const {
    double dx = point.x_ - x_;
    double dy = point.y_ - y_;
    point.putWeak();
    // Coinciding points would divide zero by zero below.
    if (dx == 0 && dy == 0) return 0;
    const double c1 = M_PI * 0.25;
    const double c2 = 3 * c1;
    const double ay = std::fabs(dy);
    // Stands in for atan2 with a linear ratio, exact at multiples of 45 degrees and a few degrees
    // off between them. An offset of (1, 2) gives 45 + 45 / 3 = 60, so the result is 150, where
    // the true angle is about 153.4.
    double a = dx >= 0 ? c1 - c1 * ((dx - ay) / (dx + ay)) : c2 - c1 * ((dx + ay) / (ay - dx));
    if (dy < 0) a = -a;
    double degrees = (180 / M_PI) * a;
    // Turns the zero direction from right to up and keeps the result within -180..180: right (0)
    // becomes 90, and left (180) becomes -90.
    return degrees > 90 ? degrees - 270 : degrees + 90;
}

VxPoint& VxPoint::rotate(VxPoint& pivot, double degrees) {
    double radians = (M_PI / 180) * degrees;
    double sine = VxMath::fastSin(radians);
    double cosine = VxMath::fastSin(radians + 1.570796327);
    // Both offsets are taken before set_x changes x_, since the new y depends on the old x.
    double dx = x_ - pivot.x_;
    double dy = y_ - pivot.y_;
    set_x(cosine * dx - sine * dy + pivot.x_);
    set_y(sine * dx + cosine * dy + pivot.y_);
    pivot.putWeak();
    return *this;
}

std::string VxPoint::toString() const {
    return VxStringUtil::getDebugString({LabelValuePair::weak("x", x_), LabelValuePair::weak("y", y_)});
}

}  // namespace vx
