/*
 * Packs many bitmaps into one growing texture by placing them in a tree of rectangles. Bitmaps
 * come in singly through addNode or in bulk through the queue, which sorts them by size first, and
 * nodes maps each key to its place. The texture's graphic is made on demand and registered in the
 * bitmap cache under the atlas name, the key that clear and destroy remove by. A null root marks a
 * destroyed atlas.
 */
#include "engine/atlas/VxAtlas.h"

#include <algorithm>
#include <cmath>

#include "engine/bitmaputil/VxBitmapDataUtil.h"
#include "engine/core/SignalFrontEnd.h"
#include "engine/core/VxG.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/graphics/frames/VxAtlasFrames.h"
#include "engine/graphics/frames/VxTileFrames.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/gl/GlLimits.h"
#include "platform/runtime/IntMath.h"

namespace vx {

const VxPoint VxAtlas::defaultMinSize{128, 128};
const VxPoint VxAtlas::defaultMaxSize{1024, 1024};
std::function<int()> VxAtlas::maxTextureSize = [] { return platform::maxTextureSize(); };

VxAtlas::Ptr VxAtlas::create(const std::string& name, bool powerOfTwo, int border, bool rotate, const VxPoint* minSize,
                             const VxPoint* maxSize) {
    auto atlas = std::make_shared<VxAtlas>(name);
    atlas->set_powerOfTwo(powerOfTwo);
    atlas->border = border;
    if (!minSize) minSize = &defaultMinSize;
    if (!maxSize) maxSize = &defaultMaxSize;
    const double minX = minSize->x(), minY = minSize->y(), maxX = maxSize->x(), maxY = maxSize->y();
    atlas->set_minWidth(platform::toInt32(minX));
    atlas->set_minHeight(platform::toInt32(minY));
    // A maximum not above the minimum is replaced by the minimum, since set_maxWidth refuses less
    // than minWidth. A minimum of 256 with a maximum of 100 asks for 256.
    atlas->set_maxWidth(maxX > minX ? platform::toInt32(maxX) : atlas->minWidth);
    atlas->set_maxHeight(maxY > minY ? platform::toInt32(maxY) : atlas->minHeight);
    atlas->allowRotation = rotate;
    // Until here root is null, so the setters above record limits without trying to grow a tree.
    atlas->initRoot();
    if (VxG::signals) {
        // A weak pointer keeps the signal from owning the atlas, and locking it holds the atlas
        // alive while onClear destroys its contents.
        std::weak_ptr<VxAtlas> weak = atlas;
        atlas->clearListener_ = VxG::signals->preStateCreate.addScoped(
            VxListener<std::shared_ptr<VxState>>([weak](const std::shared_ptr<VxState>& state) {
                if (auto self = weak.lock()) self->onClear(state);
            }));
    }
    return atlas;
}

VxAtlas::VxAtlas(const std::string& name) : name(name) {}

// Rounds up to a power of two: 100 gives 128, 128 stays, and anything below 1 gives 1. The loop
// stops at 1 << 30 because another shift would overflow int.
int VxAtlas::getNextPowerOfTwo(double value) {
    const int n = platform::toInt32(value);
    if (n < 1) return 1;
    int power = 1;
    while (power < n && power < (1 << 30)) power <<= 1;
    return power;
}

int VxAtlas::get_width() const { return root ? root->width() : 0; }
int VxAtlas::get_height() const { return root ? root->height() : 0; }

// Grows the atlas but does not shrink it. The result is the requested width after rounding (300
// gives 512 with powerOfTwo on), even when a limit stopped the growth, so read get_width for the
// real size.
int VxAtlas::set_width(int value) {
    if (value <= get_width()) return value;
    if (powerOfTwo) value = getNextPowerOfTwo(value);
    if (value <= maxWidth && fits(value, 0) && root && root->width() < value) expandRoot(value, root->height(), false);
    return value;
}

int VxAtlas::set_height(int value) {
    if (value <= get_height()) return value;
    if (powerOfTwo) value = getNextPowerOfTwo(value);
    if (value <= maxHeight && fits(0, value) && root && root->height() < value) expandRoot(root->width(), value, false);
    return value;
}

int VxAtlas::set_minWidth(int value) {
    if (value <= maxWidth) {
        minWidth = value;
        if (value > get_width()) set_width(value);
    }
    return minWidth;
}

int VxAtlas::set_minHeight(int value) {
    if (value <= maxHeight) {
        minHeight = value;
        if (value > get_height()) set_height(value);
    }
    return minHeight;
}

int VxAtlas::set_maxWidth(int value) {
    // A limit below the minimum or the width already in use is ignored, and the return value tells
    // which limit holds.
    if (value >= minWidth && (!root || value >= get_width())) maxWidth = value;
    return maxWidth;
}

int VxAtlas::set_maxHeight(int value) {
    if (value >= minHeight && (!root || value >= get_height())) maxHeight = value;
    return maxHeight;
}

bool VxAtlas::set_powerOfTwo(bool value) {
    if (value && !powerOfTwo && root) {
        const int w = root->width(), h = root->height();
        const int w2 = getNextPowerOfTwo(w), h2 = getNextPowerOfTwo(h);
        if (w2 != w || h2 != h) {
            if (!fits(w2, h2)) return false;
            auto old = root;
            root = newNode(0, 0, w2, h2);
            // A 100 x 60 tree gets a 128 x 64 root. If it holds nodes, the new root is divided at
            // the old size and the old tree hung beneath it; an empty one is simply dropped.
            if (old->left) {
                divideNode(root, w, h, needToDivideHorizontally(*root, w, h));
                root->left->left = old;
            }
        }
    }
    return powerOfTwo = value;
}

bool VxAtlas::set_persist(bool value) {
    // The graphic may not exist yet, so the flag is also stored here for get_graphic to copy
    // later.
    if (_graphic) _graphic->persist = value;
    return persist = value;
}

const VxAtlas::BitmapPtr& VxAtlas::set_bitmapData(const BitmapPtr& value) {
    if (value && _graphic) _graphic->set_bitmap(value);
    return bitmapData = value;
}

std::shared_ptr<VxGraphic> VxAtlas::get_graphic() {
    if (!_graphic && bitmapData) {
        _graphic = BitmapCache::instance().add(bitmapData, false, name);
        if (_graphic) _graphic->persist = persist;
    }
    return _graphic;
}

VxNode::Ptr VxAtlas::addNode(const VxGraphicSource& source, std::optional<std::string> key) {
    if (!root) return nullptr;  // destroyed
    auto k = VxAssets::resolveKey(source, key);
    if (!k) return nullptr;
    // Looked up before the bitmap is resolved, so a known key costs no decoding and returns its
    // existing node even if the source differs.
    if (auto found = nodes.find(*k); found != nodes.end()) return found->second;
    auto data = VxAssets::resolveBitmapData(source);
    if (!data) return nullptr;
    if (!root->left) return insertFirstNodeInRoot(data, *k);
    if (!root->right) return expand(data, *k);
    // Free space in the present tree is tried first; only when none fits is the root wrapped and
    // the atlas expanded.
    if (auto node = tryInsert(data, *k)) return node;
    wrapRoot();
    return expand(data, *k);
}

std::shared_ptr<VxTileFrames> VxAtlas::addNodeWithSpacesAndBorders(const VxGraphicSource& source,
                                                                   std::optional<std::string> key,
                                                                   VxPoint::Ptr tileSize, VxPoint::Ptr tileSpacing,
                                                                   VxPoint::Ptr tileBorder, VxRect::Ptr region) {
    auto k = VxAssets::resolveKey(source, key);
    if (!k) return nullptr;
    // The tile settings and region go into the key, so one image cut in different ways can have
    // several nodes.
    k = BitmapCache::getKeyWithSpacesAndBorders(*k, tileSize.get(), tileSpacing.get(), tileBorder.get(), region.get());
    if (auto found = nodes.find(*k); found != nodes.end())
        return borderedTiles(*found->second, tileSize.get(), tileSpacing.get(), tileBorder);
    auto data = VxAssets::resolveBitmapData(source);
    if (!data) return nullptr;
    auto spaced =
        VxBitmapDataUtil::addSpacesAndBorders(data, tileSize.get(), tileSpacing.get(), tileBorder.get(), region.get());
    auto node = addNode(spaced, k);
    if (!node) return nullptr;
    // Has to run before the caller's spacing is changed below, because it reads that spacing. With
    // spacing 2 and border 1 the caller ends up with 4.
    auto tiles = borderedTiles(*node, tileSize.get(), tileSpacing.get(), tileBorder);
    // The caller's spacing becomes that of the frames, whose borders lie between them.
    if (tileBorder && tileSpacing) tileSpacing->add(2 * tileBorder->x(), 2 * tileBorder->y());
    return tiles;
}

// The tiles of a node stamped with bordered copies: each cut at its bordered size, then the
// border taken off again, so every frame shows one source tile. The collection gets points
// of its own.
std::shared_ptr<VxTileFrames> VxAtlas::borderedTiles(VxNode& node, const VxPoint* tileSize, const VxPoint* tileSpacing,
                                                     const VxPoint::Ptr& tileBorder) {
    if (!tileSize) return nullptr;
    const double bx = tileBorder ? std::trunc(tileBorder->x()) : 0, by = tileBorder ? std::trunc(tileBorder->y()) : 0;
    // A 16 x 16 tile with a border of 1 is cut at 18 x 18.
    auto size = VxPoint::get(tileSize->x() + 2 * bx, tileSize->y() + 2 * by);
    auto spacing = tileSpacing ? VxPoint::get(tileSpacing->x(), tileSpacing->y()) : nullptr;
    return node.getTileFrames(size, spacing, tileBorder);
}

VxAtlas* VxAtlas::addNodes(const std::vector<BitmapPtr>& bitmaps, const std::vector<std::string>& keys) {
    // Lists of different lengths add nothing and give null. A non-null result does not show that
    // each bitmap found room; getNode tells that by key.
    if (bitmaps.size() != keys.size()) return nullptr;
    std::vector<QueueEntry> entries;
    for (size_t i = 0; i < bitmaps.size(); ++i) entries.push_back({bitmaps[i], keys[i]});
    addFromAtlasObjects(std::move(entries));
    return this;
}

VxAtlas& VxAtlas::createQueue() {
    // Also discards entries queued earlier and not yet generated.
    _tempStorage.emplace();
    return *this;
}

VxAtlas& VxAtlas::addToQueue(const BitmapPtr& bitmap, const std::string& key) {
    if (!_tempStorage) _tempStorage.emplace();
    _tempStorage->push_back({bitmap, key});
    return *this;
}

VxAtlas& VxAtlas::generateFromQueue() {
    // The entries move into a by-value parameter, so they survive the reset of _tempStorage that
    // comes first in the callee.
    if (_tempStorage) addFromAtlasObjects(std::move(*_tempStorage));
    return *this;
}

// A negative result puts a first, so larger bitmaps are placed earlier. With rotation the area
// counts: 64 x 64 goes before 100 x 20. Without it the width does, then the height, so 100 x 20
// leads. The 64-bit products avoid overflow, and a null bitmap counts as 0 x 0.
int64_t VxAtlas::bitmapSorter(const QueueEntry& a, const QueueEntry& b) const {
    auto size = [](const BitmapPtr& bmd) { return bmd ? std::pair{bmd->width(), bmd->height()} : std::pair{0, 0}; };
    auto [aw, ah] = size(a.bmd);
    auto [bw, bh] = size(b.bmd);
    if (allowRotation) return int64_t(bw) * bh - int64_t(aw) * ah;
    return aw == bw ? int64_t(bh) - ah : int64_t(bw) - aw;
}

void VxAtlas::addFromAtlasObjects(std::vector<QueueEntry> entries) {
    _tempStorage.reset();
    // A stable sort keeps bitmaps of equal size in queue order, so the same input is placed in the
    // same order.
    std::stable_sort(entries.begin(), entries.end(),
                     [this](const QueueEntry& a, const QueueEntry& b) { return bitmapSorter(a, b) < 0; });
    for (const auto& entry : entries)
        if (entry.bmd) addNode(entry.bmd, entry.keyStr);
}

std::shared_ptr<VxAtlasFrames> VxAtlas::getAtlasFrames() {
    auto graphic = get_graphic();
    if (!graphic) return nullptr;
    auto frames = graphic->get_atlasFrames();
    if (!frames) frames = VxFramesCollection::make<VxAtlasFrames>(graphic);
    // Names already in the collection are skipped, so a repeated call adds just the nodes placed
    // since.
    for (const auto& [key, node] : nodes) addNodeToAtlasFrames(node);
    return frames;
}

void VxAtlas::addNodeToAtlasFrames(const VxNode::Ptr& node) {
    if (!_graphic || !node || !node->filled) return;
    auto frames = _graphic->get_atlasFrames();
    if (!frames || frames->getByName(node->key)) return;
    // The node includes the border, which must not show in the frame. A rotated 34 x 18 node with
    // border 2 gives a 32 x 16 rectangle, a 16 x 32 source size and an angle of -90.
    const int w = node->width() - border, h = node->height() - border;
    frames->addAtlasFrame(VxRect::get(node->x(), node->y(), w, h),
                          node->rotated ? VxPoint::get(h, w) : VxPoint::get(w, h), VxPoint::get(0, 0), node->key,
                          node->rotated ? -90 : 0);
}

VxNode::Ptr VxAtlas::getNode(const std::string& key) const {
    auto found = nodes.find(key);
    return found == nodes.end() ? nullptr : found->second;
}

void VxAtlas::destroy() {
    _tempStorage.reset();
    deleteSubtree(root);
    root = nullptr;
    BitmapCache::instance().removeByKey(name);
    bitmapData = nullptr;
    nodes.clear();
    _graphic = nullptr;
    clearListener_ = VxSignalToken();
}

void VxAtlas::clear() {
    deleteSubtree(root);
    // Unlike destroy, this makes a new root and keeps the state listener, so the atlas can be
    // filled again.
    initRoot();
    BitmapCache::instance().removeByKey(name);
    bitmapData = nullptr;
    nodes.clear();
    _graphic = nullptr;
}

void VxAtlas::onClear(const std::shared_ptr<VxState>&) {
    // A persistent atlas survives a state change unless its graphic exists and has no users left;
    // one whose graphic was not made yet stays.
    if (!persist || (_graphic && _graphic->get_useCount() <= 0)) destroy();
}

}  // namespace vx
