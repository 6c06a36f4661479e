#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/display/Renderer.h"
#include "platform/gl/RenderWalk.h"

namespace platform {

// One quad of a drawQuads: its source region and its placement.
struct RecordedQuad {
    Rectangle source;
    Matrix transform;
};

// The quads of a drawQuads that have a valid rect, read from the command's own values
// (shared, not copied).
class RecordedQuads {
public:
    RecordedQuads() = default;
    explicit RecordedQuads(const gfx::DrawQuads& quads);

    size_t size() const { return all_ ? quads_.count() : kept_.size(); }
    RecordedQuad operator[](size_t i) const;

private:
    gfx::DrawQuads quads_;
    bool all_ = true;           // every quad has a rect
    std::vector<size_t> kept_;  // else the quads that have one
};

// One draw handed to the renderer, in painting order.
struct RecordedDraw {
    enum class Kind { BITMAP, VECTOR, QUADS, TRIANGLES };
    Kind kind = Kind::BITMAP;
    RenderState state;
    size_t clipDepth = 0;                // scroll-rect clips in effect
    std::shared_ptr<BitmapData> bitmap;  // the bitmap, the shader's "bitmap" input or the fill's bitmap
    bool smoothing = false;
    RecordedQuads quads;                    // QUADS
    ShaderState shader;                     // QUADS
    size_t triangleCount = 0;               // TRIANGLES
    std::vector<GraphicsCommand> commands;  // VECTOR: the commands of the run
};

// A scroll-rect clip as it was pushed.
struct RecordedClip {
    Rectangle rect;
    Matrix matrix;
};

// A filtered subtree: its filters, its stage area and the draws [firstDraw, endDraw) it made.
struct RecordedFilters {
    FilterList filters;
    Rectangle stageBounds;
    size_t firstDraw = 0;
    size_t endDraw = 0;
};

// A renderer that draws nothing and keeps what it was handed in the last frame,
// for tests that need the draws but no pixels.
class RecordingRenderer : public Renderer, public RenderSink {
public:
    void render(Stage& stage) override;

    const std::vector<RecordedDraw>& draws() const { return draws_; }
    const std::vector<RecordedClip>& clips() const { return clips_; }
    // In the order their subtrees began.
    const std::vector<RecordedFilters>& filters() const { return filters_; }
    size_t frames() const { return frames_; }
    // Quads of every QUADS draw of the last frame.
    size_t quadCount() const;

    void pushClip(const Rectangle& rect, const Matrix& matrix) override;
    void popClip() override;
    void beginFilters(const FilterList& filters, const Rectangle& stageBounds) override;
    void endFilters() override;
    void drawBitmap(const std::shared_ptr<BitmapData>& bitmap, bool smoothing, const RenderState& state) override;
    void drawVector(const Graphics& graphics, size_t begin, size_t end, const RenderState& state) override;
    void drawQuads(const gfx::DrawQuads& quads, const gfx::BeginShaderFill& fill, const RenderState& state) override;
    void drawTriangles(const gfx::DrawTriangles& triangles, const gfx::BeginBitmapFill& fill,
                       const RenderState& state) override;

private:
    RecordedDraw& add(RecordedDraw::Kind kind, const RenderState& state);

    std::vector<RecordedDraw> draws_;
    std::vector<RecordedClip> clips_;
    std::vector<RecordedFilters> filters_;
    std::vector<size_t> openFilters_;  // indices into filters_
    size_t clipDepth_ = 0;
    size_t frames_ = 0;
};

}  // namespace platform
