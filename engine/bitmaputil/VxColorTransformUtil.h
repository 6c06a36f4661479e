#pragma once
#include "platform/geom/ColorTransform.h"

namespace vx {

// Sets and tests the multipliers and offsets of a colour transform. A NaN component
// counts as different from its neutral value.
class VxColorTransformUtil {
public:
    using Transform = platform::ColorTransform;

    VxColorTransformUtil() = delete;

    static Transform& setMultipliers(Transform& transform, double red, double green, double blue, double alpha);
    static Transform& setOffsets(Transform& transform, int red, int green, int blue, int alpha);
    static bool hasRGBMultipliers(const Transform& transform);
    static bool hasRGBAMultipliers(const Transform& transform);
    static bool hasRGBOffsets(const Transform& transform);
    static bool hasRGBAOffsets(const Transform& transform);
};

}  // namespace vx
