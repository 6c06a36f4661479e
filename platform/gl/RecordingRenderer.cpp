/*
 * Keeps a frame's draws, clips and filter groups in lists instead of painting them. render empties
 * the lists and walks the display tree with this object as the sink, so the walk calls back into
 * the push, pop, begin, end and draw methods. The draw methods go through add, which stamps the
 * state and the clip depth of that moment. Filter groups point at draws by index, and the lists
 * stay readable until the next render.
 */
#include "platform/gl/RecordingRenderer.h"

#include <algorithm>

#include "platform/display/Stage.h"

namespace platform {

RecordedQuads::RecordedQuads(const gfx::DrawQuads& quads) : quads_(quads) {
    if (quads.indices.empty()) return;  // then every quad counted has its rect
    all_ = false;
    // `kept_` holds the original quad numbers, in order, so that operator[] can find their rect
    // and transform again.
    for (size_t q = 0, count = quads.count(); q < count; ++q)
        if (quads.rect(q)) kept_.push_back(q);
}

// `i` must be below size(). With quads 0 and 2 kept, index 1 reads quad 2.
RecordedQuad RecordedQuads::operator[](size_t i) const {
    size_t q = all_ ? i : kept_[i];
    const double* r = quads_.rect(q);
    const double* m = quads_.transform(q);
    return {{r[0], r[1], r[2], r[3]}, {m[0], m[1], m[2], m[3], m[4], m[5]}};
}

void RecordingRenderer::render(Stage& stage) {
    draws_.clear();
    clips_.clear();
    filters_.clear();
    // Groups left open and the clip depth are reset as well, so an unbalanced walk cannot leak
    // into the next frame. Only the frame count carries on.
    openFilters_.clear();
    clipDepth_ = 0;
    ++frames_;
    walkDisplayTree(stage, *this);
}

size_t RecordingRenderer::quadCount() const {
    size_t count = 0;
    for (const RecordedDraw& draw : draws_) count += draw.quads.size();
    return count;
}

// The reference holds until the next draw is added, which may move the list; callers fill in their
// fields right away.
RecordedDraw& RecordingRenderer::add(RecordedDraw::Kind kind, const RenderState& state) {
    RecordedDraw& draw = draws_.emplace_back();
    draw.kind = kind;
    draw.state = state;
    draw.clipDepth = clipDepth_;
    return draw;
}

void RecordingRenderer::pushClip(const Rectangle& rect, const Matrix& matrix) {
    // A clip stays listed after it is popped, so the depth is no index into this list: two sibling
    // clips leave two entries, both pushed to depth 1.
    clips_.push_back({rect, matrix});
    ++clipDepth_;
}

void RecordingRenderer::popClip() {
    // A pop without a push leaves 0, where the unsigned count would otherwise wrap.
    if (clipDepth_ > 0) --clipDepth_;
}

void RecordingRenderer::beginFilters(const FilterList& filters, const Rectangle& stageBounds) {
    // Taken before the entry is added, the size is the new entry's index. The entry's range starts
    // out empty and is closed by endFilters.
    openFilters_.push_back(filters_.size());
    filters_.push_back({filters, stageBounds, draws_.size(), draws_.size()});
}

void RecordingRenderer::endFilters() {
    if (openFilters_.empty()) return;
    // The innermost open group ends first. If an outer group begins at draw 2 and an inner one at
    // 3, ending at 5 and 6 draws gives [3, 5) for the inner and [2, 6) for the outer.
    filters_[openFilters_.back()].endDraw = draws_.size();
    openFilters_.pop_back();
}

void RecordingRenderer::drawBitmap(const std::shared_ptr<BitmapData>& bitmap, bool smoothing,
                                   const RenderState& state) {
    RecordedDraw& draw = add(RecordedDraw::Kind::BITMAP, state);
    draw.bitmap = bitmap;
    draw.smoothing = smoothing;
}

void RecordingRenderer::drawVector(const Graphics& graphics, size_t begin, size_t end, const RenderState& state) {
    const std::vector<GraphicsCommand>& commands = graphics.commands();
    end = std::min(end, commands.size());
    RecordedDraw& draw = add(RecordedDraw::Kind::VECTOR, state);
    // An empty or reversed range still records a draw, just without commands.
    if (begin < end) draw.commands.assign(commands.begin() + long(begin), commands.begin() + long(end));
}

void RecordingRenderer::drawQuads(const gfx::DrawQuads& quads, const gfx::BeginShaderFill& fill,
                                  const RenderState& state) {
    RecordedDraw& draw = add(RecordedDraw::Kind::QUADS, state);
    draw.shader = fill.shader;
    if (const ShaderInput* input = fill.shader.input("bitmap")) {
        draw.bitmap = input->input;
        draw.smoothing = input->filter == ShaderFilter::LINEAR;
    }
    draw.quads = RecordedQuads(quads);
}

void RecordingRenderer::drawTriangles(const gfx::DrawTriangles& triangles, const gfx::BeginBitmapFill& fill,
                                      const RenderState& state) {
    RecordedDraw& draw = add(RecordedDraw::Kind::TRIANGLES, state);
    draw.bitmap = fill.bitmap;
    draw.smoothing = fill.smooth;
    // Without indices, two numbers make a vertex and three vertices a triangle: 12 numbers give 6
    // vertices and 2 triangles. Left-over vertices are dropped by the division.
    size_t indexCount = triangles.indices.empty() ? triangles.vertices.size() / 2 : triangles.indices.size();
    draw.triangleCount = indexCount / 3;
}

}  // namespace platform
