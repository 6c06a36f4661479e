/*
 * Writes the multipliers or the offsets of a colour transform in place, and tests whether they
 * differ from neutral, which is 1 for a multiplier and 0 for an offset. Each setter leaves the
 * other group as it was and returns the reference it was given, so calls can be nested.
 */
#include "engine/bitmaputil/VxColorTransformUtil.h"

namespace vx {

VxColorTransformUtil::Transform& VxColorTransformUtil::setMultipliers(Transform& transform, double red, double green,
                                                                      double blue, double alpha) {
    transform.redMultiplier = red;
    transform.greenMultiplier = green;
    transform.blueMultiplier = blue;
    transform.alphaMultiplier = alpha;
    return transform;
}

VxColorTransformUtil::Transform& VxColorTransformUtil::setOffsets(Transform& transform, int red, int green, int blue,
                                                                  int alpha) {
    transform.redOffset = red;
    transform.greenOffset = green;
    transform.blueOffset = blue;
    transform.alphaOffset = alpha;
    return transform;
}

// `!=` is true for NaN, so a NaN component counts as changed.
bool VxColorTransformUtil::hasRGBMultipliers(const Transform& t) {
    return t.redMultiplier != 1 || t.greenMultiplier != 1 || t.blueMultiplier != 1;
}

bool VxColorTransformUtil::hasRGBAMultipliers(const Transform& t) {
    // Alpha matters only when the colour channels are neutral: multipliers 1, 1, 1 with alpha 0.5
    // still give true.
    return hasRGBMultipliers(t) || t.alphaMultiplier != 1;
}

bool VxColorTransformUtil::hasRGBOffsets(const Transform& t) {
    return t.redOffset != 0 || t.greenOffset != 0 || t.blueOffset != 0;
}

bool VxColorTransformUtil::hasRGBAOffsets(const Transform& t) {
    return hasRGBOffsets(t) || t.alphaOffset != 0;
}

}  // namespace vx
