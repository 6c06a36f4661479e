/*
 * Holds the end points and control points of a curve tween whose update turns the tween's scale
 * into a position for the object the base carries.
 */
#pragma once
#include "engine/tween/Motion.h"

namespace vx {

// Moves an object along a cubic curve.
class CubicMotion : public Motion {
public:
    using Motion::Motion;
    std::string className() const override { return "CubicMotion"; }

    double _fromX = 0, _fromY = 0;
    double _toX = 0, _toY = 0;
    double _aX = 0, _aY = 0;
    double _bX = 0, _bY = 0;

    CubicMotion& setMotion(double fromX, double fromY, double aX, double aY, double bX, double bY, double toX,
                           double toY, double duration);
    void update(double elapsed) override;
};

}  // namespace vx
