#pragma once
#include "engine/tween/Motion.h"

namespace vx {

// Moves an object along a quadratic curve.
class QuadMotion : public Motion {
public:
    using Motion::Motion;
    std::string className() const override { return "QuadMotion"; }

    double _distance = -1;  // -1 until measured
    double _fromX = 0, _fromY = 0;
    double _toX = 0, _toY = 0;
    double _controlX = 0, _controlY = 0;

    QuadMotion& setMotion(double fromX, double fromY, double controlX, double controlY, double toX, double toY,
                          double durationOrSpeed, bool useDuration = true);
    // Arc length from the current position through the control point to the end.
    double get_distance();
    void update(double elapsed) override;
};

}  // namespace vx
