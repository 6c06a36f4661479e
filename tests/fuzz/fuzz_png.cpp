// PNG images: decoded, and a decoded image survives encoding and decoding unchanged in size.
#include <cstdlib>

#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/Png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::shared_ptr<platform::BitmapData> bitmap;
    try {
        bitmap = platform::decodePng(data, size);
    } catch (const platform::ImageError&) {
        return 0;
    }
    if (!bitmap) return 0;
    auto again = platform::decodePng(platform::encodePng(*bitmap));
    if (!again || again->width() != bitmap->width() || again->height() != bitmap->height()) std::abort();
    return 0;
}
