#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap/BitmapData.h"

namespace platform {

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
