#pragma once
#include <cstdint>

#include "engine/input/VxEmbeddedBitmap.h"

namespace vx {

// The built-in 24x32 arrow cursor, its tip at the top-left pixel. The size arguments have no effect.
class GraphicCursor : public VxEmbeddedBitmap {
public:
    static constexpr const char* RESOURCE = "__ASSET__:bitmap_vx_input_mouse__VxMouse_GraphicCursor";

    GraphicCursor(int, int, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF)
        : VxEmbeddedBitmap(RESOURCE, transparent, fillColor) {}
};

}  // namespace vx
