#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/geom/BlendMode.h"
#include "platform/geom/ColorTransform.h"

// Per-pixel arithmetic on straight ARGB32 values, shared by the bitmap operations.
namespace platform::pixel {

inline uint32_t alpha(uint32_t argb) { return argb >> 24; }
inline uint32_t red(uint32_t argb) { return (argb >> 16) & 0xFF; }
inline uint32_t green(uint32_t argb) { return (argb >> 8) & 0xFF; }
inline uint32_t blue(uint32_t argb) { return argb & 0xFF; }
inline uint32_t pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

// Rounds a coordinate to a whole pixel: floor(v + 0.5), NaN as 0, kept well inside int range.
int toPixel(double v);

// Each channel becomes clamp(c * multiplier + offset), truncated.
uint32_t transformColor(uint32_t argb, const ColorTransform& ct);

// Overwrites each straight ARGB pixel with its premultiplied R, G, B, A bytes in memory order
// (what a GL_RGBA, GL_UNSIGNED_BYTE texture takes), each channel rounded to nearest.
void premultiplyToRgba(const uint32_t* argb, size_t count, uint8_t* rgba);

// Straight ARGB of a premultiplied ARGB pixel, each channel rounded to nearest.
uint32_t unpremultiply(uint32_t premultiplied);

// Source-over of src onto dst.
uint32_t sourceOver(uint32_t src, uint32_t dst);

// src blended onto dst with the mode; modes without their own rule act as NORMAL.
// ADD sums premultiplied colours (as the GPU's additive blend does); MULTIPLY,
// SCREEN and SUBTRACT mix by the destination's coverage.
uint32_t blend(uint32_t src, uint32_t dst, BlendMode mode);

}  // namespace platform::pixel
