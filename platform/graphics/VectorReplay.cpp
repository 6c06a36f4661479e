/*
 * Turns the recorded commands of a Graphics into calls on a VectorCanvas, which draws them onto a
 * bitmap. Both public drawing functions build a fresh canvas and hand it to the same replay loop,
 * which differs for them only in the canvas settings and the command range. Commands run in
 * recorded order because fills, line styles and the pen position set by one command apply to those
 * after it.
 */
#include "platform/graphics/VectorReplay.h"

#include <algorithm>
#include <type_traits>

namespace platform {

// Works by exclusion: a command type added to the variant counts as vector until it is listed
// here, while the replay loop ignores it until it has a branch there. A bitmap fill counts as
// vector.
bool isVectorCommand(const GraphicsCommand& command) {
    return !std::holds_alternative<gfx::BeginShaderFill>(command) &&
           !std::holds_alternative<gfx::DrawQuads>(command) && !std::holds_alternative<gfx::DrawTriangles>(command) &&
           !std::holds_alternative<gfx::OverrideBlendMode>(command);
}

namespace {

void replay(const Graphics& graphics, VectorCanvas& canvas, size_t begin, size_t end) {
    const std::vector<GraphicsCommand>& commands = graphics.commands();
    // Lets SIZE_MAX stand for "to the last command": with 5 commands, begin 3 and end SIZE_MAX
    // replay commands 3 and 4. A begin at or past the end replays nothing.
    end = std::min(end, commands.size());
    for (size_t i = begin; i < end; ++i) {
        std::visit(
            [&](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                // The branch is picked at compile time from the command's type; a type without a
                // branch, such as DrawQuads, makes no canvas call.
                if constexpr (std::is_same_v<T, gfx::BeginFill>) {
                    canvas.beginFill(c.color, c.alpha);
                } else if constexpr (std::is_same_v<T, gfx::BeginGradientFill>) {
                    canvas.beginGradientFill(c.type, c.colors, c.alphas, c.ratios, &c.matrix, c.spread,
                                             c.interpolation, c.focalPointRatio);
                } else if constexpr (std::is_same_v<T, gfx::BeginBitmapFill> || std::is_same_v<T, gfx::BeginShaderFill>) {
                    // Without this, a solid or gradient fill begun earlier would still be in force
                    // for the shapes that follow.
                    canvas.endFill();  // shapes under these fills get lines only here
                } else if constexpr (std::is_same_v<T, gfx::EndFill>) {
                    canvas.endFill();
                } else if constexpr (std::is_same_v<T, gfx::LineStyle>) {
                    canvas.lineStyle(c.thickness, c.color, c.alpha, c.scaleMode, c.caps, c.joints, c.miterLimit);
                } else if constexpr (std::is_same_v<T, gfx::MoveTo>) {
                    canvas.moveTo(c.x, c.y);
                } else if constexpr (std::is_same_v<T, gfx::LineTo>) {
                    canvas.lineTo(c.x, c.y);
                } else if constexpr (std::is_same_v<T, gfx::CurveTo>) {
                    canvas.curveTo(c.controlX, c.controlY, c.anchorX, c.anchorY);
                } else if constexpr (std::is_same_v<T, gfx::DrawRect>) {
                    canvas.drawRect(c.x, c.y, c.width, c.height);
                } else if constexpr (std::is_same_v<T, gfx::DrawRoundRect>) {
                    canvas.drawRoundRect(c.x, c.y, c.width, c.height, c.ellipseWidth, c.ellipseHeight);
                } else if constexpr (std::is_same_v<T, gfx::DrawEllipse>) {
                    canvas.drawEllipse(c.x, c.y, c.width, c.height);
                } else if constexpr (std::is_same_v<T, gfx::DrawCircle>) {
                    canvas.drawCircle(c.x, c.y, c.radius);
                }
            },
            commands[i]);
    }
    // Runs once after the last command, even for an empty range or one that stops before its
    // EndFill.
    canvas.finish();
}

}  // namespace

void replayVector(const Graphics& graphics, BitmapData& target, const Matrix& matrix,
                  const ColorTransform& colorTransform, size_t begin, size_t end) {
    // The canvas starts with no state from commands before `begin`, so a range has to include the
    // fill and line style its shapes rely on.
    VectorCanvas canvas(target, matrix, colorTransform);
    replay(graphics, canvas, begin, end);
}

void drawGraphics(BitmapData& target, const Graphics& graphics, const Matrix* matrix,
                  const ColorTransform* colorTransform, BlendMode blend, const Rectangle* clip) {
    VectorCanvas canvas(target, matrix ? *matrix : Matrix{}, colorTransform ? *colorTransform : ColorTransform{},
                        blend, clip);
    replay(graphics, canvas, 0, SIZE_MAX);
}

}  // namespace platform
