#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap/BitmapData.h"

namespace platform {

// What a decoded image may be: a texture the renderer holds (sides of at most 16384, the
// GL_MAX_TEXTURE_SIZE of common drivers) of at most 2^26 pixels (256 MiB). A PNG past them is
// refused from its header, before any pixel is decoded.
inline constexpr uint32_t kMaxPngSide = 16384;
inline constexpr uint64_t kMaxPngPixels = uint64_t(1) << 26;

// PNG of any colour type and bit depth (palette, grey, grey+alpha, RGB, RGBA,
// 16-bit, interlaced, tRNS) decoded to a transparent straight-ARGB bitmap.
// Throws ImageError with a message on corrupt or unreadable data.
std::shared_ptr<BitmapData> decodePng(const uint8_t* bytes, size_t size);
// The same decoding to width * height straight ARGB pixels.
std::vector<uint32_t> decodePngPixels(const uint8_t* bytes, size_t size, int& width, int& height);
std::shared_ptr<BitmapData> decodePng(const std::vector<uint8_t>& bytes);
std::shared_ptr<BitmapData> loadPng(const std::string& path);

// 8-bit RGBA PNG (RGB for opaque bitmaps). Throws ImageError when writing fails.
std::vector<uint8_t> encodePng(const BitmapData& bitmap);
void savePng(const BitmapData& bitmap, const std::string& path);

}  // namespace platform
