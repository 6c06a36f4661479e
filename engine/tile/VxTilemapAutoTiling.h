#pragma once
#include <optional>
#include <string_view>

namespace vx {

// How loaded solid/empty cells are turned into wall-shape tile values.
enum class VxTilemapAutoTiling { OFF, AUTO, ALT, FULL };

// The mode of that exact name, or none.
std::optional<VxTilemapAutoTiling> tilemapAutoTilingFromName(std::string_view name);

}  // namespace vx
