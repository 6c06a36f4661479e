/*
 * Gives list items a debug text and two three-way comparisons, by name and by label, which share
 * one ordering helper.
 */
#include "engine/ui/widgets/StrNameLabel.h"

#include "engine/util/LabelValuePair.h"
#include "engine/util/VxStringUtil.h"

namespace vx {
namespace {

int order(const std::string& a, const std::string& b) {
    // compare() may return any negative or positive number, so only its sign is kept.
    int c = a.compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

}  // namespace

std::string StrNameLabel::toString() const {
    return VxStringUtil::getDebugString(
        {LabelValuePair::weak("name", platform::Dynamic(name)), LabelValuePair::weak("label", platform::Dynamic(label))});
}

int StrNameLabel::sortByName(const StrNameLabel& a, const StrNameLabel& b) { return order(a.name, b.name); }

int StrNameLabel::sortByLabel(const StrNameLabel& a, const StrNameLabel& b) { return order(a.label, b.label); }

}  // namespace vx
