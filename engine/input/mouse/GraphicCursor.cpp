/*
 * Fills the cursor bitmap from an embedded PNG.
 */
#include "engine/input/mouse/GraphicCursor.h"

#include "engine/core/Trace.h"
#include "platform/assets/EmbeddedResources.h"
#include "platform/bitmap/Png.h"

namespace vx {

// The bitmap starts at 0x0 and takes its size from the decoded image. A missing resource or a
// decoding error is traced and leaves it empty, so construction still succeeds.
GraphicCursor::GraphicCursor(int, int, bool transparent, uint32_t fillColor)
    : BitmapData(0, 0, transparent, fillColor) {
    auto bytes = platform::EmbeddedResources::find(RESOURCE);
    if (!bytes) {
        trace("GraphicCursor: missing resource " + std::string(RESOURCE));
        return;
    }
    try {
        if (auto image = platform::decodePng(bytes->data(), bytes->size())) assign(*image);
    } catch (const platform::ImageError& e) {
        trace("GraphicCursor: " + std::string(e.what()));
    }
}

}  // namespace vx
