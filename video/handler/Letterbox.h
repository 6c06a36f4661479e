#pragma once
#include <optional>

namespace video {

// The game area every picture is fitted to.
constexpr double kGameWidth = 1280, kGameHeight = 720;

// Where the 1280x720 picture goes in a stage of sw x sh pixels: index 0 x offset,
// 1 y offset, 2 width, 3 height; no value for other indices. The sizes are truncated,
// the offsets come from the untruncated sizes.
std::optional<double> letterbox(int index, double stageWidth, double stageHeight);

}  // namespace video
