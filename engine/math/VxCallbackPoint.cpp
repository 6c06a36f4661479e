/*
 * Stores new coordinates first and then calls the matching callback with this point, so the
 * callback reads the new values. Nothing compares old and new, so setting an equal value also
 * reports.
 */
#include "engine/math/VxCallbackPoint.h"

namespace vx {

VxCallbackPoint::VxCallbackPoint(Callback setXCallback, Callback setYCallback, Callback setXYCallback)
    : VxPoint(0, 0),
      _setXCallback(std::move(setXCallback)),
      _setYCallback(std::move(setYCallback)),
      _setXYCallback(std::move(setXYCallback)) {
    // The fallback works only from X: a lone Y or XY callback leaves the others empty, and their
    // changes go unreported.
    if (_setXCallback) {
        if (!_setYCallback) _setYCallback = _setXCallback;
        if (!_setXYCallback) _setXYCallback = _setXCallback;
    }
}

VxPoint& VxCallbackPoint::set(double x, double y) {
    VxPoint::set(x, y);
    if (_setXYCallback) _setXYCallback(*this);
    return *this;
}

double VxCallbackPoint::set_x(double value) {
    x_ = value;
    if (_setXCallback) _setXCallback(*this);
    return value;
}

double VxCallbackPoint::set_y(double value) {
    y_ = value;
    if (_setYCallback) _setYCallback(*this);
    return value;
}

void VxCallbackPoint::destroy() {
    VxPoint::destroy();
    _setXCallback = nullptr;
    _setYCallback = nullptr;
    _setXYCallback = nullptr;
}

}  // namespace vx
