#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/geom/ColorTransform.h"
#include "platform/geom/Rectangle.h"
#include "platform/graphics/Graphics.h"

namespace platform {

struct SolidRect {
    Rectangle rect;
    uint32_t color = 0;  // 0xRRGGBB
    double alpha = 1;
};

// The rectangles drawn by commands [begin, end) when they are nothing but solid
// fills of rectangles without lines (backgrounds, flashes, fades), taking the
// fill and line style in effect at `begin`. Empty when anything else is drawn.
std::optional<std::vector<SolidRect>> solidRects(const Graphics& graphics, size_t begin, size_t end);

// Premultiplied RGBA (0..1) of a rectangle's fill under the owner's alpha and
// colour transform (channels clamped as a bitmap's colour transform clamps them).
std::array<float, 4> fillColour(const SolidRect& rect, double ownerAlpha, const ColorTransform& ct);

}  // namespace platform
