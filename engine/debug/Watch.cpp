/*
 * Turns a tracker profile into one line of debug text, with the class name left out.
 */
#include "engine/debug/Watch.h"

#include "engine/util/VxStringUtil.h"

namespace vx::debug {

namespace {

platform::Dynamic listValue(const std::optional<std::vector<std::string>>& list) {
    // An absent list becomes null, while a list that is present but empty becomes an empty array.
    if (!list) return {};
    platform::Dynamic out = platform::Dynamic::array();
    for (const std::string& item : *list) out.push(platform::Dynamic(item));
    return out;
}

}  // namespace

std::string TrackerProfile::toString() const {
    return VxStringUtil::getDebugString({LabelValuePair::weak("variables", listValue(variables)),
                                         LabelValuePair::weak("extensions", listValue(extensions))});
}

}  // namespace vx::debug
