/*
 * Turns a list of points into a motion whose progress is measured by length, not by point count.
 * addPoint keeps running lengths, updatePath turns them into shares of the whole, and setMotion
 * needs those shares before it can start. On each update the scale selects a segment through
 * _index, and the position is interpolated between that segment's two points.
 */
#include "engine/tween/LinearPath.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/util/VxDestroyUtil.h"

namespace vx {

LinearPath& LinearPath::addPoint(double x, double y) {
    if (_last) {
        distance += std::hypot(x - _last->x(), y - _last->y());
        std::size_t n = points.size();
        // Entry 0 stays 0 for the first point. Points (0, 0), (3, 4), (3, 10) give running lengths
        // 0, 5, 11.
        if (_pointD.size() <= n) _pointD.resize(n + 1);
        _pointD[n] = distance;
    }
    _last = VxPoint::get(x, y);
    points.push_back(_last);
    return *this;
}

VxPoint::Ptr LinearPath::getPoint(int index) {
    if (points.empty()) throw std::runtime_error("No points have been added to the path yet.");
    // Wraps past the end: with three points, index 4 gives point 1, while -1 stays -1 and gives
    // null.
    int i = index % static_cast<int>(points.size());
    return i < 0 ? nullptr : points[static_cast<std::size_t>(i)];
}

void LinearPath::updatePath() {
    if (points.size() < 2) throw std::runtime_error("A LinearPath must have at least 2 points to operate.");
    // Equal sizes mean no point has been added since the shares were computed. A new point changes
    // the total, so every share is computed again.
    if (_pointT.size() == _pointD.size()) return;
    _pointT.resize(_pointD.size());
    for (std::size_t i = 0; i < _pointD.size(); ++i) _pointT[i] = distance > 0 ? _pointD[i] / distance : 0;
}

LinearPath& LinearPath::setMotion(double durationOrSpeed, bool useDuration) {
    updatePath();
    duration = durationFor(distance, durationOrSpeed, useDuration);
    // Only a record of the pace: update works from scale and does not read it.
    _speed = useDuration ? (durationOrSpeed != 0 ? distance / durationOrSpeed : 0) : durationOrSpeed;
    start();
    return *this;
}

VxTween& LinearPath::start() {
    // A backward run has scale falling from 1 to 0, so it starts at the last point.
    _index = backward ? static_cast<int>(points.size()) - 1 : 0;
    return Motion::start();
}

void LinearPath::update(double elapsed) {
    Motion::update(elapsed);
    // Points added since the last updatePath are not part of the run yet.
    int n = static_cast<int>(std::min(points.size(), _pointT.size()));
    // Also stops here when a callback in the base update destroyed the path, since the emptied
    // points make n 0.
    if (n < 2) return;
    double t = scale, td, tt;
    if (!backward) {
        _index = std::clamp(_index, 0, n - 2);
        // One long step may pass several segments. An ease may push t above 1; the index then
        // stays on the last segment, which is extended.
        while (t > _pointT[_index + 1]) {
            if (++_index == n - 1) {
                _index = n - 2;
                break;
            }
        }
        _prevPoint = points[_index];
        _nextPoint = points[_index + 1];
        td = _pointT[_index];
        tt = _pointT[_index + 1] - td;
    } else {
        _index = std::clamp(_index, 1, n - 1);
        while (t < _pointT[_index - 1]) {
            if (--_index == 0) {
                _index = 1;
                break;
            }
        }
        _prevPoint = points[_index];
        _nextPoint = points[_index - 1];
        td = _pointT[_index];
        tt = _pointT[_index - 1] - td;
    }
    // With shares 0, 0.25, 1 and t = 0.5, forward gives 0.25 / 0.75 = 1/3 of the second segment.
    // Backward both differences are negative, giving 2/3 measured from the last point.
    double f = tt != 0 ? (t - td) / tt : 0;  // a segment of no length
    x = _prevPoint->x() + (_nextPoint->x() - _prevPoint->x()) * f;
    y = _prevPoint->y() + (_nextPoint->y() - _prevPoint->y()) * f;
    postUpdate();
}

void LinearPath::destroy() {
    Motion::destroy();
    // Emptied too, so a second destroy cannot put back points the pool handed out again.
    VxDestroyUtil::putArray(points);
    _last = VxDestroyUtil::put(_last);
    _prevPoint = VxDestroyUtil::put(_prevPoint);
    _nextPoint = VxDestroyUtil::put(_nextPoint);
}

}  // namespace vx
