#pragma once
#include <array>
#include <functional>
#include <vector>

#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform {

// Framebuffer pixels, top-left origin.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The scroll-rect clips of one frame as GL state. An axis-aligned window narrows
// the scissor box; a turned one is also drawn into the stencil buffer, each
// nesting level one stencil value up. Without stencil bits a turned window clips
// to its bounding box.
class ClipStack {
public:
    // Fills the four stage-space corners of a mask with the program the caller
    // chooses; stencil and colour-mask state is set by the stack.
    using MaskDrawer = std::function<void(const std::array<Point, 4>& corners)>;

    // Starts a frame of width x height with no clip.
    void reset(int width, int height, bool hasStencil);
    // Limits later draws to `rect` placed by `matrix` (content space to stage pixels).
    void push(const Rectangle& rect, const Matrix& matrix, const MaskDrawer& drawMask);
    // Undoes the last push; ignored when there is none.
    void pop(const MaskDrawer& drawMask);
    bool empty() const { return clips_.empty(); }
    const PixelRect& scissor() const { return scissor_; }

private:
    struct Clip {
        bool stencil = false;
        PixelRect previousScissor;
        std::array<Point, 4> corners;
    };
    void apply() const;
    void drawMask(const std::array<Point, 4>& corners, unsigned operation, const MaskDrawer& drawer) const;

    int width_ = 0, height_ = 0;
    bool hasStencil_ = false;
    PixelRect scissor_;
    int stencilDepth_ = 0;
    std::vector<Clip> clips_;
};

}  // namespace platform
