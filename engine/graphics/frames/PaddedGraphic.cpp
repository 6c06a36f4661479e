#include "engine/graphics/frames/PaddedGraphic.h"

#include "engine/bitmaputil/VxBitmapDataUtil.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/graphics/VxGraphic.h"

namespace vx {

std::shared_ptr<VxGraphic> paddedGraphic(const VxGraphicAsset& source, const VxPoint* frameSize, const VxPoint* spacing,
                                         const VxPoint* border, const VxRect* region) {
    auto& cache = BitmapCache::instance();
    auto graphic = cache.add(source, false);
    if (!graphic || !graphic->bitmap()) return nullptr;
    // An uncached graphic has no key to derive from: its copy gets a key of its own.
    std::string base = graphic->key ? *graphic->key : cache.getUniqueKey();
    std::string key = BitmapCache::getKeyWithSpacesAndBorders(base, frameSize, spacing, border, region);
    if (auto cached = cache.get(key)) return cached;
    auto padded = VxBitmapDataUtil::addSpacesAndBorders(graphic->bitmap(), frameSize, spacing, border, region);
    return cache.add(padded, false, key);
}

}  // namespace vx
