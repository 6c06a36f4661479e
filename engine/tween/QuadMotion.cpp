/*
 * Moves along one quadratic curve by weighting its three points with the scale, and measures the
 * curve only when a speed has to become a duration.
 */
#include "engine/tween/QuadMotion.h"

#include "engine/tween/QuadCurve.h"

namespace vx {

QuadMotion& QuadMotion::setMotion(double fromX, double fromY, double controlX, double controlY, double toX, double toY,
                                  double durationOrSpeed, bool useDuration) {
    _fromX = x = fromX;
    _fromY = y = fromY;
    _controlX = controlX;
    _controlY = controlY;
    _toX = toX;
    _toY = toY;
    _distance = -1;
    // get_distance measures from x and y, so the start must already be stored there and the old
    // length cleared.
    duration = durationFor(useDuration ? 0 : get_distance(), durationOrSpeed, useDuration);
    start();
    return *this;
}

double QuadMotion::get_distance() {
    if (_distance >= 0) return _distance;
    return _distance = quadCurveLength(x, y, _controlX, _controlY, _toX, _toY);
}

void QuadMotion::update(double elapsed) {
    Motion::update(elapsed);
    double t = scale, u = 1 - t;
    // The weights add up to 1: at t = 0.5 they are 0.25, 0.5 and 0.25.
    x = _fromX * u * u + 2 * u * t * _controlX + _toX * t * t;
    y = _fromY * u * u + 2 * u * t * _controlY + _toY * t * t;
    // The base update placed the object at the previous position; this puts it on the final one.
    if (finished) postUpdate();
}

}  // namespace vx
