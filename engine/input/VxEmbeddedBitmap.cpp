/*
 * Looks up a resource's bytes by name and decodes them as a PNG into this bitmap.
 */
#include "engine/input/VxEmbeddedBitmap.h"

#include <string>

#include "engine/core/Trace.h"
#include "platform/assets/EmbeddedResources.h"
#include "platform/bitmap/Png.h"

namespace vx {

VxEmbeddedBitmap::VxEmbeddedBitmap(const char* resource, bool transparent, uint32_t fillColor)
    : BitmapData(0, 0, transparent, fillColor) {
    auto bytes = platform::EmbeddedResources::find(resource);
    if (!bytes) {
        trace("Missing embedded image " + std::string(resource));
        return;
    }
    try {
        // The decoder throws before assign is reached, so bad data cannot leave the bitmap partly
        // filled.
        if (auto image = platform::decodePng(bytes->data(), bytes->size())) assign(*image);
    } catch (const platform::ImageError& e) {
        trace("Unreadable embedded image " + std::string(resource) + ": " + e.what());
    }
}

}  // namespace vx
