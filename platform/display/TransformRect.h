#pragma once
#include <algorithm>

#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

namespace platform {

// Axis-aligned box around a rectangle mapped through m; an empty rectangle stays empty.
inline Rectangle transformRect(const Rectangle& r, const Matrix& m) {
    if (r.isEmpty()) return {};
    const Point corners[4] = {m.transformPoint({r.x, r.y}), m.transformPoint({r.right(), r.y}),
                              m.transformPoint({r.x, r.bottom()}), m.transformPoint({r.right(), r.bottom()})};
    double l = corners[0].x, t = corners[0].y, rt = l, b = t;
    for (const Point& p : corners) {
        l = std::min(l, p.x);
        rt = std::max(rt, p.x);
        t = std::min(t, p.y);
        b = std::max(b, p.y);
    }
    return {l, t, rt - l, b - t};
}

}  // namespace platform
