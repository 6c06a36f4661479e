/*
 * Evaluates a cubic curve from the points kept by setMotion, using the scale that the base update
 * computes.
 */
#include "engine/tween/CubicMotion.h"

namespace vx {

CubicMotion& CubicMotion::setMotion(double fromX, double fromY, double aX, double aY, double bX, double bY, double toX,
                                    double toY, double duration) {
    _fromX = x = fromX;
    _fromY = y = fromY;
    _aX = aX;
    _aY = aY;
    _bX = bX;
    _bY = bY;
    _toX = toX;
    _toY = toY;
    this->duration = duration;
    start();
    return *this;
}

namespace {
double cubic(double t, double from, double a, double b, double to) {
    // The cubic Bezier polynomial in powers of t: t = 0 gives from and t = 1 gives to.
    return t * t * t * (3 * (a - b) + to - from) + 3 * t * t * (from - 2 * a + b) + 3 * t * (a - from) + from;
}
}  // namespace

void CubicMotion::update(double elapsed) {
    Motion::update(elapsed);
    x = cubic(scale, _fromX, _aX, _bX, _toX);
    y = cubic(scale, _fromY, _aY, _bY, _toY);
    // Motion::update placed the object before x and y were computed, so the last step places it
    // again to reach the end.
    if (finished) postUpdate();
}

}  // namespace vx
