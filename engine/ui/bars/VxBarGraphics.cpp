/*
 * Builds the empty and filled images of a bar from plain colours, gradients or given graphics. The
 * colour and gradient functions pair a text key with a function that makes the bitmap and pass
 * both to applyEmptyImage or applyFilledImage. In tile mode the key lets bars of the same look
 * share one cached graphic; in blit mode each bar keeps its own bitmap and repaints its canvas.
 * The image functions fall back to a plain colour when there is no bitmap, and in blit mode the
 * frame setters go through them.
 */
#include <algorithm>
#include <cstdio>

#include "engine/core/VxG.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/graphics/frames/VxFrame.h"
#include "engine/graphics/frames/VxImageFrame.h"
#include "engine/spriteutil/VxGradient.h"
#include "engine/ui/bars/VxBar.h"
#include "platform/bitmap/BitmapData.h"

namespace vx {

namespace {

std::string hex(uint32_t color) {
    // Room for "0x", eight digits and the terminator: 2 + 8 + 1 = 11.
    char text[11];
    std::snprintf(text, sizeof text, "0x%08X", color);
    return text;
}

std::string sizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

// The border colour enters the key only when a border is shown, so borderless bars share a graphic
// whatever border colour was passed.
std::string withBorder(std::string key, bool showBorder, uint32_t border) {
    return showBorder ? key + ",border: " + hex(border) : key;
}

}  // namespace

VxSprite::BitmapPtr VxBar::coloredBitmap(uint32_t color, bool showBorder, uint32_t border) const {
    if (!showBorder) return platform::BitmapData::create(barWidth, barHeight, true, color);
    // Fills everything with the border colour, then paints the inside over it, which leaves a
    // frame one pixel wide. A 100x10 bar gets an inner area of 98x8 at (1, 1).
    auto bitmap = platform::BitmapData::create(barWidth, barHeight, true, border);
    bitmap->fillRect(platform::Rectangle{1, 1, double(barWidth - 2), double(barHeight - 2)}, color);
    return bitmap;
}

VxSprite::BitmapPtr VxBar::gradientBitmap(const Colors& colors, int chunkSize, int rotation, bool showBorder,
                                          uint32_t border) const {
    // A negative int turned into unsigned would wrap to a huge number, so negatives become 0
    // first; the sizes below are treated likewise.
    auto chunk = unsigned(std::max(chunkSize, 0));
    if (!showBorder)
        return VxGradient::createGradientBitmapData(unsigned(std::max(barWidth, 0)), unsigned(std::max(barHeight, 0)),
                                                    colors, chunk, rotation, true);
    auto bitmap = platform::BitmapData::create(barWidth, barHeight, true, border);
    VxGradient::overlayGradientOnBitmapData(bitmap, barWidth - 2, barHeight - 2, colors, 1, 1, chunk, rotation, true);
    return bitmap;
}

// The key must name whatever changes the pixels: size, colours in order, chunk size and rotation.
// If one were left out, a bar could receive another bar's image. It does not say empty or filled,
// so both sides can share one graphic when their settings match.
std::string VxBar::gradientKey(const Colors& colors, int chunkSize, int rotation) const {
    std::string key = "Gradient:" + sizeText(barWidth, barHeight) + ",colors:[";
    for (uint32_t c : colors) key += hex(c) + ",";
    return key + "],chunkSize: " + std::to_string(chunkSize) + ",rotation: " + std::to_string(rotation);
}

// make runs only when the key is not in the cache, so an image already there costs no drawing.
std::shared_ptr<VxGraphic> VxBar::cachedBarGraphic(const std::string& key, const std::function<BitmapPtr()>& make) {
    auto& cache = BitmapCache::instance();
    if (auto cached = cache.get(key)) return cached;
    return cache.add(make(), false, key);
}

// Without a graphic in tile mode the sprite keeps its present frames. In blit mode the rectangle
// must be set before updateEmptyBar, which copies by it.
void VxBar::applyEmptyImage(const std::string& key, const std::function<BitmapPtr()>& make) {
    if (VxG::renderTile) {
        if (auto graphic = cachedBarGraphic(key, make)) set_frames(graphic->get_imageFrame());
        return;
    }
    _emptyBar = make();
    _emptyBarRect = platform::Rectangle{0, 0, double(barWidth), double(barHeight)};
    updateEmptyBar();
}

// The key is used in tile mode only. There the new front frame starts whole, and the next
// updateFilledBar cuts it to the value; in blit mode that call follows right here.
void VxBar::applyFilledImage(const std::string& key, const std::function<BitmapPtr()>& make) {
    if (VxG::renderTile) {
        if (auto graphic = cachedBarGraphic(key, make)) set_frontFrames(graphic->get_imageFrame());
        return;
    }
    _filledBar = make();
    _filledBarRect = platform::Rectangle{0, 0, double(barWidth), double(barHeight)};
    updateFilledBar();
}

VxBar& VxBar::createFilledBar(uint32_t empty, uint32_t fill, bool showBorder, uint32_t border) {
    createColoredEmptyBar(empty, showBorder, border);
    return createColoredFilledBar(fill, showBorder, border);
}

VxBar& VxBar::createColoredEmptyBar(uint32_t empty, bool showBorder, uint32_t border) {
    // Capturing by reference holds because the function is called, if at all, before
    // applyEmptyImage returns and is not kept.
    applyEmptyImage(withBorder("empty: " + sizeText(barWidth, barHeight) + ":" + hex(empty), showBorder, border),
                    [&] { return coloredBitmap(empty, showBorder, border); });
    return *this;
}

VxBar& VxBar::createColoredFilledBar(uint32_t fill, bool showBorder, uint32_t border) {
    applyFilledImage(withBorder("filled: " + sizeText(barWidth, barHeight) + ":" + hex(fill), showBorder, border),
                     [&] { return coloredBitmap(fill, showBorder, border); });
    return *this;
}

VxBar& VxBar::createGradientBar(const Colors& empty, const Colors& fill, int chunkSize, int rotation, bool showBorder,
                                uint32_t border) {
    createGradientEmptyBar(empty, chunkSize, rotation, showBorder, border);
    return createGradientFilledBar(fill, chunkSize, rotation, showBorder, border);
}

VxBar& VxBar::createGradientEmptyBar(const Colors& empty, int chunkSize, int rotation, bool showBorder,
                                     uint32_t border) {
    applyEmptyImage(withBorder(gradientKey(empty, chunkSize, rotation), showBorder, border),
                    [&] { return gradientBitmap(empty, chunkSize, rotation, showBorder, border); });
    return *this;
}

VxBar& VxBar::createGradientFilledBar(const Colors& fill, int chunkSize, int rotation, bool showBorder,
                                      uint32_t border) {
    applyFilledImage(withBorder(gradientKey(fill, chunkSize, rotation), showBorder, border),
                     [&] { return gradientBitmap(fill, chunkSize, rotation, showBorder, border); });
    return *this;
}

VxBar& VxBar::createImageBar(const std::optional<VxGraphicAsset>& empty, const std::optional<VxGraphicAsset>& fill,
                             uint32_t emptyBackground, uint32_t fillBackground) {
    createImageEmptyBar(empty, emptyBackground);
    return createImageFilledBar(fill, fillBackground);
}

// Needed once createImageEmptyBar has taken over an image's size: a canvas of the former size
// would no longer match the area being copied.
void VxBar::ensureBlitCanvas() {
    auto pixels = get_pixels();
    if (!pixels || pixels->width() != barWidth || pixels->height() != barHeight)
        makeGraphic(barWidth, barHeight, 0x00000000, true);
}

VxBar& VxBar::createImageEmptyBar(const std::optional<VxGraphicAsset>& empty, uint32_t emptyBackground) {
    auto graphic = empty ? BitmapCache::instance().add(*empty) : nullptr;
    // A missing asset, or one without a bitmap, ends as a plain bar in the background colour,
    // drawn without a border.
    if (!graphic || !graphic->bitmap()) return createColoredEmptyBar(emptyBackground);
    if (VxG::renderTile) {
        set_frames(graphic->get_imageFrame());
        return *this;
    }
    // Cloned because destroy disposes _emptyBar, while the original bitmap stays with its graphic
    // in the cache.
    _emptyBar = graphic->bitmap()->clone();
    // In blit mode the empty image decides the size of the bar: a 64x8 image makes it 64x8. The
    // filled image does not change the size, which is why createImageBar sets the empty one first.
    barWidth = _emptyBar->width();
    barHeight = _emptyBar->height();
    _emptyBarRect = platform::Rectangle{0, 0, double(barWidth), double(barHeight)};
    ensureBlitCanvas();
    updateEmptyBar();
    return *this;
}

VxBar& VxBar::createImageFilledBar(const std::optional<VxGraphicAsset>& fill, uint32_t filledBackground) {
    auto graphic = fill ? BitmapCache::instance().add(*fill) : nullptr;
    if (!graphic || !graphic->bitmap()) return createColoredFilledBar(filledBackground);
    if (VxG::renderTile) {
        set_frontFrames(graphic->get_imageFrame());
        return *this;
    }
    _filledBar = graphic->bitmap()->clone();
    _filledBarRect = platform::Rectangle{0, 0, double(barWidth), double(barHeight)};
    ensureBlitCanvas();
    // Worked out again because the empty image may have changed the size since setRange: a width
    // of 64 gives 0.64.
    pxPerPercent = double(_fillHorizontal ? barWidth : barHeight) / 100;
    updateFilledBar();
    return *this;
}

std::shared_ptr<VxImageFrame> VxBar::get_frontFrames() const { return VxG::renderTile ? frontFrames : nullptr; }

// In tile mode a null value also clears _frontFrame, so draw shows only the empty image.
// _frontFrame is a copy because updateFilledBar later passes it to clipTo as the frame to reuse.
// In blit mode only the first frame is used, painted to a bitmap, and null changes nothing.
std::shared_ptr<VxImageFrame> VxBar::set_frontFrames(std::shared_ptr<VxImageFrame> value) {
    if (VxG::renderTile) {
        frontFrames = value;
        auto first = value ? value->get_frame() : nullptr;
        _frontFrame = first ? first->copyTo(_frontFrame) : nullptr;
    } else if (auto first = value ? value->get_frame() : nullptr) {
        createImageFilledBar(first->paint());
    }
    return value;
}

// Gives null in blit mode, and also in tile mode when the sprite's frames are not a VxImageFrame.
std::shared_ptr<VxImageFrame> VxBar::get_backFrames() const {
    return VxG::renderTile ? std::dynamic_pointer_cast<VxImageFrame>(frames) : nullptr;
}

// In blit mode the bar also takes the size of the painted frame, through createImageEmptyBar; null
// leaves it as it was.
std::shared_ptr<VxImageFrame> VxBar::set_backFrames(std::shared_ptr<VxImageFrame> value) {
    if (VxG::renderTile)
        set_frames(value);
    else if (auto first = value ? value->get_frame() : nullptr)
        createImageEmptyBar(first->paint());
    return value;
}

}  // namespace vx
