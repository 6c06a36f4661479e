/*
 * Reads and writes fields by name on dynamic values, choosing between the property registry for
 * instances and direct member access for the rest. resolveFieldPath walks a dotted path with
 * readField and hands back the last owner, so a caller can read or write the field repeatedly
 * without walking again.
 */
#include "engine/tween/TweenFields.h"

#include <vector>

#include "platform/runtime/Properties.h"

namespace vx {

using platform::Dynamic;

bool isObjectValue(const Dynamic& value) {
    return value.isObject() || value.hasMembers() || value.isArray() || value.isString();
}

bool isSameTarget(const Dynamic& a, const Dynamic& b) {
    // Strings are left out although isObjectValue accepts them: two equal strings are not one
    // target.
    bool reference = a.isObject() || a.hasMembers() || a.isArray();
    return reference && a == b;
}

Dynamic readField(const Dynamic& owner, std::string_view name) {
    if (auto obj = owner.objectRef()) return platform::getProperty(*obj, name);
    return owner.get(name);
}

void writeField(const Dynamic& owner, const std::string& name, const Dynamic& value) {
    if (auto obj = owner.objectRef()) platform::setProperty(*obj, name, value);
    else if (owner.hasMembers()) Dynamic(owner).set(name, value);  // members are shared
}

namespace {
std::vector<std::string> splitPath(std::string_view path) {
    std::vector<std::string> parts;
    std::size_t dot;
    while ((dot = path.find('.')) != std::string_view::npos) {
        parts.emplace_back(path.substr(0, dot));
        path.remove_prefix(dot + 1);
    }
    // The rest after the last dot is always added, so "scale.x" gives "scale" and "x", and an
    // empty path gives one empty part.
    parts.emplace_back(path);
    return parts;
}
}  // namespace

std::optional<FieldRef> resolveFieldPath(const Dynamic& root, std::string_view path, std::string* failedPart) {
    auto parts = splitPath(path);
    Dynamic owner = root;
    // The last part is not read here, so a missing final field does not fail at this point.
    // "a.b.c" reads a, then b, and returns b with "c".
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        owner = readField(owner, parts[i]);
        if (!isObjectValue(owner)) {
            if (failedPart) *failedPart = parts[i];
            return std::nullopt;
        }
    }
    return FieldRef{owner, parts.back()};
}

}  // namespace vx
