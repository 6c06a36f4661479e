#pragma once
#include <vector>

#include "engine/math/VxPoint.h"
#include "engine/tween/Motion.h"

namespace vx {

// Moves an object at constant speed through points joined by straight segments.
class LinearPath : public Motion {
public:
    using Motion::Motion;
    std::string className() const override { return "LinearPath"; }

    double distance = 0;
    std::vector<VxPoint::Ptr> points;
    std::vector<double> _pointD{0};  // running length to each point
    std::vector<double> _pointT{0};  // running length / distance, filled by updatePath
    double _speed = 0;
    int _index = 0;
    VxPoint::Ptr _last, _prevPoint, _nextPoint;

    LinearPath& addPoint(double x = 0, double y = 0);
    // The point at index modulo the count; null for a negative index. Throws without points.
    VxPoint::Ptr getPoint(int index = 0);
    // Throws with fewer than 2 points.
    void updatePath();
    LinearPath& setMotion(double durationOrSpeed, bool useDuration = true);
    VxTween& start() override;
    void update(double elapsed) override;
    void destroy() override;
};

}  // namespace vx
