#pragma once
#include <array>

#include "engine/core/VxEnumNames.h"

namespace vx::debug {

// Arrangements of the debugger overlay's panels; nothing here arranges the overlay by them.
enum class VxDebuggerLayout { STANDARD, MICRO, BIG, TOP, LEFT, RIGHT };

}  // namespace vx::debug

// The constants' names in index order, for vx::enumFromName and vx::enumToString.
template <>
struct vx::VxEnumNames<vx::debug::VxDebuggerLayout> {
    static constexpr const char* type = "VxDebuggerLayout";
    static constexpr std::array<const char*, 6> names = {"STANDARD", "MICRO", "BIG", "TOP", "LEFT", "RIGHT"};
};
