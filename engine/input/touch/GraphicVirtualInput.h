#pragma once
#include <cstdint>

#include "engine/input/VxEmbeddedBitmap.h"

namespace vx {

// The on-screen pad's image (399x183: stick base and thumb, nine buttons). The size
// arguments have no effect.
class GraphicVirtualInput : public VxEmbeddedBitmap {
public:
    static constexpr const char* RESOURCE = "__ASSET__:bitmap_vx_system_GraphicVirtualInput";

    GraphicVirtualInput(int, int, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF)
        : VxEmbeddedBitmap(RESOURCE, transparent, fillColor) {}
};

}  // namespace vx
