/*
 * Turns a display tree into a flat series of calls on a sink. walkDisplayTree composes each
 * object's state from its parent's, opens its filters and clip, emits its own content, recurses
 * into the children and closes what it opened in reverse order. Drawing commands go through
 * walkGraphics, which cuts the list into vector runs and separate quad and triangle draws. Sinks
 * can rely on painting order and on nested begin and end calls.
 */
#include "platform/gl/RenderWalk.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>

#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"

namespace platform {
namespace {

// Only these make a run worth handing on; a run that merely sets fills or styles is dropped.
bool drawsShape(const GraphicsCommand& command) {
    return std::holds_alternative<gfx::LineTo>(command) || std::holds_alternative<gfx::CurveTo>(command) ||
           std::holds_alternative<gfx::DrawRect>(command) || std::holds_alternative<gfx::DrawRoundRect>(command) ||
           std::holds_alternative<gfx::DrawEllipse>(command) || std::holds_alternative<gfx::DrawCircle>(command);
}

}  // namespace

Rectangle placedBounds(const Rectangle& local, const Matrix& matrix) {
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    // Under rotation any corner can be the extreme one, so all four are placed. A 10 by 20 box at
    // the origin, turned so that x, y becomes -y, x, gives left -20, top 0, width 20 and height
    // 10.
    for (const Point& p : {Point{local.x, local.y}, Point{local.right(), local.y}, Point{local.right(), local.bottom()},
                           Point{local.x, local.bottom()}}) {
        Point s = matrix.transformPoint(p);
        left = std::min(left, s.x);
        right = std::max(right, s.x);
        top = std::min(top, s.y);
        bottom = std::max(bottom, s.y);
    }
    // std::min and std::max as called here pass over a NaN coordinate. If no corner gives a
    // number, the starting infinities remain, and adding the two opposite ones yields the NaN
    // tested for.
    if (std::isnan(left + right + top + bottom)) return {};
    return Rectangle{left, top, right - left, bottom - top};
}

void walkGraphics(const Graphics& graphics, RenderSink& sink, const RenderState& state) {
    const std::vector<GraphicsCommand>& commands = graphics.commands();
    RenderState current = state;
    // At most one of the two is set. Both point into the command list, so the sink must not change
    // that list during the walk.
    const gfx::BeginShaderFill* shaderFill = nullptr;
    const gfx::BeginBitmapFill* bitmapFill = nullptr;
    size_t runStart = 0;
    bool runDraws = false;
    // Ends the run before command `end` and starts the next one after it, leaving that command out
    // of both. For BeginFill, DrawRect, BeginShaderFill, DrawQuads, DrawRect, the quads at 3 flush
    // [0, 3) and the last flush sends [4, 5).
    auto flushRun = [&](size_t end) {
        if (runDraws) sink.drawVector(graphics, runStart, end, current);
        runStart = end + 1;
        runDraws = false;
    };
    for (size_t i = 0; i < commands.size(); ++i) {
        const GraphicsCommand& command = commands[i];
        if (const auto* fill = std::get_if<gfx::BeginShaderFill>(&command)) {
            shaderFill = fill;
            bitmapFill = nullptr;
        } else if (const auto* fill = std::get_if<gfx::BeginBitmapFill>(&command)) {
            bitmapFill = fill;
            shaderFill = nullptr;
        } else if (std::holds_alternative<gfx::BeginFill>(command) ||
                   std::holds_alternative<gfx::BeginGradientFill>(command) ||
                   std::holds_alternative<gfx::EndFill>(command)) {
            shaderFill = nullptr;
            bitmapFill = nullptr;
        }
        if (const auto* quads = std::get_if<gfx::DrawQuads>(&command)) {
            flushRun(i);
            // Quads without a shader fill in force are skipped, as are triangles without a bitmap
            // fill below.
            if (shaderFill) sink.drawQuads(*quads, *shaderFill, current);
        } else if (const auto* triangles = std::get_if<gfx::DrawTriangles>(&command)) {
            flushRun(i);
            if (bitmapFill) sink.drawTriangles(*triangles, *bitmapFill, current);
        } else if (const auto* blend = std::get_if<gfx::OverrideBlendMode>(&command)) {
            // The flush has to come before the change, so that shapes already collected keep the
            // blend they were drawn under.
            flushRun(i);
            // An override without a value goes back to the blend the walk was given, not to the
            // previous override.
            current.blend = blend->blend.value_or(state.blend);
        } else if (drawsShape(command)) {
            runDraws = true;
        }
    }
    flushRun(commands.size());
}

void walkDisplayTree(DisplayObject& object, RenderSink& sink, const RenderState& parent) {
    // The whole subtree is left out, since the children's alpha is multiplied by this one.
    if (!object.visible() || object.alpha() <= 0) return;
    RenderState state;
    state.matrix = object.contentMatrix();
    // The object's own matrix comes first and the parent's is joined on after; swapping them would
    // give another placement.
    state.matrix.concat(parent.matrix);
    state.alpha = parent.alpha * object.alpha();
    state.colorTransform = parent.colorTransform;
    state.colorTransform.concat(object.colorTransform());
    // NORMAL means no choice of its own here, so the parent's blend is inherited.
    state.blend = object.blendMode() != BlendMode::NORMAL ? object.blendMode() : parent.blend;

    // A copy, like the children below.
    const FilterList filters = object.filters();
    // Filters open before the clip and close after it, so the clip acts inside the filtered image.
    if (!filters.empty()) sink.beginFilters(filters, placedBounds(object.getBounds(nullptr), state.matrix));
    const std::optional<Rectangle>& scroll = object.scrollRect();
    if (scroll) sink.pushClip(*scroll, state.matrix);

    if (auto* bitmap = dynamic_cast<Bitmap*>(&object)) {
        if (bitmap->bitmapData()) sink.drawBitmap(bitmap->bitmapData(), bitmap->smoothing(), state);
    } else if (auto* shape = dynamic_cast<Shape*>(&object)) {
        walkGraphics(shape->graphics(), sink, state);
    } else if (auto* text = dynamic_cast<TextField*>(&object)) {
        if (auto picture = text->renderedBitmap()) sink.drawBitmap(picture, true, state);
    }
    // Tested apart from the chain above and ahead of the children, so a sprite's own graphics lie
    // beneath them.
    if (auto* sprite = dynamic_cast<Sprite*>(&object)) {
        if (const Graphics* graphics = sprite->graphicsIfAny()) walkGraphics(*graphics, sink, state);
    }
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(&object)) {
        // A copy: drawing must not be disturbed by a list changed meanwhile.
        std::vector<std::shared_ptr<DisplayObject>> children = container->children();
        // Children get this object's composed state as their parent state: alpha 0.5 inside alpha
        // 0.5 draws at 0.25.
        for (const auto& child : children) walkDisplayTree(*child, sink, state);
    }

    if (scroll) sink.popClip();
    if (!filters.empty()) sink.endFilters();
}

}  // namespace platform
