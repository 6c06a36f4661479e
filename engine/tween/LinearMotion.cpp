/*
 * Adds the scaled offset between two points to the start point, with the run time either given or
 * derived from a speed.
 */
#include "engine/tween/LinearMotion.h"

#include <cmath>

namespace vx {

LinearMotion& LinearMotion::setMotion(double fromX, double fromY, double toX, double toY, double durationOrSpeed,
                                      bool useDuration) {
    _fromX = x = fromX;
    _fromY = y = fromY;
    _moveX = toX - fromX;
    _moveY = toY - fromY;
    // Forgets the length of an earlier line, which get_distance would otherwise return.
    _distance = -1;
    // From (0, 0) to (3, 4) at speed 10 the length is 5 and the duration 0.5; with a given
    // duration nothing is measured.
    duration = durationFor(useDuration ? 0 : get_distance(), durationOrSpeed, useDuration);
    start();
    return *this;
}

double LinearMotion::get_distance() {
    if (_distance >= 0) return _distance;
    return _distance = std::sqrt(_moveX * _moveX + _moveY * _moveY);
}

void LinearMotion::update(double elapsed) {
    Motion::update(elapsed);
    x = _fromX + _moveX * scale;
    y = _fromY + _moveY * scale;
    if (x == _fromX + _moveX && y == _fromY + _moveY && active && _secondsSinceStart >= duration) finished = true;
    if (finished) postUpdate();
}

}  // namespace vx
