#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/BitmapFrontEnd.h"
#include "engine/graphics/VxBitmapClass.h"
#include "engine/graphics/VxGraphicAsset.h"

namespace vx {

class VxFrame;
class VxGraphic;
class VxPoint;
class VxRect;

// The engine's cache of graphics by key (VxG.bitmap): key rules, eviction at screen
// switches and resets, and the shared white pixel.
class BitmapCache : public BitmapFrontEnd {
public:
    using GraphicPtr = std::shared_ptr<VxGraphic>;
    using Key = std::optional<std::string>;

    BitmapCache() { reset(); }

    // The cache behind VxG.bitmap, put in place of the placeholder on first use.
    static BitmapCache& instance();

    GraphicPtr add(const VxGraphicAsset& graphic, bool unique = false, const Key& key = std::nullopt);
    GraphicPtr create(int width, int height, uint32_t color, bool unique = false, const Key& key = std::nullopt);
    GraphicPtr addGraphic(const GraphicPtr& graphic);
    GraphicPtr get(const std::string& key) const;
    bool checkCache(const std::string& key) const { return get(key) != nullptr; }
    std::size_t size() const { return _cache.size(); }
    Key findKeyForBitmap(const std::shared_ptr<platform::BitmapData>& bmd) const;
    static std::string getKeyForClass(const VxBitmapClass& source) { return source.name; }

    Key generateKey(const Key& systemKey, const Key& userKey, bool unique = false);
    std::string getUniqueKey(const Key& baseKey = std::nullopt);
    static std::string getKeyWithSpacesAndBorders(const std::string& baseKey, const VxPoint* frameSize = nullptr,
                                                  const VxPoint* frameSpacing = nullptr,
                                                  const VxPoint* frameBorder = nullptr,
                                                  const VxRect* region = nullptr);

    void remove(const GraphicPtr& graphic);
    void removeByKey(const Key& key);
    void removeIfNoUse(const GraphicPtr& graphic);
    void removeKey(const Key& key);

    void clearCache() override;
    void clearUnused();
    // Removes and destroys every graphic, persistent ones included, and forgets the white pixel.
    void reset() override;
    void dumpCache();
    void undumpCache();
    void onContext() override;
    void onAssetsReload() override;

    std::shared_ptr<VxFrame> get_whitePixel();
    // Largest texture side of the current GL context; 0 without one.
    int get_maxTextureSize() const;

private:
    // Visits the graphics of a copy of the key list, so removals during the walk are safe.
    template <typename F>
    void forEachGraphic(F&& visit);

    std::unordered_map<std::string, GraphicPtr> _cache;
    std::shared_ptr<VxFrame> _whitePixel;
    int _lastUniqueKeyIndex = 0;
};

}  // namespace vx
