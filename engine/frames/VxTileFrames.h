#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/frames/VxFramesCollection.h"
#include "engine/graphics/VxGraphicAsset.h"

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
