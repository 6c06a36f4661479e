#pragma once
#include <optional>
#include <string>

#include "engine/core/VxEnumNames.h"
#include "engine/util/VxStringUtil.h"

namespace vx {

// The name of a value's enumeration, dotted; only the last part when simple.
template <class E>
std::optional<std::string> getEnumName(E, bool simple = false) {
    return VxStringUtil::formatPackage(VxEnumNames<E>::type, simple);
}

// The same for the enumeration itself: getEnumName<VxGamepadModel>().
template <class E>
std::optional<std::string> getEnumName(bool simple = false) {
    return VxStringUtil::formatPackage(VxEnumNames<E>::type, simple);
}

}  // namespace vx
