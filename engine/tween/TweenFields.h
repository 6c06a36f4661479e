#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Dynamic.h"

namespace vx {

// Named-field access for value tweens and the tween filters, over the property registry.

// An object is a class instance, record, map, array or string (not null, a number or a flag).
bool isObjectValue(const platform::Dynamic& value);
// Same object: the same instance, record, map or array.
bool isSameTarget(const platform::Dynamic& a, const platform::Dynamic& b);
// A field of an instance (through its getter) or a member of a record or map; null when absent.
platform::Dynamic readField(const platform::Dynamic& owner, std::string_view name);
// Writes through the setter of an instance, or sets a record or map member.
void writeField(const platform::Dynamic& owner, const std::string& name, const platform::Dynamic& value);
// Owner and last part of a field path.
struct FieldRef {
    platform::Dynamic owner;
    std::string field;
};
// Follows every part but the last from `root`; empty when a part read is not an object.
// `failedPart` receives the part whose value was not an object.
std::optional<FieldRef> resolveFieldPath(const platform::Dynamic& root, std::string_view path,
                                         std::string* failedPart = nullptr);

}  // namespace vx
