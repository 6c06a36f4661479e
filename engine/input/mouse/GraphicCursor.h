#pragma once
#include <cstdint>

#include "platform/bitmap/BitmapData.h"

namespace vx {

// The built-in 24x32 arrow cursor (tip at the top-left pixel), decoded from the embedded
// resource. The size arguments have no effect; without the resource the bitmap stays empty.
class GraphicCursor : public platform::BitmapData {
public:
    static constexpr const char* RESOURCE = "__ASSET__:bitmap_vx_input_mouse__VxMouse_GraphicCursor";

    GraphicCursor(int width = 0, int height = 0, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);
};

}  // namespace vx
