/*
 * Keeps nested clip windows as a scissor box and a stencil depth, and has apply bring GL in line
 * after each change. push saves the outer box, narrows it and, for a turned window, raises the
 * stencil inside its quad; pop undoes this from the saved clip, so the drawer must fill the same
 * pixels both times.
 */
#include "platform/gl/ClipStack.h"

#include <algorithm>
#include <cmath>

#include "platform/gl/GlApi.h"

namespace platform {

// Depth counting restarts at 0 but the stencil buffer is not cleared here, so the caller has to
// see that it holds zeros.
void ClipStack::reset(int width, int height, bool hasStencil) {
    width_ = width;
    height_ = height;
    hasStencil_ = hasStencil;
    scissor_ = {0, 0, width, height};
    stencilDepth_ = 0;
    clips_.clear();
    apply();
}

void ClipStack::push(const Rectangle& rect, const Matrix& matrix, const MaskDrawer& drawer) {
    Clip clip;
    clip.previousScissor = scissor_;
    const Point local[4] = {
        {rect.x, rect.y}, {rect.right(), rect.y}, {rect.right(), rect.bottom()}, {rect.x, rect.bottom()}};
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (int i = 0; i < 4; ++i) {
        clip.corners[i] = matrix.transformPoint(local[i]);
        left = std::min(left, clip.corners[i].x);
        right = std::max(right, clip.corners[i].x);
        top = std::min(top, clip.corners[i].y);
        bottom = std::max(bottom, clip.corners[i].y);
    }
    // Unturned windows and quarter turns keep their edges parallel to the axes, so the scissor box
    // alone can describe them.
    bool axisAligned = (matrix.b == 0 && matrix.c == 0) || (matrix.a == 0 && matrix.d == 0);
    // An infinite bound makes this sum infinite or NaN; the window then becomes empty and no such
    // value is converted to int.
    bool finite = std::isfinite(left + right + top + bottom);
    clip.stencil = !axisAligned && hasStencil_ && finite;
    // Whole pixels: nearest edges for an axis-aligned window, outward for a stencilled one.
    auto low = [&](double v) { return clip.stencil ? std::floor(v) : std::floor(v + 0.5); };
    // Axis-aligned edges at 10.6 and 20.2 become 11 and 20; a stencilled window takes 10 and 21,
    // so the box does not cut into the quad.
    auto high = [&](double v) { return clip.stencil ? std::ceil(v) : std::floor(v + 0.5); };
    PixelRect next{scissor_.x, scissor_.y, 0, 0};
    if (finite) {
        double x0 = std::max(low(left), double(scissor_.x));
        double y0 = std::max(low(top), double(scissor_.y));
        double x1 = std::min(high(right), double(scissor_.x + scissor_.width));
        double y1 = std::min(high(bottom), double(scissor_.y + scissor_.height));
        if (x1 > x0 && y1 > y0) next = {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
    }
    // Nothing can be drawn through an empty box, so no mask is needed and pop has none to undo.
    if (next.width == 0) clip.stencil = false;
    if (clip.stencil) {
        // Drawn while the outer scissor and depth still apply, so that only pixels inside the
        // enclosing windows go up, for instance from 1 to 2.
        drawMask(clip.corners, GL_INCR, drawer);
        ++stencilDepth_;
    }
    scissor_ = next;
    clips_.push_back(clip);
    apply();
}

void ClipStack::pop(const MaskDrawer& drawer) {
    if (clips_.empty()) return;
    Clip clip = clips_.back();
    clips_.pop_back();
    scissor_ = clip.previousScissor;
    // The mask was raised under the outer box, so that box must be back before it is lowered, or
    // some pixels would keep the higher value.
    apply();
    if (clip.stencil) {
        drawMask(clip.corners, GL_DECR, drawer);
        // drawMask matches pixels at the depth being left, so the count drops after it and apply
        // then tests for the outer depth.
        --stencilDepth_;
        apply();
    }
}

void ClipStack::apply() const {
    // Always on: the viewport may reach past the frame (GuardBand.h).
    glEnable(GL_SCISSOR_TEST);
    // GL counts rows from the bottom: in a frame 600 high, a box at y 100 with height 50 starts at
    // row 450.
    glScissor(scissor_.x, height_ - (scissor_.y + scissor_.height), scissor_.width, scissor_.height);
    if (stencilDepth_ > 0) {
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, stencilDepth_, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    } else {
        glDisable(GL_STENCIL_TEST);
    }
}

// Raises (or lowers) the stencil value by one inside the quad where it is at the
// current depth, that is inside every enclosing window.
void ClipStack::drawMask(const std::array<Point, 4>& corners, unsigned operation, const MaskDrawer& drawer) const {
    // Leaves its stencil operation set; push and pop call apply afterwards, which restores GL_KEEP
    // or turns the test off.
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glStencilFunc(GL_EQUAL, stencilDepth_, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GLenum(operation));
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    drawer(corners);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

}  // namespace platform
