#pragma once
#include <array>
#include <string>

#include "engine/core/VxEnumNames.h"

namespace vx {

// Engine version record: "Tarvolin <major>.<minor>.<patch>@<first 7 of sha>".
struct VxVersion {
    // Source revision label: 40 lower-case hex digits and a line feed, set by the build
    // (the source tree's commit).
    static const std::string sha;

    int major, minor, patch;

    std::string toString() const {
        std::string text = "Tarvolin " + std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
        if (!sha.empty()) text += "@" + sha.substr(0, 7);
        return text;
    }
};

enum class VxRenderMethod { DRAW_TILES, BLITTING };

template <>
struct VxEnumNames<VxRenderMethod> {
    static constexpr const char* type = "VxRenderMethod";
    static constexpr std::array<const char*, 2> names = {"DRAW_TILES", "BLITTING"};
};

}  // namespace vx
