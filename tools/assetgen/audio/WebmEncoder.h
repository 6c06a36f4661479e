#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace assetgen {

// An RGB picture, 3 bytes a pixel, row by row.
struct RgbFrame {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
};

// Encodes `frames` pictures drawn by `draw(index)` as a VP8 WebM (no audio) through
// Debian's ffmpeg with libvpx: one thread, bit-exact container, no hidden alt-ref
// frames, so the file holds exactly `frames` frames and is the same on every run.
// Throws when ffmpeg is missing or fails. Width and height must be even.
std::vector<std::uint8_t> encodeWebm(int width, int height, int fps, int frames,
                                     const std::function<RgbFrame(int)>& draw);

}  // namespace assetgen
