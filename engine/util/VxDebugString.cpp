/*
 * Builds debugging text: class names in dotted form and label/value lists in parentheses. Class
 * names pass from getClassName through formatPackage, and a missing name stays nullopt throughout.
 */
#include <cmath>

#include "engine/util/VxRoundDecimal.h"
#include "engine/util/VxStringUtil.h"
#include "platform/runtime/Factory.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/StringTrim.h"

namespace vx {

std::optional<std::string> VxStringUtil::formatPackage(std::optional<std::string_view> name, bool simple) {
    if (!name) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < name->size(); ++i) {
        // Near the end of the name compare sees fewer than two characters and simply does not
        // match. "a::b::C" becomes "a.b.C", or "C" when simple.
        if (name->compare(i, 2, "::") == 0) {
            out += '.';
            ++i;
        } else {
            out += (*name)[i];
        }
    }
    if (simple) {
        auto dot = out.rfind('.');
        if (dot != std::string::npos) out.erase(0, dot + 1);
    }
    return out;
}

std::optional<std::string> VxStringUtil::getClassName(const platform::Object* obj, bool simple) {
    if (!obj) return std::nullopt;
    std::string name = obj->className();
    std::string full = platform::Factory::fullName(name);
    // Falls back to the object's own class name when the factory has no full name for it.
    return formatPackage(full.empty() ? name : full, simple);
}

bool VxStringUtil::sameClassName(const platform::Object* a, const platform::Object* b, bool simple) {
    // Two null objects compare equal, since both give nullopt; a null and a real object do not.
    return getClassName(a, simple) == getClassName(b, simple);
}

std::string VxStringUtil::getDebugString(const std::vector<std::shared_ptr<LabelValuePair>>& pairs) {
    std::string text = "(";
    for (const auto& pair : pairs) {
        if (!pair) continue;
        text += pair->label + ": ";
        platform::Dynamic value = pair->value;
        if (value.isNumber()) value = roundDecimal(value.asFloat(), debuggerPrecision);
        text += value.asString() + " | ";
        // Handing the pair back clears its label and value, so this must follow their use, and
        // callers must not read the pairs afterwards.
        pair->put();
    }
    text.erase(text.size() >= 2 ? text.size() - 2 : 0);
    return platform::trim(text) + ")";
}

}  // namespace vx
