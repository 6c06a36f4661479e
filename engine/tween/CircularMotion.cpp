/*
 * Turns the tween's scale into an angle and from that into a point on the circle, one full turn
 * from the starting angle.
 */
#include "engine/tween/CircularMotion.h"

#include <cmath>
#include <numbers>

namespace vx {

namespace {
constexpr double PI = std::numbers::pi;
}

CircularMotion& CircularMotion::setMotion(double centerX, double centerY, double radius, double angle, bool clockwise,
                                          double durationOrSpeed, bool useDuration) {
    _centerX = centerX;
    _centerY = centerY;
    _radius = radius;
    // Negated because y grows downward: 90 becomes -pi/2, whose sine of -1 puts y at the centre
    // minus the radius.
    this->angle = _angleStart = angle * PI / -180;
    _angleFinish = clockwise ? PI * 2 : -PI * 2;
    duration = durationFor(get_circumference(), durationOrSpeed, useDuration);
    start();
    return *this;
}

double CircularMotion::get_circumference() const { return PI * 2 * _radius; }

void CircularMotion::update(double elapsed) {
    Motion::update(elapsed);
    angle = _angleStart + _angleFinish * scale;
    x = _centerX + std::cos(angle) * _radius;
    y = _centerY + std::sin(angle) * _radius;
    if (finished) postUpdate();
}

}  // namespace vx
