#pragma once
#include <string>

namespace vx {

// Engine version record: "Tarvolin <major>.<minor>.<patch>@<first 7 of sha>".
struct VxVersion {
    // Source revision label: 40 lower-case hex digits and a line feed.
    static std::string sha;

    int major, minor, patch;

    std::string toString() const {
        std::string text = "Tarvolin " + std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
        if (!sha.empty()) text += "@" + sha.substr(0, 7);
        return text;
    }
};

enum class VxRenderMethod { DRAW_TILES, BLITTING };

}  // namespace vx
