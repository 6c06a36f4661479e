#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/VxGraphicAsset.h"
#include "engine/ui/widgets/VxUISprite.h"
#include "platform/geom/Rectangle.h"

namespace platform {
class BitmapData;
}

namespace vx {

class VxRect;

// A sprite showing a source image cut into nine pieces and repainted at any size: corners
// copied, edges and middle stretched or repeated. Painted results are cached in the bitmap
// cache; the cut pieces are shared between sizes and counted per painting.
// Made with VxSprite::create<VxUI9SliceSprite>(x, y, graphic, rect, ...).
class VxUI9SliceSprite : public VxUISprite {
public:
    using BitmapPtr = std::shared_ptr<platform::BitmapData>;
    using Slice = std::vector<int32_t>;
    // Piece key -> source rectangle.
    using PieceMap = std::map<std::string, platform::Rectangle>;

    static constexpr int TILE_NONE = 0x00;
    static constexpr int TILE_V = 0x01;
    static constexpr int TILE_H = 0x10;
    static constexpr int TILE_BOTH = 0x11;

    struct CacheEntry {
        int useCount = 0;
        std::vector<std::string> subKeys;
    };
    // The shared caches of every painting.
    struct Caches {
        std::map<std::string, BitmapPtr> sectionCache;
        std::map<std::string, CacheEntry> cacheCounter;
        bool useSectionCache = true;
        int bitmapsCreated = 0;
    };
    static Caches& caches();
    static void resetCachesForTests();

    // A null graphic means the default chrome image; a bitmap is keyed by id.
    VxUI9SliceSprite(double x, double y, std::optional<VxGraphicAsset> graphic, const platform::Rectangle& rect,
                     std::optional<Slice> slice9 = std::nullopt, int tile = TILE_NONE, bool smooth = false,
                     const std::string& id = "", double ratio = -1, VxPoint::Ptr resizePoint = nullptr,
                     int ratioAxis = RESIZE_RATIO_Y, bool delay = false, uint32_t color = 0xFFFFFF);
    std::string className() const override { return "VxUI9SliceSprite"; }

    std::string paintScale9_id;

    // Repaints at the new size (each side at least 1 pixel).
    void resize(double w, double h) override;
    void destroy() override;

    const std::optional<Slice>& slice9() const { return _slice9; }
    // The bitmap-cache key of a painting of this sprite at w x h.
    std::string paintedKey(int w, int h) const;

    // Static painters.
    static std::string paintScale9(platform::BitmapData& canvas, const std::string& assetId,
                                   const std::optional<Slice>& slice9, VxRect& rect, int tile = TILE_NONE,
                                   bool smooth = false, const BitmapPtr& raw = nullptr);
    static std::string makePaintScale9Id(const std::string& assetId, const Slice& slice9, const VxRect& rect);
    static void paintCompoundBitmap(platform::BitmapData& canvas, const std::string& assetId, const PieceMap& pieces,
                                    VxRect& rect, int tile = TILE_NONE, bool smooth = false,
                                    const BitmapPtr& raw = nullptr);
    static void paintBitmapSection(platform::BitmapData& canvas, const std::string& assetId, platform::Rectangle src,
                                   platform::Rectangle dst, BitmapPtr source = nullptr, int tile = TILE_NONE,
                                   bool smooth = false, const BitmapPtr& raw = nullptr);
    static void bitmapFillRect(platform::BitmapData& canvas, const platform::Rectangle& rect,
                               const platform::BitmapData& src, int tile = TILE_NONE, bool smooth = false);
    static void noLongerUsingCachedID(const std::string& id);
    static void purgeSections(const std::string& id);
    // "x,y,w,h": exactly four parts, each read as an integer (0 when not one); else none.
    static std::optional<platform::Rectangle> getRectFromString(const std::string& text);
    static std::optional<std::array<int32_t, 4>> getRectIntsFromString(const std::string& text);

protected:
    void postConstruct() override;

private:
    std::optional<Slice> _slice9;
    int _tile = TILE_NONE;
    bool _smooth = false;
    std::string _asset_id;
    BitmapPtr _raw_pixels;
    platform::Rectangle firstRect_;
    bool delay_ = false;
    bool destroyed_ = false;
};

}  // namespace vx
