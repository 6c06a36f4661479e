#pragma once
#include <memory>

#include "engine/graphics/VxGraphicAsset.h"
#include "engine/graphics/frames/VxFramesCollection.h"

namespace vx {

// A collection of exactly one frame: a whole image or one region of it. Equal requests
// for a graphic return the collection already registered on it.
class VxImageFrame : public VxFramesCollection {
public:
    using Ptr = std::shared_ptr<VxImageFrame>;

    explicit VxImageFrame(const std::shared_ptr<VxGraphic>& parent, VxPoint::Ptr border = nullptr)
        : VxFramesCollection(parent, VxFrameCollectionType::IMAGE, std::move(border)) {}

    static Ptr fromImage(const VxGraphicAsset& source);
    // A region with width or height 0 is stretched to the graphic's edge (in place).
    static Ptr fromRectangle(const VxGraphicAsset& source, VxRect::Ptr region);
    static Ptr fromGraphic(const std::shared_ptr<VxGraphic>& graphic, VxRect::Ptr region = nullptr);
    static Ptr fromFrame(const VxFrame::Ptr& source);
    static Ptr fromEmptyFrame(const std::shared_ptr<VxGraphic>& graphic, const VxRect* frameRect);
    // The whole image (or its region) in a cached copy with `border` edge pixels around it,
    // the border cut away again from the frame.
    static Ptr fromBitmapAddSpacesAndBorders(const VxGraphicAsset& source, VxPoint::Ptr border = nullptr,
                                             VxRect::Ptr region = nullptr);
    static Ptr fromFrameAddSpacesAndBorders(const VxFrame::Ptr& frame, VxPoint::Ptr border = nullptr);
    static Ptr findFrame(const std::shared_ptr<VxGraphic>& graphic, VxRect& frameRect, VxPoint* frameBorder = nullptr);
    static Ptr findEmptyFrame(const std::shared_ptr<VxGraphic>& graphic, const VxRect& frameRect);

    VxFrame::Ptr get_frame() const { return frames.empty() ? nullptr : frames.front(); }
    bool equals(VxRect& rect, VxPoint& border) const;
    VxFramesCollection::Ptr addBorder(VxPoint& border) override;
};

}  // namespace vx
