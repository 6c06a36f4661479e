/*
 * Keeps graphics by string key so that the same image is loaded once and shared, and decides when
 * they are thrown away. Requests to add or create go to the static constructors of VxGraphic,
 * which call back here to generate a key, look it up and register the result. Removal takes a
 * graphic out of the map first and destroys it afterwards. The bulk operations all walk through
 * forEachGraphic and differ only in which graphics they act on.
 */
#include "engine/graphics/BitmapCache.h"

#include <vector>

#include "engine/core/VxG.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/graphics/frames/VxFrame.h"
#include "engine/graphics/frames/VxImageFrame.h"
#include "engine/math/VxPoint.h"
#include "engine/math/VxRect.h"
#include "platform/assets/Assets.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/gl/GlLimits.h"
#include "platform/runtime/NumberText.h"

namespace vx {

// VxG::bitmap owns the cache. Anything there that is not a BitmapCache, null included, is
// replaced, so a reference obtained here is good only while that pointer stays in place.
BitmapCache& BitmapCache::instance() {
    auto cache = std::dynamic_pointer_cast<BitmapCache>(VxG::bitmap);
    if (!cache) {
        cache = std::make_shared<BitmapCache>();
        VxG::bitmap = cache;
    }
    return *cache;
}

// Dispatches on what the asset holds: a graphic, a bitmap or, failing both, an asset key. The
// result is null for a null graphic or bitmap and for an asset that does not exist.
BitmapCache::GraphicPtr BitmapCache::add(const VxGraphicAsset& graphic, bool unique, const Key& key) {
    if (auto g = std::get_if<GraphicPtr>(&graphic.value)) return VxGraphic::fromGraphic(*g, unique, key);
    if (auto b = std::get_if<std::shared_ptr<platform::BitmapData>>(&graphic.value))
        return VxGraphic::fromBitmapData(*b, unique, key);
    return VxGraphic::fromAssetKey(std::get<std::string>(graphic.value), unique, key);
}

BitmapCache::GraphicPtr BitmapCache::create(int width, int height, uint32_t color, bool unique, const Key& key) {
    return VxGraphic::fromRectangle(width, height, color, unique, key);
}

BitmapCache::GraphicPtr BitmapCache::addGraphic(const GraphicPtr& graphic) {
    // A graphic without a key is handed back unstored. An existing entry under the same key is
    // replaced without being destroyed.
    if (graphic && graphic->key) _cache[*graphic->key] = graphic;
    return graphic;
}

BitmapCache::GraphicPtr BitmapCache::get(const std::string& key) const {
    auto it = _cache.find(key);
    return it == _cache.end() ? nullptr : it->second;
}

BitmapCache::Key BitmapCache::findKeyForBitmap(const std::shared_ptr<platform::BitmapData>& bmd) const {
    if (!bmd) return std::nullopt;
    // Compares bitmap pointers, not pixels, and scans the whole map in the worst case. Two equal
    // images in separate objects do not match.
    for (auto& [key, graphic] : _cache)
        if (graphic && graphic->bitmap() == bmd) return key;
    return std::nullopt;
}

// The user's key wins over the system key. The result always holds a value, which callers rely on
// when they dereference it. With unique set the key is also free, so the caller's lookup misses
// and a new graphic is made.
BitmapCache::Key BitmapCache::generateKey(const Key& systemKey, const Key& userKey, bool unique) {
    Key key = userKey ? userKey : systemKey;
    if (unique || !key) key = getUniqueKey(key);
    return key;
}

std::string BitmapCache::getUniqueKey(const Key& baseKey) {
    std::string base = baseKey.value_or("pixels");
    if (!checkCache(base)) return base;
    // The counter is shared by all bases and does not restart. With it at 0 and "pixels" taken,
    // the result is "pixels1"; if "ball" is taken next, it becomes "ball2". The key is not
    // reserved until a graphic is added under it.
    int i = _lastUniqueKeyIndex;
    std::string candidate;
    do {
        ++i;
        candidate = base + std::to_string(i);
    } while (checkCache(candidate));
    _lastUniqueKeyIndex = i;
    return candidate;
}

std::string BitmapCache::getKeyWithSpacesAndBorders(const std::string& baseKey, const VxPoint* frameSize,
                                                    const VxPoint* frameSpacing, const VxPoint* frameBorder,
                                                    const VxRect* region) {
    using platform::numberText;
    // Null parts add nothing, and the order is fixed, so equal settings give equal keys. A frame
    // size and a border alone yield base, "_FrameSize:" and "_Border:", in that order.
    std::string key = baseKey;
    if (region)
        key += "_Region:" + numberText(region->x) + "_" + numberText(region->y) + "_" + numberText(region->width) +
               "_" + numberText(region->height);
    if (frameSize) key += "_FrameSize:" + numberText(frameSize->x()) + "_" + numberText(frameSize->y());
    if (frameSpacing) key += "_Spaces:" + numberText(frameSpacing->x()) + "_" + numberText(frameSpacing->y());
    if (frameBorder) key += "_Border:" + numberText(frameBorder->x()) + "_" + numberText(frameBorder->y());
    return key;
}

// Forgets the key both in the platform's asset store and here, but leaves the graphic itself
// undestroyed.
void BitmapCache::removeKey(const Key& key) {
    if (!key) return;
    platform::Assets::removeBitmapData(*key);
    _cache.erase(*key);
}

void BitmapCache::remove(const GraphicPtr& graphic) {
    if (!graphic) return;
    // Has to come before destroy, which clears the graphic's key and would leave nothing to erase
    // by.
    removeKey(graphic->key);
    graphic->destroy();
}

void BitmapCache::removeByKey(const Key& key) {
    if (!key) return;
    // Fetched before the erase, since afterwards the key no longer leads to the graphic that must
    // be destroyed.
    GraphicPtr graphic = get(*key);
    removeKey(key);
    if (graphic) graphic->destroy();
}

void BitmapCache::removeIfNoUse(const GraphicPtr& graphic) {
    if (graphic && graphic->get_useCount() == 0 && !graphic->persist) remove(graphic);
}

template <typename F>
void BitmapCache::forEachGraphic(F&& visit) {
    std::vector<std::string> keys;
    keys.reserve(_cache.size());
    for (auto& entry : _cache) keys.push_back(entry.first);
    // Each key is looked up again, so a graphic removed by an earlier visit is skipped and one
    // added meanwhile is not visited. The local pointer keeps the graphic alive while visit erases
    // its entry.
    for (auto& key : keys)
        if (GraphicPtr graphic = get(key)) visit(key, graphic);
}

void BitmapCache::clearCache() {
    forEachGraphic([this](const std::string& key, const GraphicPtr& graphic) {
        // Ignores destroyOnNoUse: a graphic with no users goes even if it was told to stay, unless
        // it is persistent. clearUnused respects that flag.
        if (graphic->persist || graphic->get_useCount() > 0) return;
        removeKey(key);
        graphic->destroy();
    });
}

void BitmapCache::clearUnused() {
    forEachGraphic([this](const std::string& key, const GraphicPtr& graphic) {
        if (graphic->get_useCount() <= 0 && !graphic->persist && graphic->get_destroyOnNoUse()) removeByKey(key);
    });
}

void BitmapCache::reset() {
    forEachGraphic([this](const std::string& key, const GraphicPtr& graphic) {
        removeKey(key);
        graphic->destroy();
    });
    // Its graphic has just been destroyed, so the next get_whitePixel must build a new one.
    _whitePixel = nullptr;
}

void BitmapCache::dumpCache() {
    forEachGraphic([](const std::string&, const GraphicPtr& graphic) {
        if (graphic->get_canBeDumped()) graphic->dump();
    });
}

void BitmapCache::undumpCache() {
    forEachGraphic([](const std::string&, const GraphicPtr& graphic) {
        if (graphic->isDumped) graphic->undump();
    });
}

void BitmapCache::onContext() {
    forEachGraphic([](const std::string&, const GraphicPtr& graphic) {
        if (graphic->isDumped) graphic->onContext();
    });
}

void BitmapCache::onAssetsReload() {
    forEachGraphic([](const std::string&, const GraphicPtr& graphic) {
        if (graphic->get_canBeDumped()) graphic->onAssetsReload();
    });
}

std::shared_ptr<VxFrame> BitmapCache::get_whitePixel() {
    if (!_whitePixel) {
        auto graphic = add(platform::BitmapData::create(10, 10, true, 0xFFFFFFFF), true, "whitePixels");
        // Without this, clearCache could destroy the graphic at a use count of zero while
        // _whitePixel still pointed to its frame.
        graphic->persist = true;
        _whitePixel = graphic->get_imageFrame()->get_frame();
    }
    return _whitePixel;
}

int BitmapCache::get_maxTextureSize() const { return platform::maxTextureSize(); }

}  // namespace vx
