/*
 * Replays a sprite's recorded drawing commands into a bitmap on the CPU, giving a picture to
 * compare other rendering with. cpuReference() works out the world matrix and the clip once, then
 * walks the commands in order while keeping the current fill and shader. Rectangles need an active
 * fill and quads need a shader set earlier; otherwise they are passed over, as are other kinds of
 * command. Batches of quads go to drawQuads(), which reads texture, alpha and colour from the
 * shader state.
 */
#include "tests/engine_text_scene/CpuReference.h"

#include <algorithm>
#include <optional>
#include <variant>

#include "platform/graphics/Graphics.h"

namespace scene {

namespace {

using platform::BitmapData;
using platform::Matrix;
using platform::Rectangle;

// The scroll-rect windows of the canvas and its ancestors, intersected, in stage pixels.
Rectangle clipOf(const platform::DisplayObject& canvas, int width, int height) {
    // Begins with the whole picture, and each scroll rect on the way up to the root can only
    // shrink it.
    double x0 = 0, y0 = 0, x1 = width, y1 = height;
    for (const platform::DisplayObject* o = &canvas; o; o = o->parent()) {
        if (!o->scrollRect()) continue;
        Matrix m = o->worldMatrix();
        auto a = m.transformPoint({0, 0});
        auto b = m.transformPoint({o->scrollRect()->width, o->scrollRect()->height});
        // A negative scale swaps the corners, so they are sorted: mapped to x 200 and 100, they
        // give the window 100..200.
        x0 = std::max(x0, std::min(a.x, b.x));
        y0 = std::max(y0, std::min(a.y, b.y));
        x1 = std::min(x1, std::max(a.x, b.x));
        y1 = std::min(y1, std::max(a.y, b.y));
    }
    // Windows that do not overlap leave the right edge before the left one; 50 and 30 would give
    // -20, which becomes an empty width of 0.
    return {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
}

void drawQuads(BitmapData& out, const platform::gfx::DrawQuads& quads, const platform::ShaderState& shader,
               const Matrix& world, const Rectangle& clip) {
    const auto* input = shader.input("bitmap");
    if (!input || !input->input) return;
    const auto* alpha = shader.parameter("alpha");
    const auto* mult = shader.parameter("colorMultiplier");
    const auto* offs = shader.parameter("colorOffset");
    const auto* hasCt = shader.parameter("hasColorTransform");
    const bool colored = hasCt && !hasCt->value.empty() && hasCt->value[0] != 0;
    for (size_t q = 0; q < quads.count(); ++q) {
        const double* r = quads.rect(q);
        // A quad without a source rectangle is skipped, and the index still advances so that later
        // quads keep their own parameters.
        if (!r) continue;
        // Cuts the source area (x, y, width, height) into its own bitmap, so the quad's matrix
        // starts from 0, 0 and smoothing cannot pick up neighbouring texture pixels.
        auto region = BitmapData::create(int(r[2]), int(r[3]), true, 0);
        region->copyPixels(*input->input, {r[0], r[1], r[2], r[3]}, {0, 0});
        const double* t = quads.transform(q);
        Matrix m{t[0], t[1], t[2], t[3], t[4], t[5]};
        // The quad's own transform applies first and the sprite's world matrix second; swapping
        // them would misplace quads in a scaled or moved sprite.
        m.concat(world);
        platform::ColorTransform ct;
        // A value per quad wins. Otherwise the list holds four per quad and the first is taken, so
        // quad 3 reads index 12. With neither, alpha keeps its default.
        if (alpha && alpha->quadValues.size() > q)
            ct.alphaMultiplier = alpha->quadValues[q];
        else if (alpha && alpha->value.size() > q * 4)
            ct.alphaMultiplier = alpha->value[q * 4];
        // Both lists hold 16 numbers per quad, and the first four are used. Quad 2 starts at 32
        // and needs at least 48 entries; shorter lists leave the colours unchanged. The alpha
        // multiplier was already chosen above, so index 3 is read for the offset alone.
        if (colored && mult && offs && mult->value.size() >= (q + 1) * 16 && offs->value.size() >= (q + 1) * 16) {
            ct.redMultiplier = mult->value[q * 16];
            ct.greenMultiplier = mult->value[q * 16 + 1];
            ct.blueMultiplier = mult->value[q * 16 + 2];
            ct.redOffset = offs->value[q * 16];
            ct.greenOffset = offs->value[q * 16 + 1];
            ct.blueOffset = offs->value[q * 16 + 2];
            ct.alphaOffset = offs->value[q * 16 + 3];
        }
        out.draw(*region, &m, &ct, platform::BlendMode::NORMAL, &clip, input->filter == platform::ShaderFilter::LINEAR);
    }
}

}  // namespace

std::shared_ptr<BitmapData> cpuReference(const platform::Sprite& canvas, int width, int height, uint32_t background) {
    auto out = BitmapData::create(width, height, true, 0xFF000000 | background);
    const Matrix world = canvas.worldMatrix();
    const Rectangle clip = clipOf(canvas, width, height);
    const auto* graphics = canvas.graphicsIfAny();
    if (!graphics) return out;
    std::optional<platform::gfx::BeginFill> fill;
    const platform::ShaderState* shader = nullptr;
    for (const auto& cmd : graphics->commands()) {
        if (auto* f = std::get_if<platform::gfx::BeginFill>(&cmd)) {
            fill = *f;
        } else if (std::holds_alternative<platform::gfx::EndFill>(cmd)) {
            fill.reset();
        } else if (auto* rect = std::get_if<platform::gfx::DrawRect>(&cmd); rect && fill) {
            // A single opaque pixel is stretched to the rectangle: 30 by 20 at 5, 6 covers x 5..35
            // and y 6..26 before the world matrix. The fill's alpha comes in through the colour
            // transform.
            auto solid = BitmapData::create(1, 1, true, 0xFF000000 | fill->color);
            Matrix m{rect->width, 0, 0, rect->height, rect->x, rect->y};
            m.concat(world);
            platform::ColorTransform ct;
            ct.alphaMultiplier = fill->alpha;
            out->draw(*solid, &m, &ct, platform::BlendMode::NORMAL, &clip);
        } else if (auto* s = std::get_if<platform::gfx::BeginShaderFill>(&cmd)) {
            // Points into the command list, which stays unchanged during the loop. It remains
            // current until the next shader fill replaces it.
            shader = &s->shader;
        } else if (auto* q = std::get_if<platform::gfx::DrawQuads>(&cmd); q && shader) {
            drawQuads(*out, *q, *shader, world, clip);
        }
    }
    return out;
}

}  // namespace scene
