/*
 * Wraps angles, maps facing values to angles and converts between polar and cartesian form. Both
 * conversions write into the caller's point if there is one, otherwise into a pooled point.
 */
#include "engine/math/VxAngle.h"

namespace vx {

double VxAngle::wrapAngle(double angle) {
    // One remainder instead of repeated steps of 360: the same result, and no endless
    // loop for infinite or huge angles.
    if (std::isinf(angle)) return angle;
    // NaN fails both comparisons and passes through. 190 becomes 190 - 360 = -170, while 540
    // leaves a remainder of 180 and stays there.
    if (angle > 180) {
        angle = std::fmod(angle, 360);
        if (angle > 180) angle -= 360;
    } else if (angle < -180) {
        angle = std::fmod(angle, 360);
        if (angle < -180) angle += 360;
    }
    return angle;
}

double VxAngle::angleFromFacing(int32_t facingBitmask, bool asDegrees) {
    double degrees;
    switch (facingBitmask) {
        // Angles grow clockwise on a screen whose y axis points down, so up is -90 and down is 90.
        case 0x0001: degrees = 180; break;
        case 0x0010: degrees = 0; break;
        case 0x0100: degrees = -90; break;
        case 0x1000: degrees = 90; break;
        case 0x0101: degrees = -135; break;
        case 0x0110: degrees = -45; break;
        case 0x1001: degrees = 135; break;
        case 0x1010: degrees = 45; break;
        default: degrees = 0; break;
    }
    return asDegrees ? degrees : TO_RAD() * degrees;
}

VxPoint::Ptr VxAngle::getCartesianCoords(double radius, double angle, VxPoint::Ptr point) {
    if (!point) point = VxPoint::get();
    point->set_x(std::cos(TO_RAD() * angle) * radius);
    point->set_y(std::sin(TO_RAD() * angle) * radius);
    return point;
}

VxPoint::Ptr VxAngle::getPolarCoords(double x, double y, VxPoint::Ptr point) {
    if (!point) point = VxPoint::get();
    // The point's x carries the length and its y the angle: (0, 2) gives (2, 90).
    point->set_x(std::sqrt(x * x + y * y));
    point->set_y(TO_DEG() * std::atan2(y, x));
    return point;
}

}  // namespace vx
