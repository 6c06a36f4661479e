#pragma once
#include <algorithm>
#include <memory>
#include <ostream>

#include "engine/camera/VxCamera.h"
#include "engine/core/VxG.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/graphics/frames/VxFrame.h"
#include "engine/sprite/VxSprite.h"
#include "platform/bitmap/BitmapData.h"

namespace game {

// Where a sprite's last drawn frame landed on the screen: its trimmed picture through
// the drawing matrix, so transparent margins do not count. A sprite off the screen is
// not drawn: its box covers everything, so no test of its place passes.
struct Box {
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    void include(const Box& other) {
        left = std::min(left, other.left);
        top = std::min(top, other.top);
        right = std::max(right, other.right);
        bottom = std::max(bottom, other.bottom);
    }
    double height() const { return bottom - top; }
    // Inside a w x h window, give or take `slack` pixels.
    bool within(double w, double h, double slack = 1) const {
        return left >= -slack && top >= -slack && right <= w + slack && bottom <= h + slack;
    }
    bool covers(double w, double h) const { return left <= 0 && top <= 0 && right >= w && bottom >= h; }
    bool meets(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
    // The top `share` of the box.
    Box upper(double share) const { return {left, top, right, top + height() * share}; }
};

inline std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "(" << b.left << ", " << b.top << ") - (" << b.right << ", " << b.bottom << ")";
}

// A rectangle of the frame (frame pixels, from its top-left) through the draw matrix of
// `camera` (the game's camera when null), mapped from the camera's visible area onto its
// rectangle of the window.
inline Box frameRectBox(vx::VxSprite& sprite, const Box& part, const std::shared_ptr<vx::VxCamera>& camera) {
    Box box;
    const auto m = sprite.drawMatrix(camera);
    const auto& cam = camera ? *camera : *vx::VxG::camera;
    const double kx = cam.width / (cam.viewOffsetWidth - cam.viewOffsetX);
    const double ky = cam.height / (cam.viewOffsetHeight - cam.viewOffsetY);
    for (double u : {part.left, part.right})
        for (double v : {part.top, part.bottom}) {
            const double x = cam.x + (m.a * u + m.c * v + m.tx - cam.viewOffsetX) * kx;
            const double y = cam.y + (m.b * u + m.d * v + m.ty - cam.viewOffsetY) * ky;
            box.include({x, y, x, y});
        }
    return box;
}

// The whole frame on the screen.
inline Box frameBox(vx::VxSprite& sprite, const std::shared_ptr<vx::VxCamera>& camera = nullptr) {
    const auto& frame = sprite.drawnFrame();
    if (!frame || !frame->get_frame()) return {};
    return frameRectBox(sprite, {0, 0, frame->get_frame()->width, frame->get_frame()->height}, camera);
}

// The frame's visible pixels on the screen: transparent margins (padding that some atlases
// keep around a figure) do not count. Unrotated frames only.
inline Box figureBox(vx::VxSprite& sprite, const std::shared_ptr<vx::VxCamera>& camera = nullptr) {
    const auto& frame = sprite.drawnFrame();
    if (!frame || !frame->get_frame()) return {};
    const auto graphic = frame->parent();
    const auto& r = *frame->get_frame();
    if (!graphic || !graphic->bitmap() || frame->angle != 0) return frameBox(sprite, camera);
    const auto& bitmap = *graphic->bitmap();
    Box opaque;
    for (int y = 0; y < int(r.height); ++y)
        for (int x = 0; x < int(r.width); ++x)
            if (bitmap.getPixel32(int(r.x) + x, int(r.y) + y) >> 24)
                opaque.include({double(x), double(y), x + 1.0, y + 1.0});
    return opaque.left > opaque.right ? Box{} : frameRectBox(sprite, opaque, camera);
}

inline Box drawnBox(vx::VxSprite& sprite) {
    if (!sprite.drawnFrame() || !sprite.drawnFrame()->get_frame() || !sprite.isOnScreen())
        return {-1e9, -1e9, 1e9, 1e9};
    return frameBox(sprite);
}

}  // namespace game
