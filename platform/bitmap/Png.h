#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/bitmap/BitmapData.h"

namespace platform {

// What a decoded image may be: a texture the renderer holds (sides of at most 16384, the
// GL_MAX_TEXTURE_SIZE of common drivers) of at most 2^26 pixels (256 MiB). A PNG past them is
// refused from its header, before any pixel is decoded.
inline constexpr uint32_t kMaxPngSide = 16384;
inline constexpr uint64_t kMaxPngPixels = uint64_t(1) << 26;
// What a PNG file may weigh, checked before it is read: a quarter of the largest image held
// uncompressed.
inline constexpr uint64_t kMaxPngFileBytes = 64u << 20;

// The width and height a PNG's header gives, read without decoding; no value when the bytes
// do not begin as a PNG does.
std::optional<std::pair<uint32_t, uint32_t>> pngSize(const uint8_t* bytes, size_t size);
// Where a PNG's data ends (after its IEND chunk), walking its chunks; `size` when the chunks
// run past it or there is no IEND.
size_t pngDataSize(const uint8_t* bytes, size_t size);

// PNG of any colour type and bit depth (palette, grey, grey+alpha, RGB, RGBA,
// 16-bit, interlaced, tRNS) decoded to a transparent straight-ARGB bitmap.
// Throws ImageError with a message on corrupt or unreadable data.
std::shared_ptr<BitmapData> decodePng(const uint8_t* bytes, size_t size);
// The same decoding to width * height straight ARGB pixels.
std::vector<uint32_t> decodePngPixels(const uint8_t* bytes, size_t size, int& width, int& height);
std::shared_ptr<BitmapData> decodePng(const std::vector<uint8_t>& bytes);
// Reads a file of at most kMaxPngFileBytes.
std::shared_ptr<BitmapData> loadPng(const std::string& path);

// 8-bit RGBA PNG (RGB for opaque bitmaps). Throws ImageError when writing fails.
std::vector<uint8_t> encodePng(const BitmapData& bitmap);
void savePng(const BitmapData& bitmap, const std::string& path);

}  // namespace platform
