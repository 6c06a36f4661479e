/*
 * Paints a source image at any size by cutting it at the slice points and filling nine target
 * areas. resize builds a key from image id, slices, size, tiling and smoothing. If the bitmap
 * cache holds that key its bitmap is loaded; if not, paintScale9 works out the source rectangles,
 * paintCompoundBitmap places them, paintBitmapSection cuts each piece and bitmapFillRect stretches
 * or repeats it. Cut pieces lie in one static section cache, and a counter keyed by painting id
 * decides when to drop them. A sprite counts its new id before releasing the old one, and destroy
 * releases the last.
 */
#include "engine/ui/widgets/VxUI9SliceSprite.h"

#include "engine/graphics/BitmapCache.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/math/VxRect.h"
#include "engine/ui/util/UGeometry.h"
#include "engine/ui/util/UScaledImages.h"
#include "engine/ui/util/UStrings.h"
#include "engine/ui/util/VxUIAssets.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "platform/runtime/IntMath.h"
#include "platform/runtime/NumberParse.h"

namespace vx {

using platform::Rectangle;
using platform::toInt32;

namespace {

const char* const kPieceOrder[9] = {"top.left", "top",         "top.right", "left",        "middle",
                                    "right",    "bottom.left", "bottom",    "bottom.right"};

// Missing entries read as 0, so a short list {4,4} acts as {4,4,0,0} instead of being read past
// its end.
int32_t sliceAt(const VxUI9SliceSprite::Slice& s, size_t i) { return i < s.size() ? s[i] : 0; }

std::string joinSlice(const VxUI9SliceSprite::Slice& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) out += (i ? "," : "") + std::to_string(s[i]);
    return out;
}

// Uses whole numbers, so the keys paintScale9 lists match those paintBitmapSection makes after
// truncating. A 3x3 middle at 4,4 of image "box" gives "box_4_4_3_3_". The target size is left
// out, which lets paintings of different sizes share one cut.
std::string sectionKey(const std::string& assetId, const Rectangle& r) {
    return assetId + "_" + std::to_string(toInt32(r.x)) + "_" + std::to_string(toInt32(r.y)) + "_" +
           std::to_string(toInt32(r.width)) + "_" + std::to_string(toInt32(r.height)) + "_";
}

void truncate(Rectangle& r) {
    r.x = toInt32(r.x);
    r.y = toInt32(r.y);
    r.width = toInt32(r.width);
    r.height = toInt32(r.height);
}

// The nine source rectangles of a source of sw x sh cut at the slice points.
VxUI9SliceSprite::PieceMap pieceRects(const VxUI9SliceSprite::Slice& s, double sw, double sh) {
    // The slice holds two corners, x1,y1 and x2,y2, not a corner and a size. With {4,4,7,7} and a
    // 12x12 source the columns are 4, 3 and 5 wide, and the rows likewise. Nothing is clamped
    // here: a source narrower than x2 gives a right column of negative width.
    double x1 = sliceAt(s, 0), y1 = sliceAt(s, 1), x2 = sliceAt(s, 2), y2 = sliceAt(s, 3);
    return {{"top.left", {0, 0, x1, y1}},           {"top", {x1, 0, x2 - x1, y1}},
            {"top.right", {x2, 0, sw - x2, y1}},    {"left", {0, y1, x1, y2 - y1}},
            {"middle", {x1, y1, x2 - x1, y2 - y1}}, {"right", {x2, y1, sw - x2, y2 - y1}},
            {"bottom.left", {0, y2, x1, sh - y2}},  {"bottom", {x1, y2, x2 - x1, sh - y2}},
            {"bottom.right", {x2, y2, sw - x2, sh - y2}}};
}

VxUI9SliceSprite::BitmapPtr sourceOf(const std::string& assetId, const VxUI9SliceSprite::BitmapPtr& raw) {
    if (raw) return raw;
    return U::getBmp(assetId);
}

}  // namespace

VxUI9SliceSprite::Caches& VxUI9SliceSprite::caches() {
    static Caches instance;
    return instance;
}

// Sprites made before a reset keep their ids; releasing an id that the counter does not hold does
// nothing.
void VxUI9SliceSprite::resetCachesForTests() { caches() = Caches{}; }

