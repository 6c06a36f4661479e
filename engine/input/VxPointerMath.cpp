/*
 * Tests the mouse position against a rectangle in world or screen coordinates; a null rectangle
 * always matches.
 */
#include "engine/input/VxPointerMath.h"

namespace vx {

bool mouseInVxRect(bool useWorldCoords, const VxRect* rect) {
    if (!rect) return true;
    const auto& m = pointer_math::mouse();
    return useWorldCoords ? VxMath::pointInVxRect(m.x, m.y, *rect) : VxMath::pointInVxRect(m.screenX, m.screenY, *rect);
}

}  // namespace vx
