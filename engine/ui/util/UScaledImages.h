#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/VxGraphicAsset.h"
#include "platform/geom/Matrix.h"

namespace platform {
class BitmapData;
}

namespace vx {
class VxSprite;
}

// Bitmaps of UI assets and scaled copies of images and tile sheets, each made once and kept
// in the bitmap cache under a key derived from the source and the scale.
namespace vx::U {

using BitmapPtr = std::shared_ptr<platform::BitmapData>;

// The cached graphic's bitmap under the key (an id or a graphic's key), else the asset's;
// a bitmap is itself the result.
BitmapPtr getBmp(const VxGraphicAsset& asset);
// The key of a copy scaled to width x height (a negative side keeps the image's), or the
// resolved id when no scaling is needed; none when the image is missing or the copy too large.
std::optional<std::string> loadScaledImage(const std::string& source, double width, double height, bool smooth = true);
// The same for one scale on both axes (NaN counts as 1). Throws for a scale of 0 or below.
std::optional<std::string> loadMonoScaledImage(const std::string& source, double scale, bool smooth = true,
                                               bool fromCache = false, bool blackBacking = false);
std::optional<std::string> loadImageScaleToHeight(const std::string& source, double height, bool smooth = true,
                                                  bool fromCache = false);
// The sheet with every tile scaled; null when the sheet is missing, a tile side is not positive
// or the result too large.
BitmapPtr scaleTileBmp(const std::string& source, double scale, int32_t tileWidth, int32_t tileHeight,
                       int32_t newTileWidth = -1, int32_t newTileHeight = -1, bool smooth = true);
// The cache key of the scaled sheet, made on first use; none when there is no sheet to scale.
std::optional<std::string> scaleAndStoreTileset(const std::string& source, double scale, int32_t tileWidth,
                                                int32_t tileHeight, int32_t newTileWidth = -1,
                                                int32_t newTileHeight = -1, bool smooth = true);
// 1 for every pixel equal to the colour, else 0, row by row.
std::vector<int32_t> bmpToArrayIntLayer(uint32_t color, const platform::BitmapData& bitmap);
// The same as rows of "1, 0, ..." joined by line feeds.
std::string bmpToCSVLayer(uint32_t color, const platform::BitmapData& bitmap);
// The one matrix every image scaling step reuses.
platform::Matrix& getMatrix();
// A new sprite at (0, 0) showing the asset.
std::shared_ptr<VxSprite> fs(const VxGraphicAsset& asset);

}  // namespace vx::U
