/*
 * Formats a range as labelled text using two pooled pairs, which getDebugString hands back.
 */
#include "engine/util/VxRange.h"

#include "engine/util/VxStringUtil.h"

namespace vx {

std::string rangeDebugString(double start, double end) {
    return VxStringUtil::getDebugString({LabelValuePair::weak("start", start), LabelValuePair::weak("end", end)});
}

}  // namespace vx
