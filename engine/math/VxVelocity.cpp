/*
 * Turns an angle in degrees and a speed into a pooled velocity.
 */
#include "engine/math/VxVelocity.h"

namespace vx {

VxPoint::Ptr VxVelocity::velocityFromAngle(double angle, double speed) {
    double a = VxAngle::TO_RAD() * angle;
    return VxPoint::get(std::cos(a) * speed, std::sin(a) * speed);
}

}  // namespace vx
