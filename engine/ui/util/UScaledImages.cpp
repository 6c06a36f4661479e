/*
 * Makes scaled copies of images, stores them in the bitmap cache and returns their string keys, so
 * that a copy can be found again without a new draw. The load functions run the source through
 * gfx, look the bitmap up, check the size and draw only when the key is not cached; none means
 * there was no bitmap or the copy would be too large. The tileset functions take the source name
 * as it stands and scale tile by tile. getBmp turns a key back into a bitmap, and the layer
 * functions turn pixels into grids of 0 and 1.
 */
#include "engine/ui/util/UScaledImages.h"

#include <climits>
#include <cmath>
#include <stdexcept>

#include "engine/core/Trace.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/sprite/VxSprite.h"
#include "engine/ui/util/UAssetPaths.h"
#include "platform/assets/Assets.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/runtime/IntMath.h"
#include "platform/runtime/NumberText.h"

namespace vx::U {
namespace {

using platform::BitmapData;
using platform::Point;

BitmapCache& cache() { return BitmapCache::instance(); }

// Whether a bitmap of that many pixels can be made; too large a request is refused with a trace line.
bool sizeAllowed(int64_t width, int64_t height, const std::string& source) {
    if (width <= 0 || height <= 0 || double(width) * double(height) <= double(BitmapData::kMaxPixels)) return true;
    trace("U: scaled copy of " + source + " too large (" + std::to_string(width) + "x" + std::to_string(height) + ")");
    return false;
}

BitmapPtr cachedBitmap(const std::string& key) {
    auto graphic = cache().get(key);
    return graphic ? graphic->bitmap() : nullptr;
}

// The source drawn into a new transparent bitmap of the given size through the shared matrix.
BitmapPtr drawScaled(const BitmapData& source, double width, double height, double sx, double sy, bool smooth) {
    auto out = BitmapData::create(platform::toInt32(width), platform::toInt32(height), true, 0);
    platform::Matrix& m = getMatrix();
    // The shared matrix still holds its last user's values, so it must be reset before scaling;
    // whatever a caller had put in it is lost.
    m.identity();
    m.scale(sx, sy);
    out->draw(source, &m, nullptr, platform::BlendMode::NORMAL, nullptr, smooth);
    return out;
}

// The scaled image's alpha with its colours blended over opaque black.
BitmapPtr overBlack(const BitmapPtr& scaled) {
    auto backed = BitmapData::create(scaled->width(), scaled->height(), true, 0xFF000000);
    // Blending fixes the colours against black, then the alpha copy brings the transparency back.
    // The input is disposed afterwards, so the caller must go on with the returned bitmap alone.
    backed->copyPixels(*scaled, scaled->rect(), Point{}, nullptr, nullptr, true);
    backed->copyChannel(*scaled, scaled->rect(), Point{}, platform::BitmapDataChannel::ALPHA, platform::BitmapDataChannel::ALPHA);
    scaled->dispose();
    return backed;
}

}  // namespace

BitmapPtr getBmp(const VxGraphicAsset& asset) {
    std::string key;
    if (auto* bitmap = std::get_if<BitmapPtr>(&asset.value)) return *bitmap;
    if (auto* id = std::get_if<std::string>(&asset.value)) key = *id;
    if (auto* graphic = std::get_if<std::shared_ptr<VxGraphic>>(&asset.value)) {
        if (!*graphic || !(*graphic)->key) return nullptr;
        key = *(*graphic)->key;
    }
    // The cache is asked first so that keys of scaled copies, which are made up here, are found.
    if (auto bitmap = cachedBitmap(key)) return bitmap;
    return platform::Assets::getBitmapData(key, false);
}

std::optional<std::string> loadScaledImage(const std::string& source, double width, double height, bool smooth) {
    std::string id = gfx(source);
    auto bitmap = platform::Assets::getBitmapData(id, false);
    if (!bitmap) return std::nullopt;
    // A negative side means the image's own, so only the other one is scaled: -1 by 50 on a 100 by
    // 100 image gives a key ending in _100x50.
    if (width < 0) width = bitmap->width();
    if (height < 0) height = bitmap->height();
    if (std::abs(width - bitmap->width()) + std::abs(height - bitmap->height()) <= 0.01) return id;
    std::string key = id + "_" + std::to_string(platform::toInt32(width)) + "x" +
                      std::to_string(platform::toInt32(height));
    if (!sizeAllowed(platform::toInt32(width), platform::toInt32(height), id)) return std::nullopt;
    if (!cache().get(key))
        cache().add(drawScaled(*bitmap, width, height, width / bitmap->width(), height / bitmap->height(), smooth),
                    true, key);
    return key;
}

std::optional<std::string> loadMonoScaledImage(const std::string& source, double scale, bool smooth, bool fromCache,
                                               bool blackBacking) {
    std::string id = gfx(source);
    BitmapPtr bitmap;
    if (fromCache) {
        bitmap = cachedBitmap(id);
    } else {
        bitmap = platform::Assets::getBitmapData(id, false);
        if (!bitmap) bitmap = platform::Assets::getBitmapData(id, true);
    }
    if (!bitmap) return std::nullopt;
    if (scale <= 0)
        throw std::runtime_error("Error! Scale must be positive & > 0! (Scale was = " + platform::numberText(scale) + ")");
    // NaN gets past the check above, since comparing it with 0 is false, and is treated as scale
    // 1. The unscaled bitmap is stored under its id, so the returned key can be looked up in the
    // cache like that of a scaled copy.
    if (std::isnan(scale) || std::abs(scale - 1) <= 0.001) {
        cache().add(bitmap, false, id);
        return id;
    }
    std::string key = id + "_ScaleX" + platform::numberText(scale);
    if (!sizeAllowed(platform::toInt32(bitmap->width() * scale), platform::toInt32(bitmap->height() * scale), id))
        return std::nullopt;
    if (!cache().get(key)) {
        auto scaled = drawScaled(*bitmap, bitmap->width() * scale, bitmap->height() * scale, scale, scale, smooth);
        cache().add(blackBacking ? overBlack(scaled) : scaled, true, key);
    }
    return key;
}

std::optional<std::string> loadImageScaleToHeight(const std::string& source, double height, bool smooth,
                                                  bool fromCache) {
    std::string id = gfx(source);
    auto bitmap = fromCache ? cachedBitmap(id) : platform::Assets::getBitmapData(id, false);
    // A 200 high image asked for at 50 gives scale 0.25, applied to the width as well. A height of
    // 0 gives scale 0, for which loadMonoScaledImage throws.
    double scale = bitmap ? height / bitmap->height() : 1;
    return loadMonoScaledImage(id, scale, smooth, fromCache, false);
}

BitmapPtr scaleTileBmp(const std::string& source, double scale, int32_t tileWidth, int32_t tileHeight,
                       int32_t newTileWidth, int32_t newTileHeight, bool smooth) {
    auto bitmap = platform::Assets::getBitmapData(source, false);
    if (!bitmap) bitmap = cachedBitmap(source);
    if (!bitmap) return nullptr;
    if (tileWidth <= 0 || tileHeight <= 0) {
        trace("U.scaleTileBmp: tile size must be positive (" + source + ")");
        return nullptr;
    }
    // Whole division drops a partial tile at the right or bottom: 70 pixels with 16 wide tiles
    // give 4 columns and leave 6 out.
    int32_t columns = bitmap->width() / tileWidth, rows = bitmap->height() / tileHeight;
    if (newTileWidth == -1) newTileWidth = platform::toInt32(tileWidth * scale);
    if (newTileHeight == -1) {
        newTileHeight = platform::toInt32(tileHeight * scale);
        // The scale is set again from the whole-pixel height so that a tile fills its cell: 16
        // pixels becoming 20 are drawn at 1.25, whatever fraction was asked for.
        scale = double(newTileHeight) / tileHeight;
    }
    if (std::abs(scale - 1) <= 0.001) return bitmap->clone();
    // The 64-bit products keep the size from wrapping before it is judged. The int32 test is still
    // needed, as a zero side passes sizeAllowed however long the other is.
    int64_t outWidth = int64_t(columns) * newTileWidth, outHeight = int64_t(rows) * newTileHeight;
    if (!sizeAllowed(outWidth, outHeight, source) || outWidth > INT32_MAX || outHeight > INT32_MAX) return nullptr;

    auto out = BitmapData::create(int32_t(outWidth), int32_t(outHeight), true, 0);
    platform::Matrix matrix;
    matrix.scale(scale, scale);
    auto tile = BitmapData::create(tileWidth, tileHeight, true, 0);
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t col = 0; col < columns; ++col) {
            platform::Rectangle from{double(col * tileWidth), double(row * tileHeight), double(tileWidth),
                                     double(tileHeight)};
            tile->copyPixels(*bitmap, from, Point{});
            // Each tile is cut out before scaling so that smoothing cannot pull in pixels of its
            // neighbours. The target is new every time because draw blends onto what is there, and
            // an earlier tile would show through.
            BitmapData scaled(newTileWidth, newTileHeight, true, 0);
            scaled.draw(*tile, &matrix, nullptr, platform::BlendMode::NORMAL, nullptr, smooth);
            out->copyPixels(scaled, scaled.rect(), Point{double(col * newTileWidth), double(row * newTileHeight)});
        }
    }
    return out;
}

