#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/VxMatrix.h"
#include "engine/math/VxPoint.h"
#include "engine/math/VxRect.h"
#include "engine/util/IVxDestroyable.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform {
class BitmapData;
}

namespace vx {

class VxGraphic;

// One drawable region of a graphic: where it lies in the bitmap, where it sits in its
// untrimmed source image, its stored rotation and its own flips, with the cached
// matrices that carry its pixels into source space.
class VxFrame : public IVxDestroyable, public std::enable_shared_from_this<VxFrame> {
public:
    using Ptr = std::shared_ptr<VxFrame>;
    using BitmapPtr = std::shared_ptr<platform::BitmapData>;
    enum Type { REGULAR = 0, EMPTY = 2 };

    explicit VxFrame(const std::shared_ptr<VxGraphic>& parent, int angle = 0, bool flipX = false, bool flipY = false);
    ~VxFrame() override = default;

    std::shared_ptr<VxGraphic> parent() const { return parent_.lock(); }
    void set_parent(const std::shared_ptr<VxGraphic>& parent) { parent_ = parent; }
    // Whether `graphic` is this frame's parent, without taking a reference to it.
    bool isPartOf(const std::shared_ptr<VxGraphic>& graphic) const {
        return !parent_.owner_before(graphic) && !graphic.owner_before(parent_);
    }

    // The region in the parent bitmap; written through set_frame.
    const VxRect::Ptr& get_frame() const { return frame; }
    // Keeps the rectangle (it is the frame's from now on) and its texture coordinates.
    const VxRect::Ptr& set_frame(const VxRect::Ptr& value);

    void cacheFrameMatrix();
    VxMatrix& prepareBlitMatrix(VxMatrix& m, bool blit = true) const;
    VxMatrix& rotateAndFlip(VxMatrix& m, int rotation = 0, bool flipX = false, bool flipY = false) const;
    // Tile path; the caller passes its own flips, the frame's flips are combined here.
    VxMatrix& prepareMatrix(VxMatrix& m, int rotation = 0, bool flipX = false, bool flipY = false) const;
    VxMatrix& prepareTransformedBlitMatrix(VxMatrix& m, int rotation = 0, bool flipX = false, bool flipY = false) const;
    VxMatrix& fillBlitMatrix(VxMatrix& m) const;

    BitmapPtr checkInputBitmap(BitmapPtr bitmap, const platform::Point& point, int rotation = 0,
                               bool mergeAlpha = false, bool disposeIfBigger = false);
    BitmapPtr paint(BitmapPtr bitmap = nullptr, const platform::Point* point = nullptr, bool mergeAlpha = false,
                    bool disposeIfBigger = false);
    BitmapPtr paintRotatedAndFlipped(BitmapPtr bitmap = nullptr, const platform::Point* point = nullptr,
                                     int rotation = 0, bool flipX = false, bool flipY = false, bool mergeAlpha = false,
                                     bool disposeIfBigger = false);
    const platform::Rectangle& getDrawFrameRect(const platform::Matrix& m);

    // The frame showing rectangle r of this frame's source image, as an image of r's size.
    Ptr subFrameTo(VxRect& r, Ptr target = nullptr);
    Ptr setBorderTo(const VxPoint& border, Ptr target = nullptr);
    // This frame keeping only its part inside r, at the same source size.
    Ptr clipTo(VxRect& r, Ptr target = nullptr);
    Ptr copyTo(Ptr target = nullptr);

    void destroy() override;
    bool destroyed() const { return !sourceSize; }
    std::string toString() const;
    // "(x: .. | y: .. | w: .. | h: ..)" of the frame rectangle.
    std::string frameDebugText() const;

    // Stable sort by the integer between the first prefixLength and the last suffixLength
    // characters of each name.
    static void sort(std::vector<Ptr>& frames, int prefixLength, int suffixLength);
    static int sortByName(const VxFrame& a, const VxFrame& b, int prefixLength, int suffixLength);

    platform::Point point1;
    platform::Point point2;
    platform::Rectangle rect;
    VxMatrix matrix;

    std::optional<std::string> name;
    VxRect::Ptr uv;
    int angle = 0;
    bool flipX = false;
    bool flipY = false;
    VxPoint::Ptr sourceSize;
    VxPoint::Ptr offset;
    int type = REGULAR;
    std::array<double, 6> tileMatrix{};
    std::array<double, 6> blitMatrix{};

private:
    VxRect::Ptr frame;
    Ptr reuseTarget(Ptr target);
    // Carries a rectangle of source orientation into bitmap space and makes it the target's frame.
    void placeInBitmap(const VxRect::Ptr& area, VxFrame& target);

    std::weak_ptr<VxGraphic> parent_;
};

}  // namespace vx
