#pragma once
#include <vector>

#include "engine/tween/VxTween.h"

namespace vx {

// Tweens named numeric fields of any object ("x", or dotted paths such as "scale.x")
// from the values they hold at the end of the start delay to the values given.
class VarTween : public VxTween {
public:
    struct PropertyInfo {
        platform::Dynamic object;  // owner of the field
        std::string field;
        double startValue;  // not-a-number until read
        double range;       // the end value until the start is read, then end - start
    };

    using VxTween::VxTween;
    std::string className() const override { return "VarTween"; }

    platform::Dynamic _object;
    platform::Dynamic _properties;
    std::vector<PropertyInfo> _propertyInfos;
    // Set once the first start value was read (a field may hold NaN, which is a number).
    bool _startValuesRead = false;

    // Throws when `values` is not an object or a dotted path passes through a non-object.
    VarTween& tween(const platform::Dynamic& object, const platform::Dynamic& values, double duration);
    void destroy() override;
    void update(double elapsed) override;
    bool isTweenOf(const platform::Dynamic& object, std::optional<std::string_view> field = {}) const override;

    void initializeVars();
    // Throws when a field is missing, null or not a number (NaN and the infinities are numbers).
    void setStartValues();
};

}  // namespace vx
