#include "platform/gl/SolidRects.h"

#include <cmath>
#include <variant>

namespace platform {
namespace {

bool isFillCommand(const GraphicsCommand& c) {
    return std::holds_alternative<gfx::BeginFill>(c) || std::holds_alternative<gfx::BeginGradientFill>(c) ||
           std::holds_alternative<gfx::BeginBitmapFill>(c) || std::holds_alternative<gfx::BeginShaderFill>(c) ||
           std::holds_alternative<gfx::EndFill>(c);
}

}  // namespace

std::optional<std::vector<SolidRect>> solidRects(const Graphics& graphics, size_t begin, size_t end) {
    const std::vector<GraphicsCommand>& commands = graphics.commands();
    end = std::min(end, commands.size());
    const GraphicsCommand* fill = nullptr;
    bool lines = false;
    bool foundLine = false;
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

}  // namespace platform
