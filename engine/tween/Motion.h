#pragma once
#include <memory>

#include "engine/tween/VxTween.h"

namespace vx {

// Base of the tweens that move an object: the object is immovable while the motion
// runs and gets its own flag back when the motion ends.
class Motion : public VxTween {
public:
    using VxTween::VxTween;
    std::string className() const override { return "Motion"; }

    double x = 0;
    double y = 0;
    std::shared_ptr<VxObject> _object;
    bool _wasObjectImmovable = false;

    Motion& setObject(std::shared_ptr<VxObject> object);
    // Places the object at (x, y).
    void postUpdate();
    void destroy() override;
    // The base advance, then the object is placed at the position of the previous step.
    void update(double elapsed) override;
    void onEnd() override;
    bool isTweenOf(const platform::Dynamic& object, std::optional<std::string_view> field = {}) const override;

protected:
    // The duration for a length run at a speed, or the given duration. A speed of 0
    // gives 0: the motion never runs, rather than running forever in place.
    static double durationFor(double length, double durationOrSpeed, bool useDuration);
};

}  // namespace vx
