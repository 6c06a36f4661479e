#pragma once
#include <string_view>

namespace vx {

// How a text's border is drawn.
enum class VxTextBorderStyle { NONE, SHADOW, OUTLINE, OUTLINE_FAST };

// Exact-case name lookup; throws std::invalid_argument for any other name.
VxTextBorderStyle borderStyleByName(std::string_view name);
std::string_view borderStyleName(VxTextBorderStyle style);

}  // namespace vx
