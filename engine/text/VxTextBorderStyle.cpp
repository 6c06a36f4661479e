/*
 * Converts border styles to and from their names through one table.
 */
#include "engine/text/VxTextBorderStyle.h"

#include <array>
#include <stdexcept>
#include <string>

namespace vx {

namespace {
// The order must match the enum's, since a position is cast to a style and back: "OUTLINE" at 2 is
// OUTLINE.
constexpr std::array<std::string_view, 4> kNames = {"NONE", "SHADOW", "OUTLINE", "OUTLINE_FAST"};
}

VxTextBorderStyle borderStyleByName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<VxTextBorderStyle>(i);
    throw std::invalid_argument("No such constructor VxTextBorderStyle." + std::string(name));
}

std::string_view borderStyleName(VxTextBorderStyle style) { return kNames[static_cast<std::size_t>(style)]; }

}  // namespace vx
