#pragma once
#include <cstdint>
#include <optional>

namespace video {

// The game area every picture is fitted to.
struct GameDimensions {
    static constexpr int32_t width = 1280;
    static constexpr int32_t height = 720;
};

// Where the 1280x720 picture goes in a stage of sw x sh pixels: index 0 x offset,
// 1 y offset, 2 width, 3 height; no value for other indices. The sizes are truncated,
// the offsets come from the untruncated sizes.
std::optional<double> letterbox(int index, double stageWidth, double stageHeight);

}  // namespace video
