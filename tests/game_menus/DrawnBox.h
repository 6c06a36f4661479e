#pragma once
#include <algorithm>
#include <ostream>

#include "engine/frames/VxFrame.h"
#include "engine/sprite/VxSprite.h"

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
};

inline std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "(" << b.left << ", " << b.top << ") - (" << b.right << ", " << b.bottom << ")";
}

inline Box drawnBox(vx::VxSprite& sprite) {
    Box box;
    const auto& frame = sprite.drawnFrame();
    if (!frame || !frame->frame || !sprite.isOnScreen()) return {-1e9, -1e9, 1e9, 1e9};
    const auto m = sprite.drawMatrix();
    for (double u : {0.0, frame->frame->width})
        for (double v : {0.0, frame->frame->height}) {
            const double x = m.a * u + m.c * v + m.tx, y = m.b * u + m.d * v + m.ty;
            box.include({x, y, x, y});
        }
    return box;
}

}  // namespace game
