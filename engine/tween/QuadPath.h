#pragma once
#include <vector>

#include "engine/math/VxPoint.h"
#include "engine/tween/Motion.h"

namespace vx {

// Moves an object through quadratic curves: points 0, 1, 2 form the first curve
// (start, control, end), 2, 3, 4 the second, and so on. Each curve takes the share
// of the duration that its length has of the whole.
class QuadPath : public Motion {
public:
    using Motion::Motion;
    std::string className() const override { return "QuadPath"; }

    std::vector<VxPoint::Ptr> _points;
    double _distance = 0;
    double _speed = 0;
    int _index = 0;
    int _numSegs = 0;
    bool _updateCurve = true;
    std::vector<double> _curveT;
    std::vector<double> _curveD;
    VxPoint::Ptr _a, _b, _c;

    QuadPath& addPoint(double x = 0, double y = 0);
    VxPoint::Ptr getPoint(int index = 0);
    // Throws unless the point count is odd and at least 3.
    void updatePath();
    QuadPath& setMotion(double durationOrSpeed, bool useDuration = true);
    double getCurveLength(const VxPoint& start, const VxPoint& control, const VxPoint& finish) const;
    VxTween& start() override;
    void update(double elapsed) override;
    void destroy() override;
};

}  // namespace vx