// Stores the settings and resolves the graphic to an id, pixels or both; the first painting waits
// for postConstruct.
VxUI9SliceSprite::VxUI9SliceSprite(double x, double y, std::optional<VxGraphicAsset> graphic, const Rectangle& rect,
                                   std::optional<Slice> slice9, int tile, bool smooth, const std::string& id,
                                   double ratio, VxPoint::Ptr resizePoint, int ratioAxis, bool delay, uint32_t color)
    : VxUISprite(x, y), _slice9(std::move(slice9)), _tile(tile), _smooth(smooth), firstRect_(rect), delay_(delay) {
    this->color = color;
    if (!graphic) graphic = VxGraphicAsset(VxUIAssets::IMG_CHROME);
    if (auto* assetId = std::get_if<std::string>(&graphic->value)) {
        _asset_id = *assetId;
    } else if (auto* bitmap = std::get_if<BitmapPtr>(&graphic->value)) {
        _raw_pixels = *bitmap;
        // Cache keys are built from this id and not from the pixels, so different bitmaps need
        // different ids or they would share paintings and pieces.
        _asset_id = id;
    } else if (auto* cached = std::get_if<std::shared_ptr<VxGraphic>>(&graphic->value); cached && *cached) {
        _asset_id = (*cached)->key.value_or("");
        _raw_pixels = (*cached)->bitmap();
    }
    resize_ratio = ratio;
    resize_ratio_axis = ratioAxis;
    set_resize_point(resizePoint);
}

void VxUI9SliceSprite::postConstruct() {
    VxUISprite::postConstruct();
    set_color(color);
    // With delay the ratio-adjusted size is set at once, but nothing is painted until resize is
    // called.
    if (!delay_) {
        resize(firstRect_.width, firstRect_.height);
    } else {
        auto size = U::applyResize(resize_ratio, resize_ratio_axis, firstRect_.width, firstRect_.height);
        set_width(size->x());
        set_height(size->y());
    }
}

// Falls back to the same default slices as resize, so the key is equal before and after the first
// painting. w and h are the final size, with the ratio already applied. Image "box" at 100x20 with
// TILE_H and no smoothing gives "box_4,4,7,7_100x20_16_false".
std::string VxUI9SliceSprite::paintedKey(int w, int h) const {
    return _asset_id + "_" + joinSlice(_slice9.value_or(Slice{4, 4, 7, 7})) + "_" + std::to_string(w) + "x" +
           std::to_string(h) + "_" + std::to_string(_tile) + "_" + (_smooth ? "true" : "false");
}

void VxUI9SliceSprite::resize(double w, double h) {
    if (destroyed_) return;
    if (toInt32(w) < 1) w = 1;
    if (toInt32(h) < 1) h = 1;
    // Read before a graphic is loaded, since keepResizePoint at the end needs the size the sprite
    // had until now.
    double oldWidth = get_width(), oldHeight = get_height();
    auto size = U::applyResize(resize_ratio, resize_ratio_axis, w, h);
    int iW = toInt32(size->x()), iH = toInt32(size->y());
    if (!_slice9) _slice9 = Slice{4, 4, 7, 7};
    std::string key = paintedKey(iW, iH);
    if (BitmapCache::instance().checkCache(key)) {
        VxSprite::loadGraphic(key, false, iW, iH);
    } else {
        auto canvas = platform::BitmapData::create(iW, iH, true, 0);
        auto rect = VxRect::get(0, 0, size->x(), size->y());
        std::string id = paintScale9(*canvas, _asset_id, _slice9, *rect, _tile, _smooth, _raw_pixels);
        rect->put();
        // A new entry starts at 0 and becomes 1 here. Going from 100x20 to 50x20 on a miss raises
        // the new id to 1, then takes the old one from 1 to 0, which purges it. Repainting under
        // the same id skips this, so the sprite is not counted twice.
        if (id != paintScale9_id) {
            std::string previous = paintScale9_id;
            paintScale9_id = id;
            auto& counter = caches().cacheCounter;
            if (auto it = counter.find(id); it != counter.end()) ++it->second.useCount;
            noLongerUsingCachedID(previous);
        }
        VxSprite::loadGraphic(canvas, false, canvas->width(), canvas->height(), false, key);
    }
    keepResizePoint(oldWidth, oldHeight);
}

// The flag keeps a second call from releasing the id again, and makes a later resize return at
// once.
void VxUI9SliceSprite::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    noLongerUsingCachedID(paintScale9_id);
    paintScale9_id.clear();
    VxUISprite::destroy();
}

std::string VxUI9SliceSprite::makePaintScale9Id(const std::string& assetId, const Slice& slice9, const VxRect& rect) {
    return assetId + "_" + joinSlice(slice9) + "_" + rect.toString();
}

