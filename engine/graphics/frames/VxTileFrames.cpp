/*
 * Cuts a graphic's region or an atlas frame into a grid of equal tiles, stored row by row, or
 * wraps existing frames as a single row. The region or atlas frame, tile size, spacing and border
 * of a cut also serve as its key, by which findFrame returns an equal collection instead of
 * cutting again. The cutting methods search first, floor the sizes, count the tiles and check the
 * frame limit, and only then make and register the collection. A refused sheet therefore leaves
 * nothing on the graphic.
 */
#include "engine/graphics/frames/VxTileFrames.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Trace.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/graphics/frames/VxAtlasFrames.h"
#include "engine/util/VxDestroyUtil.h"
#include "platform/assets/Assets.h"
#include "platform/runtime/IntMath.h"

namespace vx {

namespace {

bool near(double a, double b) { return std::abs(a - b) <= 1e-7; }
bool samePoint(const VxPoint& a, const VxPoint& b) { return near(a.x(), b.x()) && near(a.y(), b.y()); }
bool sameRect(const VxRect& a, const VxRect& b) {
    return near(a.x, b.x) && near(a.y, b.y) && near(a.width, b.width) && near(a.height, b.height);
}

// Number of tiles of `size` plus `spacing` that fit in `extent` (1 for a size of 0).
int tileCount(double extent, double size, double spacing) {
    // The last tile needs no spacing after it, so one spacing is added to the extent. With extent
    // 100, size 32 and spacing 2 this is 102 / 34 = 3, and three tiles with two gaps do fill 100.
    // The case for size 0 also avoids dividing by zero when the spacing is 0.
    return size == 0 ? 1 : platform::toInt32((extent + spacing) / (size + spacing));
}

// Whether a sheet of rows x columns stays within a collection's frames; past them it is
// refused before any tile is made, with a message naming the image's file.
bool fitsTheFrameLimit(const VxGraphic& graphic, int rows, int columns) {
    // The product is taken in 64 bits, since 65536 x 65536 would not fit in 32. A sheet of 256 x
    // 256 is exactly at the limit and passes. Counts of zero or below pass as well, because the
    // loops then make no tile.
    if (rows <= 0 || columns <= 0 || std::int64_t(rows) * columns <= std::int64_t(VxFramesCollection::kMaxFrames))
        return true;
    const std::string name = graphic.key ? "\"" + platform::Assets::sourceName(*graphic.key) + "\"" : "an image";
    trace("The tile sheet of " + name + " is refused: " + std::to_string(rows) + " x " + std::to_string(columns) +
          " tiles; the limit is " + std::to_string(VxFramesCollection::kMaxFrames) + " frames");
    return false;
}

}  // namespace

bool VxTileFrames::equals(VxPoint& size, VxRect* rect, const VxFrame::Ptr& frame, VxPoint* spacing,
                          VxPoint* border) const {
    // Collections from fromFrames have neither a region nor an atlas frame and so never match. The
    // same holds for one that make() has registered but whose fields are not yet filled, which
    // keeps the null tile size from being read below.
    if ((!region && !atlasFrame) || destroyed()) return false;
    // Compared by identity: tiles cut from an atlas frame match only a request for that same
    // frame, and tiles cut from a plain region only a request without one.
    if (frame != atlasFrame) return false;
    auto graphic = parent();
    VxRect whole(0, 0, graphic ? graphic->width : 0, graphic ? graphic->height : 0);
    VxPoint zero(0, 0);
    // The frame's rectangle takes precedence over the passed one, and the whole graphic stands in
    // when there is neither.
    const VxRect& r = frame && frame->get_frame() ? *frame->get_frame() : rect ? *rect : whole;
    const VxRect& own = region ? *region : whole;
    return sameRect(own, r) && samePoint(*tileSize, size) && samePoint(*tileSpacing, spacing ? *spacing : zero) &&
           samePoint(*this->border, border ? *border : zero);
}

VxTileFrames::Ptr VxTileFrames::findFrame(const std::shared_ptr<VxGraphic>& graphic, VxPoint& tileSize, VxRect* region,
                                          const VxFrame::Ptr& atlasFrame, VxPoint* tileSpacing, VxPoint* border) {
    if (!graphic) return nullptr;
    for (auto& collection : graphic->getFramesCollections(VxFrameCollectionType::TILES)) {
        auto tiles = std::dynamic_pointer_cast<VxTileFrames>(collection);
        if (tiles && tiles->equals(tileSize, region, atlasFrame, tileSpacing, border)) return tiles;
    }
    return nullptr;
}

VxTileFrames::Ptr VxTileFrames::fromGraphic(const std::shared_ptr<VxGraphic>& graphic, VxPoint::Ptr tileSize,
                                            VxRect::Ptr region, VxPoint::Ptr tileSpacing) {
    if (!graphic || !tileSize) return nullptr;
    // The search can run before the defaults are filled in, because equals reads a null region as
    // the whole graphic and a null spacing as 0, 0.
    if (auto found = findFrame(graphic, *tileSize, region.get(), nullptr, tileSpacing.get())) return found;
    if (!region)
        region = VxRect::get(0, 0, graphic->width, graphic->height);
    else {
        // A size of 0 reaches to the graphic's edge: x 10 in a graphic 100 wide gives width 90.
        if (region->width == 0) region->width = graphic->width - region->x;
        if (region->height == 0) region->height = graphic->height - region->y;
    }
    if (!tileSpacing) tileSpacing = VxPoint::get(0, 0);
    // Flooring happens in place, on the caller's objects, which the collection then keeps as its
    // own. It must precede the count so that the count and the tile positions use the same
    // numbers.
    region->floor();
    tileSpacing->floor();
    tileSize->floor();
    const int rows = tileCount(region->height, tileSize->y(), tileSpacing->y());
    const int columns = tileCount(region->width, tileSize->x(), tileSpacing->x());
    if (!fitsTheFrameLimit(*graphic, rows, columns)) return nullptr;
    auto tiles = make<VxTileFrames>(graphic);
    tiles->region = region;
    tiles->tileSize = tileSize;
    tiles->tileSpacing = tileSpacing;
    double spacedWidth = tileSize->x() + tileSpacing->x(), spacedHeight = tileSize->y() + tileSpacing->y();
    tiles->numRows = rows;
    tiles->numCols = columns;
    // Rows form the outer loop, so a tile's index is row * numCols + col, which getByTilePosition
    // relies on. With tiles 32 wide and spacing 2, the second column starts 34 to the right of the
    // region's left edge.
    for (int row = 0; row < tiles->numRows; ++row)
        for (int col = 0; col < tiles->numCols; ++col)
            tiles->addSpriteSheetFrame(VxRect::get(region->x + col * spacedWidth, region->y + row * spacedHeight,
                                                   tileSize->x(), tileSize->y()));
    return tiles;
}

VxTileFrames::Ptr VxTileFrames::fromRectangle(const VxGraphicAsset& source, VxPoint::Ptr tileSize, VxRect::Ptr region,
                                              VxPoint::Ptr tileSpacing) {
    auto graphic = BitmapCache::instance().add(source, false);
    return graphic ? fromGraphic(graphic, std::move(tileSize), std::move(region), std::move(tileSpacing)) : nullptr;
}

VxTileFrames::Ptr VxTileFrames::fromFrame(const VxFrame::Ptr& frame, VxPoint::Ptr tileSize, VxPoint::Ptr tileSpacing) {
    if (!frame || !frame->get_frame() || !tileSize) return nullptr;
    auto graphic = frame->parent();
    if (!graphic) return nullptr;
    if (auto found = findFrame(graphic, *tileSize, nullptr, frame, tileSpacing.get())) return found;
    if (!tileSpacing) tileSpacing = VxPoint::get(0, 0);
    tileSpacing->floor();
    tileSize->floor();
    // Counted over the untrimmed source size, so transparent margins trimmed from the atlas still
    // hold their tiles. A source 64 wide trimmed to 50 gives two columns of 32, where the trimmed
    // width would give one.
    const int rows = tileCount(frame->sourceSize->y(), tileSize->y(), tileSpacing->y());
    const int columns = tileCount(frame->sourceSize->x(), tileSize->x(), tileSpacing->x());
    if (!fitsTheFrameLimit(*graphic, rows, columns)) return nullptr;
    auto tiles = make<VxTileFrames>(graphic);
    tiles->atlasFrame = frame;
    // A copy: the atlas frame keeps its own rectangle.
    const VxRect& rect = *frame->get_frame();
    tiles->region = VxRect::get(rect.x, rect.y, rect.width, rect.height);
    tiles->tileSize = tileSize;
    tiles->tileSpacing = tileSpacing;
    double spacedWidth = tileSize->x() + tileSpacing->x(), spacedHeight = tileSize->y() + tileSpacing->y();
    tiles->numRows = rows;
    tiles->numCols = columns;
    auto tile = VxRect::get();
    for (int row = 0; row < tiles->numRows; ++row)
        for (int col = 0; col < tiles->numCols; ++col) {
            // Positions are relative to the frame's source image, so they start at 0, 0 without
            // the region's offset that fromGraphic adds. The one pooled rectangle is refilled for
            // each tile and put back after the loops.
            tile->set(col * spacedWidth, row * spacedHeight, tileSize->x(), tileSize->y());
            tiles->pushFrame(frame->subFrameTo(*tile));
        }
    tile->put();
    return tiles;
}

VxTileFrames::Ptr VxTileFrames::fromFrames(const std::vector<VxFrame::Ptr>& frames) {
    if (frames.empty() || !frames.front() || frames.front()->destroyed()) return nullptr;
    const auto& first = frames.front();
    auto graphic = first->parent();
    // The frames must be alive, share one graphic and have the same source size, which becomes the
    // tile size. Their trimmed rectangles may differ.
    for (const auto& frame : frames)
        if (!frame || frame->destroyed() || frame->parent() != graphic ||
            !samePoint(*frame->sourceSize, *first->sourceSize))
            return nullptr;
    auto tiles = make<VxTileFrames>(graphic);
    // The frames still belong to the collection they came from, so destroying this one must not
    // destroy them.
    tiles->ownsFrames_ = false;
    tiles->tileSize = VxPoint::get(first->sourceSize->x(), first->sourceSize->y());
    tiles->tileSpacing = VxPoint::get(0, 0);
    tiles->numCols = static_cast<int>(frames.size());
    tiles->numRows = 1;
    for (const auto& frame : frames) {
        // Pushed directly because pushFrame would drop a frame whose name is already taken and
        // shift the indices after it. Here the index follows the input order, and the name index
        // keeps the last frame of a repeated name.
        tiles->frames.push_back(frame);
        if (frame->name) tiles->framesHash[*frame->name] = frame;
    }
    return tiles;
}

VxTileFrames::Ptr VxTileFrames::fromAtlasByPrefix(const std::shared_ptr<VxFramesCollection>& atlas,
                                                  const std::string& prefix) {
    if (!atlas) return nullptr;
    std::vector<VxFrame::Ptr> found;
    for (const auto& frame : atlas->frames)
        if (frame && frame->name && frame->name->starts_with(prefix)) found.push_back(frame);
    if (found.empty()) return nullptr;
    // Finds the length of the ending to ignore when sorting. For "walk_01.png" with prefix "walk_"
    // the dot is at 7 of 11 characters, so 4 are cut and "01" is the sort number. The search
    // starts after the prefix so that a dot inside it does not count. The first name's ending
    // length is applied to all the names.
    std::size_t dot = found.front()->name->find('.', prefix.size());
    int postfix = dot == std::string::npos ? 0 : static_cast<int>(found.front()->name->size() - dot);
    VxFrame::sort(found, static_cast<int>(prefix.size()), postfix);
    return fromFrames(found);
}

VxFrame::Ptr VxTileFrames::getByTilePosition(int column, int row) const {
    // With 8 columns, column 3 of row 2 is index 19. Only the combined index is checked against
    // the frame count.
    long index = long(row) * numCols + column;
    return index >= 0 && index < long(frames.size()) ? frames[index] : nullptr;
}

VxFramesCollection::Ptr VxTileFrames::addBorder(VxPoint& border) {
    if (destroyed() || !tileSize) return nullptr;
    auto resultBorder = VxPoint::get(this->border->x() + border.x(), this->border->y() + border.y());
    // The border comes off both sides, so a tile of 32 with border 1 becomes 30, while the total
    // border adds to the one already cut.
    auto resultSize = VxPoint::get(tileSize->x() - 2 * border.x(), tileSize->y() - 2 * border.y());
    auto found = findFrame(parent(), *resultSize, region.get(), atlasFrame, tileSpacing.get(), resultBorder.get());
    if (found) {
        resultSize->put();
        resultBorder->put();
        border.putWeak();
        return found;
    }
    auto tiles = make<VxTileFrames>(parent(), resultBorder);
    // Region and spacing are copied because each collection puts its own back in destroy; sharing
    // them would put the same object back twice.
    if (region) tiles->region = VxRect::get(region->x, region->y, region->width, region->height);
    tiles->atlasFrame = atlasFrame;
    tiles->tileSize = resultSize;
    tiles->tileSpacing = VxPoint::get(tileSpacing->x(), tileSpacing->y());
    tiles->numRows = numRows;
    tiles->numCols = numCols;
    // The frames already reflect the earlier border, so only the added one is passed, not the
    // total.
    for (auto& frame : frames) tiles->pushFrame(frame->setBorderTo(border));
    border.putWeak();
    return tiles;
}

void VxTileFrames::destroy() {
    VxFramesCollection::destroy();
    // The atlas frame is only let go, not destroyed, as it belongs to the collection it was taken
    // from.
    atlasFrame = nullptr;
    region = VxDestroyUtil::put(region);
    tileSize = VxDestroyUtil::put(tileSize);
    tileSpacing = VxDestroyUtil::put(tileSpacing);
}

}  // namespace vx
