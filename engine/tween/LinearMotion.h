#pragma once
#include "engine/tween/Motion.h"

namespace vx {

// Moves an object along a straight line.
class LinearMotion : public Motion {
public:
    using Motion::Motion;
    std::string className() const override { return "LinearMotion"; }

    double _fromX = 0, _fromY = 0;
    double _moveX = 0, _moveY = 0;
    double _distance = -1;  // -1 until measured

    LinearMotion& setMotion(double fromX, double fromY, double toX, double toY, double durationOrSpeed,
                            bool useDuration = true);
    double get_distance();
    void update(double elapsed) override;
};

}  // namespace vx
