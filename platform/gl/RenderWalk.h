#pragma once
#include <cstddef>
#include <memory>

#include "platform/bitmap/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/geom/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"
#include "platform/graphics/Graphics.h"

namespace platform {

// World placement of one draw: content space to stage pixels, composed alpha,
// colour transform and blend mode.
struct RenderState {
    Matrix matrix;
    double alpha = 1;
    ColorTransform colorTransform;
    BlendMode blend = BlendMode::NORMAL;
};

// Receives the draws of a display tree in painting order.
class RenderSink {
public:
    virtual ~RenderSink() = default;
    // Limits later draws to `rect` (content space of `matrix`) until the matching popClip.
    virtual void pushClip(const Rectangle& rect, const Matrix& matrix) = 0;
    virtual void popClip() = 0;
    // Later draws, up to the matching endFilters, make an image that `filters` are run
    // over; `stageBounds` is the area of the image in stage pixels.
    virtual void beginFilters(const FilterList& filters, const Rectangle& stageBounds) = 0;
    virtual void endFilters() = 0;
    virtual void drawBitmap(const std::shared_ptr<BitmapData>& bitmap, bool smoothing, const RenderState& state) = 0;
    // Vector commands [begin, end) of a Graphics (fills, lines, shapes).
    virtual void drawVector(const Graphics& graphics, size_t begin, size_t end, const RenderState& state) = 0;
    virtual void drawQuads(const gfx::DrawQuads& quads, const gfx::BeginShaderFill& fill, const RenderState& state) = 0;
    virtual void drawTriangles(const gfx::DrawTriangles& triangles, const gfx::BeginBitmapFill& fill,
                               const RenderState& state) = 0;
};

// Takes every draw and does nothing with it: a walk of the display list alone.
class DroppingSink : public RenderSink {
public:
    void pushClip(const Rectangle&, const Matrix&) override {}
    void popClip() override {}
    void beginFilters(const FilterList&, const Rectangle&) override {}
    void endFilters() override {}
    void drawBitmap(const std::shared_ptr<BitmapData>&, bool, const RenderState&) override {}
    void drawVector(const Graphics&, size_t, size_t, const RenderState&) override {}
    void drawQuads(const gfx::DrawQuads&, const gfx::BeginShaderFill&, const RenderState&) override {}
    void drawTriangles(const gfx::DrawTriangles&, const gfx::BeginBitmapFill&, const RenderState&) override {}
};

// Walks a display subtree, composing matrices, alpha, colour transforms, blend modes,
// visibility and scrollRect clips, and hands each draw to the sink. `parent` is the
// state the subtree's parent content space has.
void walkDisplayTree(DisplayObject& object, RenderSink& sink, const RenderState& parent = {});

// Axis-aligned box of `local` placed by `matrix`; empty when a corner is not a number.
Rectangle placedBounds(const Rectangle& local, const Matrix& matrix);

// Splits a Graphics into vector runs, shader-fill quads and bitmap-fill triangles, in order.
void walkGraphics(const Graphics& graphics, RenderSink& sink, const RenderState& state);

}  // namespace platform
