// PNG images: decoded, and a decoded image survives encoding and decoding unchanged in size.
// Mutations keep every chunk's checksum right, so they reach the header's fields and the
// image data instead of stopping at the chunk check; images past a megapixel (and within
// the decoder's own bound) are left out, so that each input is quick.
#include <zlib.h>

#include <cstdlib>

#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/Png.h"

namespace {

constexpr uint64_t kPixelsPerInput = uint64_t(1) << 20;
constexpr std::size_t kSignatureSize = 8;

uint32_t bigEndian(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// What the header claims, when the input begins with one.
uint64_t claimedPixels(const uint8_t* data, std::size_t size) {
    if (size < kSignatureSize + 16) return 0;
    return uint64_t(bigEndian(data + 16)) * bigEndian(data + 20);
}

}  // namespace

extern "C" std::size_t LLVMFuzzerMutate(uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(uint8_t* data, std::size_t size, std::size_t maxSize, unsigned int) {
    size = LLVMFuzzerMutate(data, size, maxSize);
    // Chunks: length, type, data, then the checksum of type and data.
    for (std::size_t at = kSignatureSize; at + 12 <= size;) {
        const uint32_t length = bigEndian(data + at);
        if (length > size - at - 12) break;
        const uLong crc = crc32(0, data + at + 4, uInt(length + 4));
        for (int i = 0; i < 4; ++i) data[at + 8 + length + i] = uint8_t(crc >> (24 - 8 * i));
        at += 12 + std::size_t(length);
    }
    return size;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const uint64_t claimed = claimedPixels(data, size);
    if (claimed > kPixelsPerInput && claimed <= platform::kMaxPngPixels) return 0;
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
