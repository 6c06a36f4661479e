#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/VxGraphicAsset.h"
#include "engine/graphics/frames/VxFramesCollection.h"

namespace vx {

class VxAtlasFrames;

// An image, a region of it or an atlas frame cut into a grid of equal tiles, row by row.
// Equal requests for a graphic return the collection already registered on it.
class VxTileFrames : public VxFramesCollection {
public:
    using Ptr = std::shared_ptr<VxTileFrames>;

    explicit VxTileFrames(const std::shared_ptr<VxGraphic>& parent, VxPoint::Ptr border = nullptr)
        : VxFramesCollection(parent, VxFrameCollectionType::TILES, std::move(border)) {}

    // The builders keep the tile size, region and spacing they are given and floor them in place.
    static Ptr fromGraphic(const std::shared_ptr<VxGraphic>& graphic, VxPoint::Ptr tileSize,
                           VxRect::Ptr region = nullptr, VxPoint::Ptr tileSpacing = nullptr);
    static Ptr fromRectangle(const VxGraphicAsset& source, VxPoint::Ptr tileSize, VxRect::Ptr region = nullptr,
                             VxPoint::Ptr tileSpacing = nullptr);
    static Ptr fromFrame(const VxFrame::Ptr& frame, VxPoint::Ptr tileSize, VxPoint::Ptr tileSpacing = nullptr);
    // One row of frames of one graphic and one source size; the frames stay the caller's.
    static Ptr fromFrames(const std::vector<VxFrame::Ptr>& frames);
    static Ptr fromAtlasByPrefix(const std::shared_ptr<VxFramesCollection>& frames, const std::string& prefix);
    // Tiles of a cached copy of the source (or its region) with spacing and `border` edge
    // pixels around each tile; the tiles exclude the border.
    static Ptr fromBitmapAddSpacesAndBorders(const VxGraphicAsset& source, const VxPoint::Ptr& tileSize,
                                             VxPoint::Ptr tileSpacing = nullptr, const VxPoint::Ptr& border = nullptr,
                                             const VxRect::Ptr& region = nullptr);
    static Ptr fromFrameAddSpacesAndBorders(const VxFrame::Ptr& frame, const VxPoint::Ptr& tileSize,
                                            VxPoint::Ptr tileSpacing = nullptr, const VxPoint::Ptr& border = nullptr);
    // Each bitmap cut into tiles of tileSize, then all packed by combineTileFrames.
    static Ptr combineTileSets(const std::vector<std::shared_ptr<platform::BitmapData>>& bitmaps,
                               const VxPoint::Ptr& tileSize, const VxPoint::Ptr& spacing = nullptr,
                               const VxPoint::Ptr& border = nullptr);
    // The tiles of every collection, in order, packed into one new near-square image with
    // spacing and repeated edge pixels around each tile. Null and empty collections are
    // skipped; none when no tile is left.
    static Ptr combineTileFrames(const std::vector<Ptr>& tileframes, const VxPoint::Ptr& spacing = nullptr,
                                 const VxPoint::Ptr& border = nullptr);
    static Ptr findFrame(const std::shared_ptr<VxGraphic>& graphic, VxPoint& tileSize, VxRect* region = nullptr,
                         const VxFrame::Ptr& atlasFrame = nullptr, VxPoint* tileSpacing = nullptr,
                         VxPoint* border = nullptr);

    VxFrame::Ptr getByTilePosition(int column, int row) const;
    bool equals(VxPoint& tileSize, VxRect* region = nullptr, const VxFrame::Ptr& atlasFrame = nullptr,
                VxPoint* tileSpacing = nullptr, VxPoint* border = nullptr) const;
    VxFramesCollection::Ptr addBorder(VxPoint& border) override;
    void destroy() override;

    VxFrame::Ptr atlasFrame;
    VxRect::Ptr region;
    VxPoint::Ptr tileSize;
    VxPoint::Ptr tileSpacing;
    int numRows = 0;
    int numCols = 0;
};

}  // namespace vx