std::optional<std::string> scaleAndStoreTileset(const std::string& source, double scale, int32_t tileWidth,
                                                int32_t tileHeight, int32_t newTileWidth, int32_t newTileHeight,
                                                bool smooth) {
    std::string key = source + "_x" + platform::numberText(scale);
    if (cache().get(key)) return key;
    auto scaled = scaleTileBmp(source, scale, tileWidth, tileHeight, newTileWidth, newTileHeight, smooth);
    if (!scaled) return std::nullopt;
    cache().add(scaled, false, key);
    return key;
}

std::vector<int32_t> bmpToArrayIntLayer(uint32_t color, const BitmapData& bitmap) {
    std::vector<int32_t> out;
    out.reserve(std::size_t(bitmap.width()) * std::size_t(bitmap.height()));
    // Values go row by row, so pixel (x, y) is at y * width + x, which bmpToCSVLayer relies on.
    // The match is exact, alpha included.
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) out.push_back(bitmap.getPixel32(x, y) == color ? 1 : 0);
    return out;
}

std::string bmpToCSVLayer(uint32_t color, const BitmapData& bitmap) {
    auto values = bmpToArrayIntLayer(color, bitmap);
    std::string out;
    // Separators go before each item but the first, so none trails: a 2 by 2 diagonal gives "1, 0"
    // and "0, 1" on two lines.
    for (int y = 0; y < bitmap.height(); ++y) {
        if (y > 0) out += "\n";
        for (int x = 0; x < bitmap.width(); ++x) {
            if (x > 0) out += ", ";
            out += values[std::size_t(y) * std::size_t(bitmap.width()) + std::size_t(x)] ? "1" : "0";
        }
    }
    return out;
}

platform::Matrix& getMatrix() {
    static platform::Matrix matrix;
    return matrix;
}

std::shared_ptr<VxSprite> fs(const VxGraphicAsset& asset) { return VxSprite::create<VxSprite>(0, 0, asset); }

}  // namespace vx::U
