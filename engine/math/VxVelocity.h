#pragma once
#include <cmath>
#include <cstdint>

#include "engine/math/VxAngle.h"
#include "engine/math/VxObjectAccess.h"
#include "engine/math/VxPoint.h"
#include "platform/runtime/IntMath.h"

namespace vx {

// Per-axis velocity integration and helpers that aim an object's motion. A source object
// has x, y, an `origin`, and the points `velocity`, `acceleration` and `maxVelocity`
// (by value or pointer).
struct VxVelocity {
    // One axis, one step: acceleration (or else drag, toward 0 and never past it), then the
    // limit Max (0 = none).
    // Inline: every moving object calls it three times a step.
    static double computeVelocity(double velocity, double acceleration, double drag, double max, double elapsed) {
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

    // Angle in degrees; a new pooled point.
    static VxPoint::Ptr velocityFromAngle(double angle, double speed);

    template <typename O>
    static VxPoint::Ptr velocityFromFacing(const O& object, double speed) {
        double a = VxAngle::angleFromFacing(object.facing);
        return VxPoint::get(std::cos(a) * speed, std::sin(a) * speed);
    }

    template <typename O>
    static void accelerateFromAngle(O& source, double radians, double acceleration, double maxSpeed,
                                    bool resetVelocity = true) {
        double s = std::sin(radians);
        double c = std::cos(radians);
        if (resetVelocity) detail::deref(source.velocity).set(0, 0);
        detail::deref(source.acceleration).set(c * acceleration, s * acceleration);
        detail::deref(source.maxVelocity).set(std::fabs(c * maxSpeed), std::fabs(s * maxSpeed));
    }

    template <typename O, typename D>
    static void accelerateTowardsObject(O& source, const D& dest, double acceleration, double maxSpeed) {
        accelerateFromAngle(source, VxAngle::angleBetween(source, dest), acceleration, maxSpeed, true);
    }

    template <typename O>
    static void accelerateTowardsPoint(O& source, VxPoint& target, double acceleration, double maxSpeed) {
        accelerateFromAngle(source, VxAngle::angleBetweenPoint(source, target), acceleration, maxSpeed, true);
    }

    // maxTime in ms: when above 0 the speed is chosen to arrive in about that time.
    template <typename O, typename D>
    static void moveTowardsObject(O& source, const D& dest, double speed = 60, int32_t maxTime = 0) {
        double a = VxAngle::angleBetween(source, dest);
        move(source, a, detail::refX(dest), detail::refY(dest), speed, maxTime);
    }

    template <typename O>
    static void moveTowardsPoint(O& source, VxPoint& target, double speed = 60, int32_t maxTime = 0) {
        double tx = target.x();
        double ty = target.y();
        double a = VxAngle::angleBetweenPoint(source, target);  // puts a weak target back
        move(source, a, tx, ty, speed, maxTime);
    }

private:
    static double speedForTime(double dx, double dy, int32_t maxTime) {
        int32_t distance = platform::toInt32(std::sqrt(dx * dx + dy * dy));
        return platform::toInt32(distance / (maxTime / 1000.0));
    }

    template <typename O>
    static void move(O& source, double radians, double targetX, double targetY, double speed, int32_t maxTime) {
        if (maxTime > 0)
            speed = speedForTime(detail::refX(source) - targetX, detail::refY(source) - targetY, maxTime);
        auto& velocity = detail::deref(source.velocity);
        velocity.set_x(std::cos(radians) * speed);
        velocity.set_y(std::sin(radians) * speed);
    }
};

}  // namespace vx
