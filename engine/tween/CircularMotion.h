#pragma once
#include "engine/tween/Motion.h"

namespace vx {

// Moves an object once round a circle.
class CircularMotion : public Motion {
public:
    using Motion::Motion;
    std::string className() const override { return "CircularMotion"; }

    double angle = 0;  // radians
    double _centerX = 0, _centerY = 0;
    double _radius = 0;
    double _angleStart = 0;
    double _angleFinish = 0;  // +2 pi clockwise, -2 pi otherwise

    // `angle` in degrees; 90 is straight above the centre.
    CircularMotion& setMotion(double centerX, double centerY, double radius, double angle, bool clockwise,
                              double durationOrSpeed, bool useDuration = true);
    double get_circumference() const;
    void update(double elapsed) override;
};

}  // namespace vx
