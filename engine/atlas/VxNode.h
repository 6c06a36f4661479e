#pragma once
#include <memory>
#include <string>

#include "engine/math/VxPoint.h"
#include "engine/math/VxRect.h"
#include "engine/util/IVxDestroyable.h"

namespace vx {

class VxAtlas;
class VxImageFrame;
class VxTileFrames;

// One rectangle of an atlas's packing tree: a leaf that is free or holds an image, or a
// node divided into at most two children.
class VxNode : public IVxDestroyable {
public:
    using Ptr = std::shared_ptr<VxNode>;

    VxNode(VxRect::Ptr rect, const std::shared_ptr<VxAtlas>& atlas, bool filled = false, std::string key = {},
           bool rotated = false);

    Ptr left, right;
    VxRect::Ptr rect;
    std::string key;
    bool filled = false;
    std::weak_ptr<VxAtlas> atlas;
    bool rotated = false;

    int x() const;
    int y() const;
    int width() const;
    int height() const;
    // Write the rectangle's size.
    int set_width(int value);
    int set_height(int value);
    bool isEmpty() const { return !filled && !left && !right; }
    bool canPlace(int w, int h) const { return width() >= w && height() >= h; }

    // The frame of this node's image in the atlas graphic; null when there is none.
    std::shared_ptr<VxImageFrame> getImageFrame();
    std::shared_ptr<VxTileFrames> getTileFrames(VxPoint::Ptr tileSize, VxPoint::Ptr tileSpacing = nullptr,
                                                VxPoint::Ptr tileBorder = nullptr);
    void destroy() override;
};

}  // namespace vx
