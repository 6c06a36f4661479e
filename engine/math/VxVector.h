#pragma once
#include "engine/math/VxPoint.h"

namespace vx {

// A point read as an arrow from the origin. The vector is a view of the point: changing
// the vector changes the point. Arguments marked "weak" are put back after use.
// Directions are measured from +x toward +y (clockwise on screen).
class VxVector {
public:
    static constexpr double EPSILON = 0.0000001;
    static constexpr double EPSILON_SQUARED = EPSILON * EPSILON;

    VxVector(VxPoint& point) : point(point) {}
    operator VxPoint&() const { return point; }

    // A new point made outside the pool.
    static VxPoint::Ptr _new(double x = 0, double y = 0) { return std::make_shared<VxPoint>(x, y); }
    static VxPoint::Ptr get(double x = 0, double y = 0) { return VxPoint::get(x, y); }
    static VxPoint::Ptr weak(double x = 0, double y = 0) { return VxPoint::weak(x, y); }
    static VxPool<VxPoint>& pool() { return VxPoint::pool(); }

    VxPoint& point;

    double get_x() const { return point.x(); }
    double get_y() const { return point.y(); }
    double set_x(double value) { return point.set_x(value); }
    double set_y(double value) { return point.set_y(value); }
    double get_length() const;
    // Keeps the direction; a zero vector stays zero.
    double set_length(double length);
    double get_lengthSquared() const;
    double get_radians() const;
    double set_radians(double radians);
    double get_degrees() const;
    double set_degrees(double degrees);
    double get_dx() const;
    double get_dy() const;
    double get_rx() const { return -point.y(); }
    double get_ry() const { return point.x(); }
    double get_lx() const { return point.y(); }
    double get_ly() const { return -point.x(); }

    // Into `target`, or a new pooled point.
    VxPoint::Ptr clone(VxPoint::Ptr target = nullptr) const;

    VxVector& set(double x = 0, double y = 0) {
        point.set(x, y);
        return *this;
    }
    VxVector& add(double x = 0, double y = 0) {
        point.add(x, y);
        return *this;
    }
    VxVector& addPoint(VxPoint& v) {
        point.addPoint(v);
        return *this;
    }
    VxVector& subtract(double x = 0, double y = 0) {
        point.subtract(x, y);
        return *this;
    }
    VxVector& subtractPoint(VxPoint& v) {
        point.subtractPoint(v);
        return *this;
    }
    VxVector& scale(double k) {
        point.scale(k);
        return *this;
    }
    VxVector& copyFrom(VxPoint& v) {
        point.copyFrom(v);
        return *this;
    }
    VxVector& copyFromFlash(const platform::Point& p) {
        point.copyFromFlash(p);
        return *this;
    }
    VxVector& floor() {
        point.floor();
        return *this;
    }
    VxVector& ceil() {
        point.ceil();
        return *this;
    }
    VxVector& round() {
        point.round();
        return *this;
    }
    VxVector& rotate(VxPoint& pivot, double degrees) {
        point.rotate(pivot, degrees);
        return *this;
    }
    VxVector& transform(const platform::Matrix& m) {
        point.transform(m);
        return *this;
    }

    // New pooled vectors; this one is unchanged.
    VxPoint::Ptr addNew(VxPoint& v) const;       // weak v
    VxPoint::Ptr subtractNew(VxPoint& v) const;  // weak v
    VxPoint::Ptr scaleNew(double k) const;
    VxPoint::Ptr negateNew() const;

    double dotProduct(VxPoint& v) const;  // weak v
    double dotProductWeak(const VxPoint& v) const;
    // Dot product with v scaled to length 1 (v shorter than EPSILON is used as it is).
    double dotProdWithNormalizing(VxPoint& v) const;  // weak v
    double perpProduct(VxPoint& v) const;             // weak v
    double perpProductWeak(const VxPoint& v) const;
    double crossProductLength(VxPoint& v) const;  // weak v
    double crossProductLengthWeak(const VxPoint& v) const;
    double dist(VxPoint& v) const;         // weak v
    double distSquared(VxPoint& v) const;  // weak v
    // In [0, pi]; NaN when either vector is zero.
    double radiansBetween(VxPoint& v) const;  // weak v
    double degreesBetween(VxPoint& v) const;  // weak v
    // Side of the line from a to b on which this point lies: -1, 0 or 1.
    int32_t sign(VxPoint& a, VxPoint& b) const;  // weak a, b

    bool isZero() const;
    bool isNormalized() const;
    bool isValid() const;
    bool isPerpendicular(VxPoint& v) const;  // weak v
    bool isParallel(VxPoint& v) const;       // weak v
    bool isParallelWeak(const VxPoint& v) const;

    VxVector& zero();
    VxVector& negate();
    VxVector& normalize();
    VxVector& truncate(double max);
    VxVector& rotateByRadians(double radians);
    VxVector& rotateByDegrees(double degrees);
    VxVector& rotateWithTrig(double sin, double cos);
    // Reflection on a surface of the given unit normal; bounceCoeff 0 drops the normal part.
    VxVector& bounce(VxPoint& normal, double bounceCoeff = 1);  // weak normal
    // As bounce, with the part along the surface scaled by friction.
    VxVector& bounceWithFriction(VxPoint& normal, double bounceCoeff = 1, double friction = 0);  // weak normal

    VxPoint::Ptr rightNormal(VxPoint::Ptr target = nullptr) const;
    VxPoint::Ptr leftNormal(VxPoint::Ptr target = nullptr) const;
    VxPoint::Ptr projectTo(VxPoint& v, VxPoint::Ptr target = nullptr) const;  // weak v
    VxPoint::Ptr projectToNormalized(VxPoint& v, VxPoint::Ptr target = nullptr) const;  // weak v
    VxPoint::Ptr projectToNormalizedWeak(const VxPoint& v, VxPoint::Ptr target = nullptr) const;

    // Lines through a along this and through b along v: the parameter along this at
    // which they meet, NaN for parallel or zero-length directions.
    double ratio(VxPoint& a, VxPoint& b, VxPoint& v) const;  // weak a, b, v
    double ratioWeak(const VxPoint& a, const VxPoint& b, const VxPoint& v) const;
    // The meeting point, or (NaN, NaN).
    VxPoint::Ptr findIntersection(VxPoint& a, VxPoint& b, VxPoint& v, VxPoint::Ptr target = nullptr) const;
    // The meeting point when it lies on both segments (ends at a and b excluded), else (NaN, NaN).
    VxPoint::Ptr findIntersectionInBounds(VxPoint& a, VxPoint& b, VxPoint& v, VxPoint::Ptr target = nullptr) const;

    // Scratch points of the intermediate results.
    static VxPoint& _vector1();
    static VxPoint& _vector2();
    static VxPoint& _vector3();

private:
    bool degenerateWith(const VxPoint& v) const;
};

}  // namespace vx