// Returns the id of the painting, or an empty string with nothing painted when there are no
// slices. The id is registered with a count of 0; raising it is left to the caller, as resize
// does.
std::string VxUI9SliceSprite::paintScale9(platform::BitmapData& canvas, const std::string& assetId,
                                          const std::optional<Slice>& slice9, VxRect& rect, int tile, bool smooth,
                                          const BitmapPtr& raw) {
    if (!slice9) return "";
    double sw = 0, sh = 0;
    if (auto source = sourceOf(assetId, raw)) {
        sw = source->width();
        sh = source->height();
    } else if (auto cached = BitmapCache::instance().get(assetId)) {
        sw = cached->width;
        sh = cached->height;
    }
    PieceMap pieces = pieceRects(*slice9, sw, sh);
    // Made before painting, because paintCompoundBitmap truncates rect in place and the id is
    // built from rect.
    std::string id = makePaintScale9Id(assetId, *slice9, rect);
    auto& counter = caches().cacheCounter;
    if (!counter.count(id)) {
        CacheEntry entry;
        for (const char* name : kPieceOrder) entry.subKeys.push_back(sectionKey(assetId, pieces[name]));
        counter.emplace(id, std::move(entry));
    }
    paintCompoundBitmap(canvas, assetId, pieces, rect, tile, smooth, raw);
    return id;
}

void VxUI9SliceSprite::paintCompoundBitmap(platform::BitmapData& canvas, const std::string& assetId,
                                           const PieceMap& pieces, VxRect& rect, int tile, bool smooth,
                                           const BitmapPtr& raw) {
    // The caller's rect itself is changed. From here on just its width and height matter: pieces
    // are laid out from 0,0 whatever x and y hold.
    rect.set(toInt32(rect.x), toInt32(rect.y), toInt32(rect.width), toInt32(rect.height));
    const double RW = rect.width, RH = rect.height;
    // A missing piece counts as an empty rectangle, so its neighbours take its room: without
    // "top.left", "top" starts at x 0.
    auto piece = [&](const char* name) {
        auto it = pieces.find(name);
        return it == pieces.end() ? Rectangle{} : it->second;
    };
    const Rectangle tl = piece("top.left"), tr = piece("top.right"), t = piece("top"), bl = piece("bottom.left"),
                    br = piece("bottom.right"), b = piece("bottom"), l = piece("left"), r = piece("right"),
                    m = piece("middle");
    struct Step {
        const char* name;
        Rectangle src, dst;
        int flags;
    };
    // Corners keep their source size and edges take what is left between them. With slices
    // {4,4,7,7}, a 12x12 source and a 100x20 target, top.right lands at x 95 and top is 100-4-5 =
    // 91 wide. Each edge obeys the tile flag of its long axis alone. In a target 6 wide, top gets
    // 6-4-5 = -3 and is not drawn.
    const Step steps[9] = {
        {"top.left", tl, {0, 0, tl.width, tl.height}, 0},
        {"top.right", tr, {RW - tr.width, 0, tr.width, tr.height}, 0},
        {"top", t, {tl.width, 0, RW - tl.width - tr.width, t.height}, tile & TILE_H},
        {"bottom.left", bl, {0, RH - bl.height, bl.width, bl.height}, 0},
        {"bottom.right", br, {RW - br.width, RH - br.height, br.width, br.height}, 0},
        {"bottom", b, {bl.width, RH - b.height, RW - bl.width - br.width, b.height}, tile & TILE_H},
        {"left", l, {0, tl.height, l.width, RH - tl.height - bl.height}, tile & TILE_V},
        {"right", r, {RW - r.width, tr.height, r.width, RH - tl.height - bl.height}, tile & TILE_V},
        {"middle", m, {l.width, t.height, RW - l.width - r.width, RH - t.height - b.height}, tile},
    };
    for (const auto& step : steps)
        if (pieces.count(step.name))
            paintBitmapSection(canvas, assetId, step.src, step.dst, nullptr, step.flags, smooth, raw);
}

