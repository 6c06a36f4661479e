/*
 * Recognises command ranges that draw nothing but plain rectangles and works out the colour each
 * is filled with. solidRects looks backwards from the range for the fill and line style in force
 * there, then walks the range and gives up at the first command it cannot express as a solid
 * rectangle. fillColour then turns one such rectangle into the colour to draw.
 */
#include "platform/gl/SolidRects.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace platform {
namespace {

bool isFillCommand(const GraphicsCommand& c) {
    return std::holds_alternative<gfx::BeginFill>(c) || std::holds_alternative<gfx::BeginGradientFill>(c) ||
           std::holds_alternative<gfx::BeginBitmapFill>(c) || std::holds_alternative<gfx::BeginShaderFill>(c) ||
           std::holds_alternative<gfx::EndFill>(c);
}

// NaN is caught first because std::clamp would hand it back unchanged.
double unit(double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); }

}  // namespace

std::optional<std::vector<SolidRect>> solidRects(const Graphics& graphics, size_t begin, size_t end) {
    const std::vector<GraphicsCommand>& commands = graphics.commands();
    end = std::min(end, commands.size());
    const GraphicsCommand* fill = nullptr;
    bool lines = false;
    bool foundLine = false;
    // Visits begin - 1 down to 0 and stops once the latest fill command and the latest line style
    // are both known.
    for (size_t i = std::min(begin, end); i-- > 0 && !(fill && foundLine);) {
        if (!fill && isFillCommand(commands[i])) fill = &commands[i];
        if (const auto* style = std::get_if<gfx::LineStyle>(&commands[i]); style && !foundLine) {
            foundLine = true;
            lines = !std::isnan(style->thickness);
        }
    }
    std::vector<SolidRect> rects;
    for (size_t i = begin; i < end; ++i) {
        const GraphicsCommand& command = commands[i];
        if (isFillCommand(command)) {
            fill = &command;
        } else if (const auto* style = std::get_if<gfx::LineStyle>(&command)) {
            lines = !std::isnan(style->thickness);
        } else if (const auto* rect = std::get_if<gfx::DrawRect>(&command)) {
            if (lines) return std::nullopt;
            // With no fill a rectangle draws nothing, so it is left out without giving up on the
            // range.
            if (!fill || std::holds_alternative<gfx::EndFill>(*fill)) continue;
            const auto* solid = std::get_if<gfx::BeginFill>(fill);
            if (!solid) return std::nullopt;
            rects.push_back({{rect->x, rect->y, rect->width, rect->height}, solid->color & 0xFFFFFF, solid->alpha});
        } else if (!std::holds_alternative<gfx::OverrideBlendMode>(command)) {
            return std::nullopt;
        }
    }
    return rects;
}

std::array<float, 4> fillColour(const SolidRect& rect, double ownerAlpha, const ColorTransform& ct) {
    double alpha = unit((rect.alpha * 255 * ownerAlpha + ct.alphaOffset) / 255);
    // Each channel is clamped before it is premultiplied: red 0xFF with multiplier 0.5, offset 0
    // and alpha 0.5 gives 0.5 * 0.5 = 0.25.
    auto channel = [&](int shift, double multiplier, double offset) {
        return float(unit((((rect.color >> shift) & 0xFF) * multiplier + offset) / 255) * alpha);
    };
    return {channel(16, ct.redMultiplier, ct.redOffset), channel(8, ct.greenMultiplier, ct.greenOffset),
            channel(0, ct.blueMultiplier, ct.blueOffset), float(alpha)};
}

}  // namespace platform
