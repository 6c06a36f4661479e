#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap/BitmapData.h"

namespace assetgen {

using Image = std::shared_ptr<platform::BitmapData>;

// A transparent image (or one filled with `argb`).
Image blank(int width, int height, uint32_t argb = 0);

// 0xAARRGGBB from a 0xRRGGBB colour and an opacity 0..1.
uint32_t argb(uint32_t rgb, double alpha = 1);
// A colour between `a` and `b` (t 0..1), channel by channel; alpha included.
uint32_t mixColor(uint32_t a, uint32_t b, double t);
// Straight-alpha "over" of `src` onto `dst`.
uint32_t over(uint32_t dst, uint32_t src);

// An 8-bit coverage image: where a shape is, independent of its colour.
struct Mask {
    int width = 0, height = 0;
    std::vector<uint8_t> cover;  // row-major, width * height
};

// The mask grown by `radius` pixels (round pen), for outlines.
Mask dilate(const Mask& mask, int radius);
// Paints `rgb` through the mask at (x, y), over what is there.
void paintMask(platform::BitmapData& target, const Mask& mask, int x, int y, uint32_t rgb, double alpha = 1);
// Paints a vertical gradient from `top` to `bottom` (0xRRGGBB) through the mask.
void paintMaskGradient(platform::BitmapData& target, const Mask& mask, int x, int y, uint32_t top, uint32_t bottom,
                       double alpha = 1);

// The box of the image's pixels that are not wholly clear: left, top, right, bottom
// (right and bottom exclusive); left > right for a clear image.
std::array<int, 4> inkBounds(const platform::BitmapData& image);

// Copies `src` onto `dst` at (x, y) with "over" blending.
void stamp(platform::BitmapData& dst, const platform::BitmapData& src, int x, int y);

}  // namespace assetgen
