#pragma once
#include <cmath>
#include <cstdint>

#include "engine/math/VxObjectAccess.h"
#include "engine/math/VxPoint.h"

namespace vx {

// Degrees and radians, angles between sprites and points, facing angles, polar coordinates.
// Functions take and return radians unless they say degrees. A sprite here is anything with
// x, y and an `origin` point (by value or pointer).
struct VxAngle {
    static double TO_DEG() { return 180 / M_PI; }
    static double TO_RAD() { return M_PI / 180; }

    static double asDegrees(double radians) { return TO_DEG() * radians; }
    static double asRadians(double degrees) { return TO_RAD() * degrees; }

    // Into -180..180 degrees (both ends kept as they are); NaN and infinities are returned as given.
    static double wrapAngle(double angle);

    template <typename S>
    static double angleBetween(const S& spriteA, const S& spriteB, bool asDegrees = false) {
        double dx = detail::refX(spriteB) - detail::refX(spriteA);
        double dy = detail::refY(spriteB) - detail::refY(spriteA);
        return finish(std::atan2(dy, dx), asDegrees);
    }

    // A weak target is put back after it is read.
    template <typename S>
    static double angleBetweenPoint(const S& sprite, VxPoint& target, bool asDegrees = false) {
        double dx = target.x() - detail::refX(sprite);
        double dy = target.y() - detail::refY(sprite);
        target.putWeak();
        return finish(std::atan2(dy, dx), asDegrees);
    }

    // The angle of a facing value (LEFT 0x0001, RIGHT 0x0010, UP 0x0100, DOWN 0x1000 and the
    // four diagonals); any other value gives 0.
    static double angleFromFacing(int32_t facingBitmask, bool asDegrees = false);

    // Angle in degrees; the result is `point`, or a new pooled point when none is given.
    static VxPoint::Ptr getCartesianCoords(double radius, double angle, VxPoint::Ptr point = nullptr);
    // (length, angle in degrees) of (x, y).
    static VxPoint::Ptr getPolarCoords(double x, double y, VxPoint::Ptr point = nullptr);

private:
    static double finish(double radians, bool degrees) { return degrees ? TO_DEG() * radians : radians; }
};

}  // namespace vx
