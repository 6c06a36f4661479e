// The tile builders that copy tiles into a new image with spacing and bordered tiles.
#include <algorithm>
#include <cmath>

#include "engine/bitmaputil/VxBitmapDataUtil.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/graphics/frames/PaddedGraphic.h"
#include "engine/graphics/frames/VxTileFrames.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/runtime/IntMath.h"

namespace vx {

using platform::toInt32;

// Works in two stages: paddedGraphic supplies an image whose tiles already have their spacing and
// border, then fromGraphic cuts it at the bordered size and addBorder narrows the tiles again. For
// 16x16 tiles with a border of 1 the cut is 18x18.
VxTileFrames::Ptr VxTileFrames::fromBitmapAddSpacesAndBorders(const VxGraphicAsset& source,
                                                              const VxPoint::Ptr& tileSize, VxPoint::Ptr tileSpacing,
                                                              const VxPoint::Ptr& border, const VxRect::Ptr& region) {
    if (!tileSize) return nullptr;
    // Must come before tileSpacing is moved into fromGraphic, since the pointer is empty after
    // that.
    auto padded = paddedGraphic(source, tileSize.get(), tileSpacing.get(), border.get(), region.get());
    if (!padded) return nullptr;
    int borderX = border ? toInt32(border->x()) : 0, borderY = border ? toInt32(border->y()) : 0;
    auto size = VxPoint::get(tileSize->x() + 2 * borderX, tileSize->y() + 2 * borderY);
    auto tiles = fromGraphic(padded, size, nullptr, std::move(tileSpacing));
    if (!tiles || !border) return tiles;
    // addBorder returns the base collection type, so a cast is needed; it gives null if the result
    // is not a tile collection.
    return std::dynamic_pointer_cast<VxTileFrames>(tiles->addBorder(*border));
}

VxTileFrames::Ptr VxTileFrames::fromFrameAddSpacesAndBorders(const VxFrame::Ptr& frame, const VxPoint::Ptr& tileSize,
                                                             VxPoint::Ptr tileSpacing, const VxPoint::Ptr& border) {
    if (!frame) return nullptr;
    // No region is passed because the painted frame is itself the entire source to pad.
    return fromBitmapAddSpacesAndBorders(frame->paint(), tileSize, std::move(tileSpacing), border);
}

VxTileFrames::Ptr VxTileFrames::combineTileSets(const std::vector<std::shared_ptr<platform::BitmapData>>& bitmaps,
                                                const VxPoint::Ptr& tileSize, const VxPoint::Ptr& spacing,
                                                const VxPoint::Ptr& border) {
    if (!tileSize) return nullptr;
    std::vector<Ptr> sets;
    for (const auto& bitmap : bitmaps) {
        if (!bitmap) continue;
        // Each set keeps (and floors, and on destroy releases) its own tile size.
        auto graphic = BitmapCache::instance().add(bitmap, false);
        sets.push_back(fromGraphic(graphic, VxPoint::get(tileSize->x(), tileSize->y())));
    }
    return combineTileFrames(sets, spacing, border);
}

VxTileFrames::Ptr VxTileFrames::combineTileFrames(const std::vector<Ptr>& tileframes, const VxPoint::Ptr& spacing,
                                                  const VxPoint::Ptr& border) {
    std::vector<Ptr> sets;
    for (const auto& set : tileframes)
        if (set && !set->destroyed() && !set->frames.empty()) sets.push_back(set);
    if (sets.empty()) return nullptr;
    // The first tile fixes the cell size for the entire image, so the collections are expected to
    // hold tiles of this one size.
    const VxPoint& first = *sets.front()->frames.front()->sourceSize;
    int tileWidth = toInt32(first.x()), tileHeight = toInt32(first.y());
    int spaceX = spacing ? toInt32(spacing->x()) : 0, spaceY = spacing ? toInt32(spacing->y()) : 0;
    int borderX = border ? toInt32(border->x()) : 0, borderY = border ? toInt32(border->y()) : 0;
    int borderedWidth = tileWidth + 2 * borderX, borderedHeight = tileHeight + 2 * borderY;
    // Both sizes are divisors below, so a zero or negative one, possible with a negative border,
    // ends here.
    if (borderedWidth <= 0 || borderedHeight <= 0) return nullptr;

    double totalArea = 0;
    // Counts grid cells without their spacing; starting from a double keeps the product from
    // overflowing int.
    for (const auto& set : sets) totalArea += double(borderedWidth) * borderedHeight * set->numCols * set->numRows;
    // A packing of few wide tiles can give no column, an area of 0 no row: at least one of each.
    int numCols = std::max(1, toInt32(std::sqrt(totalArea) / borderedWidth));
    // Ten 16x16 tiles with a border of 1 cover 10 * 18 * 18 = 3240. The root, about 56.9, over 18
    // gives 3 columns, and 3240 / 972 rounds up to 4 rows, which leaves two cells empty.
    int numRows = std::max(1, toInt32(std::ceil(totalArea / (double(borderedWidth) * numCols * borderedHeight))));

    // Spacing lies only between cells: 3 columns of 18 with a spacing of 2 give 54 + 4 = 58
    // pixels.
    int width = borderedWidth * numCols + (numCols - 1) * spaceX;
    int height = borderedHeight * numRows + (numRows - 1) * spaceY;
    auto bitmap = platform::BitmapData::create(width, height, true, 0);
    auto graphic = BitmapCache::instance().add(bitmap, false);
    auto result = make<VxTileFrames>(graphic);
    result->region = VxRect::get(0, 0, width, height);
    result->tileSize = VxPoint::get(tileWidth, tileHeight);
    result->tileSpacing = VxPoint::get(spaceX, spaceY);
    result->numCols = numCols;
    result->numRows = numRows;

    // The pen marks a tile's inner corner, past its border, so the frame rectangles recorded below
    // leave the border out.
    platform::Point pen{double(borderX), double(borderY)};
    for (const auto& set : sets)
        for (const auto& frame : set->frames) {
            frame->paint(bitmap, &pen, true);
            result->addAtlasFrame(VxRect::get(pen.x, pen.y, tileWidth, tileHeight), VxPoint::get(tileWidth, tileHeight),
                                  VxPoint::get(0, 0));
            pen.x += borderedWidth + spaceX;
            // In the same example the pen goes 1, 21, 41 and then 61, which is past 58 and starts
            // a new row.
            if (pen.x >= width) {
                pen.x = borderX;
                pen.y += borderedHeight + spaceY;
            }
        }
    // Runs after the last paint because the borders are filled from the tiles' own edge pixels.
    VxBitmapDataUtil::copyBorderPixels(bitmap, tileWidth, tileHeight, spaceX, spaceY, borderX, borderY, numCols,
                                       numRows);
    return result;
}

}  // namespace vx
