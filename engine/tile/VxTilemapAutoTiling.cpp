/*
 * Maps a mode's exact, case-sensitive name to its enum value; other text gives nullopt, so the
 * caller decides the fallback.
 */
#include "engine/tile/VxTilemapAutoTiling.h"

namespace vx {

std::optional<VxTilemapAutoTiling> tilemapAutoTilingFromName(std::string_view name) {
    if (name == "OFF") return VxTilemapAutoTiling::OFF;
    if (name == "AUTO") return VxTilemapAutoTiling::AUTO;
    if (name == "ALT") return VxTilemapAutoTiling::ALT;
    if (name == "FULL") return VxTilemapAutoTiling::FULL;
    return std::nullopt;
}

}  // namespace vx
