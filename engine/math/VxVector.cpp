/*
 * Vector arithmetic on a VxPoint that the vector only refers to, so every setter here writes
 * through to that point. Methods that return a point fill the caller's target or, when it is null,
 * one from the pool. The variants ending in Weak only read their arguments, while their plain
 * counterparts finish reading and then call putWeak, because a point that is back in the pool may
 * be handed out again. Three static scratch points are shared by all vectors, so a value left in
 * one lasts only until the next method that uses it.
 */
#include "engine/math/VxVector.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/runtime/IntMath.h"

namespace vx {

namespace {
// Marks "no meeting point"; it fails every comparison, so callers must test it with isnan.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
VxPoint::Ptr orPooled(VxPoint::Ptr target) { return target ? target : VxPoint::get(0, 0); }
}  // namespace

VxPoint& VxVector::_vector1() {
    static VxPoint p;
    return p;
}
VxPoint& VxVector::_vector2() {
    static VxPoint p;
    return p;
}
VxPoint& VxVector::_vector3() {
    static VxPoint p;
    return p;
}

double VxVector::get_length() const { return std::sqrt(get_lengthSquared()); }
double VxVector::get_lengthSquared() const { return point.x() * point.x() + point.y() * point.y(); }

// Goes through the angle, so a negative length turns the vector round. Below EPSILON on both axes
// there is no usable direction and the point is left as it is, yet the requested length is still
// returned.
double VxVector::set_length(double length) {
    if (!isZero()) {
        double a = std::atan2(point.y(), point.x());
        point.set_x(length * std::cos(a));
        point.set_y(length * std::sin(a));
    }
    return length;
}

double VxVector::get_radians() const { return isZero() ? 0 : std::atan2(point.y(), point.x()); }

double VxVector::set_radians(double radians) {
    // Read before set_x, which would change the length.
    double len = get_length();
    point.set_x(len * std::cos(radians));
    point.set_y(len * std::sin(radians));
    return radians;
}

double VxVector::get_degrees() const { return get_radians() * 180 / M_PI; }

double VxVector::set_degrees(double degrees) {
    set_radians((M_PI / 180) * degrees);
    return degrees;
}

// The cosine of the direction, with 0 instead of a division by zero.
double VxVector::get_dx() const { return isZero() ? 0 : point.x() / get_length(); }
double VxVector::get_dy() const { return isZero() ? 0 : point.y() / get_length(); }

VxPoint::Ptr VxVector::clone(VxPoint::Ptr target) const {
    target = orPooled(std::move(target));
    target->set_x(point.x());
    target->set_y(point.y());
    return target;
}

VxPoint::Ptr VxVector::addNew(VxPoint& v) const {
    auto result = clone();
    result->addPoint(v);
    return result;
}

VxPoint::Ptr VxVector::subtractNew(VxPoint& v) const {
    auto result = clone();
    result->subtractPoint(v);
    return result;
}

VxPoint::Ptr VxVector::scaleNew(double k) const {
    auto result = clone();
    result->scale(k);
    return result;
}

VxPoint::Ptr VxVector::negateNew() const {
    auto result = clone();
    // The temporary vector writes through to the pooled copy, so this point keeps its sign.
    VxVector(*result).negate();
    return result;
}

double VxVector::dotProductWeak(const VxPoint& v) const { return point.x() * v.x() + point.y() * v.y(); }

double VxVector::dotProduct(VxPoint& v) const {
    double d = dotProductWeak(v);
    v.putWeak();
    return d;
}

// Works on a scratch copy, so v keeps its length and can be put back before the last product. For
// (3, 4) and v = (0, 5) the copy becomes (0, 1) and the result is 4.
double VxVector::dotProdWithNormalizing(VxPoint& v) const {
    VxVector n(_vector1());
    n.set_x(v.x());
    n.set_y(v.y());
    if (!n.isZero()) n.scale(1 / n.get_length());
    v.putWeak();
    return dotProductWeak(n.point);
}

// The dot product of this vector's left normal with v, which is crossProductLengthWeak with the
// opposite sign.
double VxVector::perpProductWeak(const VxPoint& v) const { return point.y() * v.x() - point.x() * v.y(); }

double VxVector::perpProduct(VxPoint& v) const {
    double d = perpProductWeak(v);
    v.putWeak();
    return d;
}

double VxVector::crossProductLengthWeak(const VxPoint& v) const { return point.x() * v.y() - point.y() * v.x(); }

double VxVector::crossProductLength(VxPoint& v) const {
    double d = crossProductLengthWeak(v);
    v.putWeak();
    return d;
}

double VxVector::distSquared(VxPoint& v) const {
    double dx = v.x() - point.x();
    double dy = v.y() - point.y();
    v.putWeak();
    return dx * dx + dy * dy;
}

double VxVector::dist(VxPoint& v) const { return std::sqrt(distSquared(v)); }

double VxVector::radiansBetween(VxPoint& v) const {
    // A zero vector makes this 0 / 0, and the NaN is passed on below. For (1, 0) and (1, 1) it is
    // 1 / 1.414 = 0.707, giving about 0.785 radians.
    double q = dotProductWeak(v) / (VxVector(v).get_length() * get_length());
    v.putWeak();
    // Rounding can push the quotient of parallel vectors just past +-1.
    return std::acos(std::isnan(q) ? q : std::clamp(q, -1.0, 1.0));
}

double VxVector::degreesBetween(VxPoint& v) const { return radiansBetween(v) * 180 / M_PI; }

int32_t VxVector::sign(VxPoint& a, VxPoint& b) const {
    double s = (b.y() - point.y()) * (a.x() - point.x()) - (a.y() - point.y()) * (b.x() - point.x());
    a.putWeak();
    b.putWeak();
    if (s == 0) return 0;
    // s / |s| is 1 or -1, and floor(1.5) = 1 while floor(-0.5) = -1. From (0, 0) with a = (1, 0)
    // and b = (0, 1), s is 1 and so is the result.
    return platform::toInt32(std::floor(s / std::fabs(s) + 0.5));
}

bool VxVector::isZero() const { return std::fabs(point.x()) < EPSILON && std::fabs(point.y()) < EPSILON; }
bool VxVector::isNormalized() const { return std::fabs(get_lengthSquared() - 1) < EPSILON_SQUARED; }
bool VxVector::isValid() const { return std::isfinite(point.x()) && std::isfinite(point.y()); }

// The tolerance is absolute, not relative to the lengths, so long vectors must be more exactly at
// right angles than short ones.
bool VxVector::isPerpendicular(VxPoint& v) const {
    bool result = std::fabs(dotProductWeak(v)) < EPSILON_SQUARED;
    v.putWeak();
    return result;
}

bool VxVector::isParallelWeak(const VxPoint& v) const {
    return std::fabs(crossProductLengthWeak(v)) < EPSILON_SQUARED;
}

bool VxVector::isParallel(VxPoint& v) const {
    bool result = isParallelWeak(v);
    v.putWeak();
    return result;
}

VxVector& VxVector::zero() {
    point.set_y(0);
    point.set_x(0);
    return *this;
}

VxVector& VxVector::negate() {
    point.set_x(point.x() * -1);
    point.set_y(point.y() * -1);
    return *this;
}

VxVector& VxVector::normalize() {
    if (!isZero()) scale(1 / get_length());
    return *this;
}

// Only ever shortens: (3, 4) with max 2 becomes about (1.2, 1.6), and with max 10 it keeps length
// 5.
VxVector& VxVector::truncate(double max) {
    set_length(std::min(max, get_length()));
    return *this;
}

VxVector& VxVector::rotateWithTrig(double sin, double cos) {
    // The old x is kept because set_x overwrites it before y is computed. A quarter turn (sin 1,
    // cos 0) takes (1, 0) to (0, 1).
    double x0 = point.x();
    point.set_x(x0 * cos - point.y() * sin);
    point.set_y(x0 * sin + point.y() * cos);
    return *this;
}

VxVector& VxVector::rotateByRadians(double radians) { return rotateWithTrig(std::sin(radians), std::cos(radians)); }

VxVector& VxVector::rotateByDegrees(double degrees) { return rotateByRadians((M_PI / 180) * degrees); }

VxVector& VxVector::bounce(VxPoint& normal, double bounceCoeff) {
    // Taking the normal part away once leaves the motion along the surface; the further
    // bounceCoeff share sends it back. With (3, 4), normal (0, -1) and coefficient 1, d is -8 and
    // the result is (3, -4).
    double d = (1 + bounceCoeff) * dotProductWeak(normal);
    point.set_x(point.x() - d * normal.x());
    point.set_y(point.y() - d * normal.y());
    normal.putWeak();
    return *this;
}

// Splits the vector into p1 along the surface and p2 along the normal, then reverses p2. With (3,
// 4), normal (0, -1), bounceCoeff 1 and friction 0.5, p1 is (3, 0), p2 is (0, 4) and the result is
// (1.5, -4). Friction is the share that is kept, so 0 stops all sliding.
VxVector& VxVector::bounceWithFriction(VxPoint& normal, double bounceCoeff, double friction) {
    // Along the surface (the normal's right normal) and along the normal, both for unit normals.
    auto& r = _vector3();
    r.set(-normal.y(), normal.x());
    auto& p1 = _vector1();
    double e = dotProductWeak(r);
    p1.set(r.x() * e, r.y() * e);
    auto& p2 = _vector2();
    double g = dotProductWeak(normal);
    p2.set(normal.x() * g, normal.y() * g);
    point.set_x(-p2.x() * bounceCoeff + p1.x() * friction);
    point.set_y(-p2.y() * bounceCoeff + p1.y() * friction);
    normal.putWeak();
    return *this;
}

VxPoint::Ptr VxVector::rightNormal(VxPoint::Ptr target) const {
    target = orPooled(std::move(target));
    target->set(-point.y(), point.x());
    return target;
}

VxPoint::Ptr VxVector::leftNormal(VxPoint::Ptr target) const {
    target = orPooled(std::move(target));
    target->set(point.y(), -point.x());
    return target;
}

VxPoint::Ptr VxVector::projectTo(VxPoint& v, VxPoint::Ptr target) const {
    target = orPooled(std::move(target));
    double d = dotProductWeak(v);
    // Dividing by the squared length lets v have any length: (3, 4) onto (2, 0) gives d = 6, s = 4
    // and the point (3, 0). A zero v gives NaN in both coordinates.
    double s = v.x() * v.x() + v.y() * v.y();
    target->set(v.x() * d / s, v.y() * d / s);
    v.putWeak();
    return target;
}

VxPoint::Ptr VxVector::projectToNormalizedWeak(const VxPoint& v, VxPoint::Ptr target) const {
    target = orPooled(std::move(target));
    double d = dotProductWeak(v);
    target->set(v.x() * d, v.y() * d);
    return target;
}

VxPoint::Ptr VxVector::projectToNormalized(VxPoint& v, VxPoint::Ptr target) const {
    target = projectToNormalizedWeak(v, std::move(target));
    v.putWeak();
    return target;
}

// Guards the divisions in ratioWeak and findIntersectionInBounds, whose divisor is the cross
// product tested here.
bool VxVector::degenerateWith(const VxPoint& v) const {
    return isParallelWeak(v) || get_lengthSquared() < EPSILON_SQUARED ||
           v.x() * v.x() + v.y() * v.y() < EPSILON_SQUARED;
}

// Solves a + t * this = b + s * v for t by taking cross products with v, which removes s. With
// this = (4, 0), a = (0, 0), b = (1, -1) and v = (0, 2), w is (1, -1) and t is -2 / -8 = 0.25, the
// point (1, 0). The arguments must not be _vector1, which is overwritten here.
double VxVector::ratioWeak(const VxPoint& a, const VxPoint& b, const VxPoint& v) const {
    if (degenerateWith(v)) return kNaN;
    auto& w = _vector1();
    w.set_x(b.x());
    w.set_y(b.y());
    w.subtractPointWeak(a);
    return (v.x() * w.y() - v.y() * w.x()) / (v.x() * point.y() - v.y() * point.x());
}

double VxVector::ratio(VxPoint& a, VxPoint& b, VxPoint& v) const {
    double t = ratioWeak(a, b, v);
    a.putWeak();
    b.putWeak();
    v.putWeak();
    return t;
}

VxPoint::Ptr VxVector::findIntersection(VxPoint& a, VxPoint& b, VxPoint& v, VxPoint::Ptr target) const {
    double t = ratioWeak(a, b, v);
    // Taken while a, b and v are still held, so the pool cannot hand one of them out as the
    // result.
    target = orPooled(std::move(target));
    if (std::isnan(t))
        target->set(kNaN, kNaN);
    else
        target->set(point.x() * t + a.x(), point.y() * t + a.y());
    a.putWeak();
    b.putWeak();
    v.putWeak();
    return target;
}

VxPoint::Ptr VxVector::findIntersectionInBounds(VxPoint& a, VxPoint& b, VxPoint& v, VxPoint::Ptr target) const {
    target = orPooled(std::move(target));
    double t1 = ratioWeak(a, b, v);
    double t2 = kNaN;
    if (!degenerateWith(v)) {
        // ratioWeak used the same scratch point, but t1 is already a plain number. The difference
        // now runs from b to a, to give the parameter along v: in the example at ratioWeak, w is
        // (-1, 1) and t2 is 4 / 8 = 0.5.
        auto& w = _vector1();
        w.set_x(a.x());
        w.set_y(a.y());
        w.subtractPointWeak(b);
        t2 = (point.x() * w.y() - point.y() * w.x()) / crossProductLengthWeak(v);
    }
    auto inSegment = [](double t) { return t > 0 && t <= 1; };  // false for NaN
    if (inSegment(t1) && inSegment(t2))
        target->set(point.x() * t1 + a.x(), point.y() * t1 + a.y());
    else
        target->set(kNaN, kNaN);
    a.putWeak();
    b.putWeak();
    v.putWeak();
    return target;
}

}  // namespace vx
