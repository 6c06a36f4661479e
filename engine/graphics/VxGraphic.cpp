/*
 * Builds graphics from assets, bitmaps, embedded classes, rectangles or frames, and manages their
 * life until they are destroyed. The cached constructors follow one path: derive a key, return the
 * graphic already stored under it, otherwise make the bitmap and register a new graphic through
 * createGraphic. The origin noted at that point, an asset key or a class, is what later allows the
 * bitmap to be reloaded. Falling use counts hand the graphic back to BitmapCache, which drops it
 * from the map and calls destroy.
 */
#include "engine/graphics/VxGraphic.h"

#include "engine/graphics/BitmapCache.h"
#include "engine/graphics/VxGraphicsShader.h"
#include "engine/graphics/frames/VxAtlasFrames.h"
#include "engine/graphics/frames/VxFrame.h"
#include "engine/graphics/frames/VxImageFrame.h"
#include "engine/math/VxPoint.h"
#include "engine/math/VxRect.h"
#include "engine/util/VxDestroyUtil.h"
#include "platform/assets/Assets.h"
#include "platform/bitmap/BitmapData.h"

namespace vx {

bool VxGraphic::defaultPersist = false;

// An absent persist takes defaultPersist as it stands now; later changes to the default do not
// reach this graphic. With a null bitmap the size stays 0 by 0.
VxGraphic::VxGraphic(std::optional<std::string> key, BitmapPtr bitmap, std::optional<bool> persist)
    : key(std::move(key)),
      persist(persist.value_or(defaultPersist)),
      shader(std::make_shared<VxGraphicsShader>()),
      frameCollections(std::make_unique<std::map<VxFrameCollectionType, Collections>>()) {
    set_bitmap(bitmap);
}

const VxGraphic::BitmapPtr& VxGraphic::set_bitmap(const BitmapPtr& value) {
    if (value) {
        // The previous bitmap is let go, not disposed, so other holders can go on using it.
        bitmap_ = value;
        width = value->width();
        height = value->height();
    }
    return value;
}

VxGraphic::BitmapPtr VxGraphic::getBitmap(const BitmapPtr& bitmap, bool unique) {
    // A unique graphic gets its own copy, so drawing on it does not alter the bitmap it came from.
    // Null passes through as null.
    return unique && bitmap ? bitmap->clone() : bitmap;
}

VxGraphic::Ptr VxGraphic::createGraphic(BitmapPtr bitmap, const std::optional<std::string>& key, bool unique,
                                        bool cache) {
    bitmap = getBitmap(bitmap, unique);
    // An uncached graphic gets no key, whatever key was passed, because a key would suggest an
    // entry in the cache.
    if (!cache) return std::make_shared<VxGraphic>(std::nullopt, bitmap);
    auto graphic = std::make_shared<VxGraphic>(key, bitmap);
    graphic->unique = unique;
    BitmapCache::instance().addGraphic(graphic);
    return graphic;
}

// Checks first, so a missing asset comes out as null and the constructors can return null in turn.
static VxGraphic::BitmapPtr loadAsset(const std::string& id) {
    if (!platform::Assets::exists(id)) return nullptr;
    return platform::Assets::getBitmapData(id, false);
}

VxGraphic::Ptr VxGraphic::fromAssetKey(const std::string& source, bool unique, const std::optional<std::string>& key,
                                       bool cache) {
    if (!cache) {
        BitmapPtr bitmap = loadAsset(source);
        return bitmap ? createGraphic(bitmap, key, unique, false) : nullptr;
    }
    auto& bitmapCache = BitmapCache::instance();
    auto cacheKey = bitmapCache.generateKey(source, key, unique);
    // A hit returns before anything is loaded. With unique set there is no hit, since generateKey
    // has picked a free key.
    if (auto graphic = bitmapCache.get(*cacheKey)) return graphic;
    BitmapPtr bitmap = loadAsset(source);
    if (!bitmap) return nullptr;
    auto graphic = createGraphic(bitmap, cacheKey, unique);
    // The asset id is kept, not the cache key, because reloading needs the id. An asset "a.png"
    // cached as "hero" is still reloaded from "a.png".
    graphic->assetsKey = source;
    return graphic;
}

VxGraphic::Ptr VxGraphic::fromBitmapData(BitmapPtr source, bool unique, const std::optional<std::string>& key,
                                         bool cache) {
    if (!source) return nullptr;
    if (!cache) return createGraphic(source, key, unique, false);
    auto& bitmapCache = BitmapCache::instance();
    // If the bitmap already belongs to a cached graphic, that graphic's key serves as system key,
    // so without unique or a user key the same graphic comes back.
    auto systemKey = bitmapCache.findKeyForBitmap(source);
    std::optional<std::string> assetsKey;
    std::shared_ptr<const VxBitmapClass> assetsClass;
    if (systemKey)
        if (auto found = bitmapCache.get(*systemKey)) {
            // Copies the origin so that a second graphic made from this bitmap, under another key,
            // can be reloaded as well.
            assetsKey = found->assetsKey;
            assetsClass = found->assetsClass;
        }
    // A bitmap the cache does not know has no system key; without a user key it is then named
    // "pixels" or, if that is taken, "pixels" with a number.
    auto cacheKey = bitmapCache.generateKey(systemKey, key, unique);
    if (auto graphic = bitmapCache.get(*cacheKey)) return graphic;
    auto graphic = createGraphic(source, cacheKey, unique);
    graphic->assetsKey = assetsKey;
    graphic->assetsClass = assetsClass;
    return graphic;
}

VxGraphic::Ptr VxGraphic::fromClass(const std::shared_ptr<const VxBitmapClass>& source, bool unique,
                                    const std::optional<std::string>& key, bool cache) {
    if (!source) return nullptr;
    if (!cache) {
        BitmapPtr bitmap = source->make ? source->make() : nullptr;
        return bitmap ? createGraphic(bitmap, key, unique, false) : nullptr;
    }
    auto& bitmapCache = BitmapCache::instance();
    // The class name plays the part of the asset id. An instance is made only after the lookup
    // misses, and a class without make yields null.
    auto cacheKey = bitmapCache.generateKey(source->name, key, unique);
    if (auto graphic = bitmapCache.get(*cacheKey)) return graphic;
    BitmapPtr bitmap = source->make ? source->make() : nullptr;
    if (!bitmap) return nullptr;
    auto graphic = createGraphic(bitmap, cacheKey, unique);
    graphic->assetsClass = source;
    return graphic;
}

VxGraphic::Ptr VxGraphic::fromGraphic(const Ptr& source, bool unique, const std::optional<std::string>& key) {
    // Without unique the source itself is returned and the key argument has no effect.
    if (!source || !unique) return source;
    // The key is derived from the source's own unless one is given: a copy of "a" becomes "a1"
    // when "a" is cached and the counter is at 0.
    auto cacheKey = BitmapCache::instance().generateKey(source->key, key, true);
    auto graphic = createGraphic(source->bitmap(), cacheKey, true);
    graphic->unique = true;
    graphic->assetsClass = source->assetsClass;
    graphic->assetsKey = source->assetsKey;
    return BitmapCache::instance().addGraphic(graphic);
}

VxGraphic::Ptr VxGraphic::fromRectangle(int width, int height, uint32_t color, bool unique,
                                        const std::optional<std::string>& key) {
    auto& bitmapCache = BitmapCache::instance();
    // The colour is written as a signed number: 10 by 10 in 0xFFFFFFFF gives "10x10:-1". Equal
    // size and colour therefore share one graphic unless unique or a user key is given.
    std::string systemKey =
        std::to_string(width) + "x" + std::to_string(height) + ":" + std::to_string(static_cast<int32_t>(color));
    auto cacheKey = bitmapCache.generateKey(systemKey, key, unique);
    if (auto graphic = bitmapCache.get(*cacheKey)) return graphic;
    // The bitmap is newly made, so there is nothing to clone. No origin is recorded either, so
    // get_canBeDumped is false.
    return createGraphic(platform::BitmapData::create(width, height, true, color), cacheKey);
}

VxGraphic::Ptr VxGraphic::fromFrames(const std::shared_ptr<VxFramesCollection>& source, bool unique,
                                     const std::optional<std::string>& key) {
    // The whole parent graphic is used, not the frames alone.
    return source ? fromGraphic(source->parent(), unique, key) : nullptr;
}

VxGraphic::Ptr VxGraphic::fromFrame(const std::shared_ptr<VxFrame>& source, bool unique,
                                    const std::optional<std::string>& key, bool cache) {
    if (!source) return nullptr;
    auto parent = source->parent();
    // A missing parent, or one without a key, is written as "null", and an unnamed frame is
    // identified by its debug text.
    std::string systemKey = (parent && parent->key ? *parent->key : std::string("null")) + ":" +
                            (source->name ? *source->name : source->frameDebugText());
    auto& bitmapCache = BitmapCache::instance();
    auto cacheKey = bitmapCache.generateKey(systemKey, key, unique);
    if (auto graphic = bitmapCache.get(*cacheKey)) return graphic;
    // Painting waits until the lookup has missed.
    auto graphic = createGraphic(source->paint(), cacheKey, unique, cache);
    auto collection = VxImageFrame::fromGraphic(graphic);
    // Gives the new graphic's single frame the name of the frame it was painted from.
    if (collection && collection->get_frame()) collection->get_frame()->name = source->name;
    return graphic;
}

int VxGraphic::set_useCount(int value) {
    // Reaching zero or less evicts at once: going from 1 to 0 here removes and destroys the
    // graphic, whereas dropUse from 1 to 0 leaves it in the cache. Persistent graphics stay either
    // way.
    if (value <= 0 && _destroyOnNoUse && !persist) BitmapCache::instance().remove(shared_from_this());
    return _useCount = value;
}

bool VxGraphic::set_destroyOnNoUse(bool value) {
    // Switching the flag on while there are no users has to evict now, because no later change of
    // the use count may come to trigger it.
    if (value && _useCount <= 0 && key && !persist) BitmapCache::instance().remove(shared_from_this());
    return _destroyOnNoUse = value;
}

std::shared_ptr<VxImageFrame> VxGraphic::get_imageFrame() {
    if (_imageFrame) return _imageFrame;
    // The rectangle comes from a pool. It goes back only if the image frame did not keep it;
    // returning one still in use would let its next taker change this frame's bounds.
    auto region = VxRect::get(0, 0, width, height);
    _imageFrame = VxImageFrame::fromGraphic(shared_from_this(), region);
    // An image frame found already keeps its own rectangle.
    if (!_imageFrame || _imageFrame->get_frame()->get_frame() != region) region->put();
    return _imageFrame;
}

std::shared_ptr<VxAtlasFrames> VxGraphic::get_atlasFrames() { return VxAtlasFrames::findFrame(shared_from_this()); }

VxGraphic::BitmapPtr VxGraphic::getBitmapFromSystem() const {
    BitmapPtr bitmap;
    // The class is preferred, and an asset key is used only if the class is absent or cannot make
    // an instance. With neither the result is null.
    if (assetsClass && assetsClass->make)
        bitmap = assetsClass->make();
    else if (assetsKey)
        bitmap = loadAsset(*assetsKey);
    return getBitmap(bitmap, unique);
}

void VxGraphic::undump() {
    // If the source cannot be read any more, the old bitmap and size stay, yet the graphic no
    // longer counts as dumped.
    if (auto bitmap = getBitmapFromSystem()) set_bitmap(bitmap);
    isDumped = false;
}

void VxGraphic::onContext() {
    if (isDumped) undump();
}

void VxGraphic::onAssetsReload() {
    // Reloads even a graphic that was not dumped, so that its bitmap comes from the assets as they
    // are now.
    if (get_canBeDumped()) undump();
}

void VxGraphic::destroy() {
    VxDestroyUtil::dispose(bitmap_);
    shader = nullptr;
    // The key is lost here, so the cache entry has to be erased before this runs.
    key = std::nullopt;
    assetsKey = std::nullopt;
    assetsClass = nullptr;
    _imageFrame = nullptr;
    // A second call ends here, since the registry is already gone.
    if (!frameCollections) return;
    for (auto& type : frameCollectionTypes) {
        // Only types listed in frameCollectionTypes have their collections destroyed. The others
        // are merely released with the map and live on while something else holds them.
        auto it = frameCollections->find(type);
        if (it != frameCollections->end()) VxDestroyUtil::destroyArray(it->second);
    }
    // A null registry is what destroyed() tests.
    frameCollections = nullptr;
    frameCollectionTypes.clear();
}

void VxGraphic::addFrameCollection(const std::shared_ptr<VxFramesCollection>& collection) {
    // A collection without a type cannot be filed, and a destroyed graphic takes no more; both are
    // ignored silently.
    if (!collection || !collection->type || !frameCollections) return;
    getFramesCollections(*collection->type).push_back(collection);
}

VxGraphic::Collections& VxGraphic::getFramesCollections(const VxFrameCollectionType& type) {
    if (!frameCollections) {
        // Emptied on every call, so whatever a caller adds to this list is gone by the next one.
        noCollections_.clear();
        return noCollections_;
    }
    // An unseen type gets an empty list on first request. The reference stays valid as other types
    // are added, until destroy drops the map.
    return (*frameCollections)[type];
}

std::shared_ptr<VxFrame> VxGraphic::getEmptyFrame(VxPoint& size) {
    auto frame = std::make_shared<VxFrame>(shared_from_this());
    frame->type = VxFrame::EMPTY;
    frame->set_frame(VxRect::get(0, 0, 0, 0));
    // The values are copied before putWeak, after which the pool may hand size to someone else.
    frame->sourceSize->set(size.x(), size.y());
    size.putWeak();
    return frame;
}

}  // namespace vx
