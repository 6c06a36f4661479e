/*
 * Joins quadratic curves into one motion, giving each curve time in proportion to its length.
 * addPoint marks the measurements as stale, updatePath renews the lengths and their running
 * shares, and setMotion calls it before deriving a duration and starting. On update the scale
 * picks a curve through _index, then becomes a local progress between that curve's start and end.
 */
#include "engine/tween/QuadPath.h"

#include <algorithm>
#include <stdexcept>

#include "engine/tween/QuadCurve.h"
#include "engine/util/VxDestroyUtil.h"

namespace vx {

QuadPath& QuadPath::addPoint(double x, double y) {
    _updateCurve = true;
    _points.push_back(VxPoint::get(x, y));
    return *this;
}

VxPoint::Ptr QuadPath::getPoint(int index) {
    if (_points.empty()) throw std::runtime_error("No points have been added to the path yet.");
    // Wraps past the end: with five points, index 7 gives point 2, while -1 gives null.
    int i = index % static_cast<int>(_points.size());
    return i < 0 ? nullptr : _points[static_cast<std::size_t>(i)];
}

double QuadPath::getCurveLength(const VxPoint& start, const VxPoint& control, const VxPoint& finish) const {
    return quadCurveLength(start.x(), start.y(), control.x(), control.y(), finish.x(), finish.y());
}

void QuadPath::updatePath() {
    if (_points.size() % 2 == 0 || _points.size() < 3)
        throw std::runtime_error("A QuadPath must have at least 3 points to operate and number of points must be a odd.");
    if (!_updateCurve) return;
    _updateCurve = false;
    _distance = 0;
    // Neighbouring curves share a point, so 5 points make 2 curves.
    _numSegs = static_cast<int>((_points.size() - 1) / 2);
    _curveD.assign(static_cast<std::size_t>(_numSegs), 0);
    for (int j = 0; j < _numSegs; ++j) {
        _curveD[j] = getCurveLength(*_points[2 * j], *_points[2 * j + 1], *_points[2 * j + 2]);
        _distance += _curveD[j];
    }
    _curveT.assign(1, 0);
    double sum = 0;
    for (int j = 0; j < _numSegs; ++j) {
        sum += _curveD[j];
        // Curve lengths 30 and 10 give shares 0, 0.75, 1. When no curve has a length, every share
        // after the first is 1.
        _curveT.push_back(_distance > 0 ? sum / _distance : 1);
    }
    // Rounding in the sum could leave the last share just off 1, and the end of the run must match
    // the end of the last curve.
    _curveT.back() = 1;
}

QuadPath& QuadPath::setMotion(double durationOrSpeed, bool useDuration) {
    updatePath();
    duration = durationFor(_distance, durationOrSpeed, useDuration);
    _speed = useDuration ? (durationOrSpeed != 0 ? _distance / durationOrSpeed : 0) : durationOrSpeed;
    start();
    return *this;
}

VxTween& QuadPath::start() {
    // _numSegs comes from updatePath, so the path must be measured before a backward start can
    // find its last curve.
    _index = backward ? _numSegs - 1 : 0;
    return Motion::start();
}

void QuadPath::update(double elapsed) {
    Motion::update(elapsed);
    // Also catches a path that a callback destroyed during the base update, whose points are gone.
    if (_numSegs < 1) return;
    double t = scale, td, tt;
    // The index may be out of range if the number of curves changed since start.
    _index = std::clamp(_index, 0, _numSegs - 1);
    if (!backward) {
        while (_index < _numSegs - 1 && t > _curveT[_index + 1]) _index++;
        _a = _points[2 * _index];
        _b = _points[2 * _index + 1];
        _c = _points[2 * _index + 2];
        td = _curveT[_index];
        tt = _curveT[_index + 1] - td;
    } else {
        while (_index > 0 && t < _curveT[_index]) _index--;
        // A backward run swaps start and end, so the local progress still goes from 0 to 1.
        _a = _points[2 * _index + 2];
        _b = _points[2 * _index + 1];
        _c = _points[2 * _index];
        td = _curveT[_index + 1];
        tt = _curveT[_index] - td;
    }
    // Shares 0, 0.75, 1 with t = 0.9 give 0.15 / 0.25 = 0.6 forward; backward -0.1 / -0.25 = 0.4
    // from the far end.
    double s = tt != 0 ? (t - td) / tt : 0;  // a curve of no length
    double u = 1 - s;
    x = _a->x() * u * u + 2 * u * s * _b->x() + _c->x() * s * s;
    y = _a->y() * u * u + 2 * u * s * _b->y() + _c->y() * s * s;
    postUpdate();
}

void QuadPath::destroy() {
    Motion::destroy();
    // Emptied too, so a second destroy cannot put back points the pool handed out again.
    VxDestroyUtil::putArray(_points);
    // Makes a later update return before it indexes the emptied points.
    _numSegs = 0;
    _a = VxDestroyUtil::put(_a);
    _b = VxDestroyUtil::put(_b);
    _c = VxDestroyUtil::put(_c);
}

}  // namespace vx
