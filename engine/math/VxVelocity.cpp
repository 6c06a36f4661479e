#include "engine/math/VxVelocity.h"

namespace vx {

double VxVelocity::computeVelocity(double velocity, double acceleration, double drag, double max, double elapsed) {
    if (acceleration != 0) {
        velocity += acceleration * elapsed;
    } else if (drag != 0) {
        double d = drag * elapsed;
        if (velocity - d > 0) velocity -= d;
        else if (velocity + d < 0) velocity += d;
        else velocity = 0;
    }
    if (velocity != 0 && max != 0) {
        if (velocity > max) velocity = max;
        else if (velocity < -max) velocity = -max;
    }
    return velocity;
}

VxPoint::Ptr VxVelocity::velocityFromAngle(double angle, double speed) {
    double a = VxAngle::TO_RAD() * angle;
    return VxPoint::get(std::cos(a) * speed, std::sin(a) * speed);
}

}  // namespace vx