// A source passed in replaces raw and the asset lookup, but the cache key still comes from assetId
// and src alone, and a cached piece is used before any source.
void VxUI9SliceSprite::paintBitmapSection(platform::BitmapData& canvas, const std::string& assetId, Rectangle src,
                                          Rectangle dst, BitmapPtr source, int tile, bool smooth,
                                          const BitmapPtr& raw) {
    if (!source) source = sourceOf(assetId, raw);
    truncate(src);
    truncate(dst);
    auto& cache = caches();
    BitmapPtr pieceBmp;
    std::string key = sectionKey(assetId, src);
    if (cache.useSectionCache) {
        if (auto it = cache.sectionCache.find(key); it != cache.sectionCache.end()) pieceBmp = it->second;
    }
    if (!pieceBmp) {
        // A piece of zero or negative source size (slice points at or past the edge) is empty.
        int w = std::max(0, toInt32(src.width)), h = std::max(0, toInt32(src.height));
        // Starts fully transparent, so a missing source leaves clear pixels.
        pieceBmp = platform::BitmapData::create(w, h, true, 0x00FFFFFF);
        if (source && w > 0 && h > 0) pieceBmp->copyPixels(*source, src, {0, 0});
        if (cache.useSectionCache) cache.sectionCache[key] = pieceBmp;
        ++cache.bitmapsCreated;
    }
    if (dst.width > 0 && dst.height > 0) bitmapFillRect(canvas, dst, *pieceBmp, tile, smooth);
}

void VxUI9SliceSprite::bitmapFillRect(platform::BitmapData& canvas, const Rectangle& rect,
                                      const platform::BitmapData& src, int tile, bool smooth) {
    const int rw = toInt32(rect.width), rh = toInt32(rect.height);
    if (rw <= 0 || rh <= 0 || src.width() <= 0 || src.height() <= 0) return;
    auto temp = platform::BitmapData::create(rw, rh, true, 0);
    platform::Matrix matrix;
    Rectangle tileRect{0, 0, double(src.width()), double(src.height())};
    // An axis that is not tiled is stretched: a piece 3 wide for a target 91 wide is scaled by
    // 91/3, and its tile spans the whole width. A tiled axis keeps scale 1, so the first draw lays
    // a single tile at the top left for the loops below to repeat.
    if (!(tile & TILE_H)) {
        matrix.scale(rect.width / src.width(), 1);
        tileRect.width = rect.width;
    }
    if (!(tile & TILE_V)) {
        matrix.scale(1, rect.height / src.height());
        tileRect.height = rect.height;
    }
    if (src.width() == rw && src.height() == rh)
        temp->copyPixels(src, src.rect(), {0, 0});
    else
        temp->draw(src, &matrix, nullptr, platform::BlendMode::NORMAL, nullptr, smooth);
    // Tiles are at least one pixel, so the repeats always end.
    if (tile & TILE_H) {
        // Copies the first tile to the right: a tile 3 wide goes to x 3, 6 and so on until x
        // reaches the width.
        for (double x = 0; x < rect.width && tileRect.width > 0;) {
            x += tileRect.width;
            temp->copyPixels(*temp, tileRect, {x, 0});
        }
    }
    if (tile & TILE_V) {
        // The top row is complete by now, so a full-width strip is repeated downwards. This relies
        // on the horizontal pass having run first.
        tileRect.width = temp->width();
        for (double y = 0; y < rect.height && tileRect.height > 0;) {
            y += tileRect.height;
            temp->copyPixels(*temp, tileRect, {0, y});
        }
    }
    canvas.copyPixels(*temp, temp->rect(), {rect.x, rect.y});
    temp->dispose();
}

// An entry that was never counted drops to -1 and is purged as well.
void VxUI9SliceSprite::noLongerUsingCachedID(const std::string& id) {
    auto& counter = caches().cacheCounter;
    auto it = counter.find(id);
    if (it == counter.end()) return;
    if (--it->second.useCount <= 0) purgeSections(id);
}

// The entry goes last because it holds the list of piece keys. An erased piece is cut again when a
// later painting asks for it.
void VxUI9SliceSprite::purgeSections(const std::string& id) {
    auto& cache = caches();
    auto it = cache.cacheCounter.find(id);
    if (it == cache.cacheCounter.end()) return;
    for (const auto& key : it->second.subKeys) cache.sectionCache.erase(key);
    cache.cacheCounter.erase(it);
}

std::optional<std::array<int32_t, 4>> VxUI9SliceSprite::getRectIntsFromString(const std::string& text) {
    auto parts = ustr::split(text, ",");
    if (parts.size() != 4) return std::nullopt;
    std::array<int32_t, 4> out{};
    for (size_t i = 0; i < 4; ++i) out[i] = platform::parseInt(parts[i]).value_or(0);
    return out;
}

// Unlike a slice, the last two numbers are a size: "4,4,7,7" is a 7x7 rectangle at 4,4.
std::optional<Rectangle> VxUI9SliceSprite::getRectFromString(const std::string& text) {
    auto ints = getRectIntsFromString(text);
    if (!ints) return std::nullopt;
    return Rectangle{double((*ints)[0]), double((*ints)[1]), double((*ints)[2]), double((*ints)[3])};
}

}  // namespace vx
