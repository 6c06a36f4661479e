#pragma once
#include <cstdint>

#include "tools/assetgen/common/Raster.h"

namespace assetgen {

// How one family of note atlases draws its arrows.
struct NoteLook {
    uint32_t outline = 0x1B1530;
    double outlineWidth = 0.13;  // of the arrow's half size
    double shine = 0.35;         // strength of the upper highlight
    bool square = false;         // blocky arrows instead of rounded ones
};

// A frame of `size` x `size` with an arrow pointing in lane `lane`'s direction,
// `scale` of the frame, filled with `fill`; `glow` (0..1) adds a white halo.
Image drawArrow(const NoteLook& look, int lane, int size, double scale, uint32_t fill, double glow = 0);
// A hold piece (`end` false: a straight slice; true: the rounded tail) of the lane's colour.
Image drawHold(const NoteLook& look, int lane, int width, int height, bool end);

}  // namespace assetgen
