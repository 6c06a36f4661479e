/*
 * Finds or builds collections of a single frame for a graphic. A request first searches the image
 * collections registered on the graphic, by rectangle and border or, for empty frames, by size.
 * Only when nothing matches does it make a new one, which registers itself and so can answer later
 * requests. The variants with spaces and borders first get a padded graphic, then cut the border
 * off its frame through addBorder.
 */
#include "engine/graphics/frames/VxImageFrame.h"

#include <cmath>

#include "engine/graphics/BitmapCache.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/graphics/frames/PaddedGraphic.h"

namespace vx {

VxImageFrame::Ptr VxImageFrame::fromImage(const VxGraphicAsset& source) {
    return fromGraphic(BitmapCache::instance().add(source, false));
}

VxImageFrame::Ptr VxImageFrame::fromRectangle(const VxGraphicAsset& source, VxRect::Ptr region) {
    return fromGraphic(BitmapCache::instance().add(source, false), std::move(region));
}

// Live collections of a kind registered on a graphic; destroyed ones are skipped.
template <typename F>
static VxImageFrame::Ptr firstImageFrame(const std::shared_ptr<VxGraphic>& graphic, F&& matches) {
    if (!graphic) return nullptr;
    for (auto& collection : graphic->getFramesCollections(VxFrameCollectionType::IMAGE)) {
        auto image = std::dynamic_pointer_cast<VxImageFrame>(collection);
        // make() registers a collection before its frame is added, so one without a frame can turn
        // up here, and the matchers dereference the frame.
        if (image && !image->destroyed() && image->get_frame() && matches(*image)) return image;
    }
    return nullptr;
}

VxImageFrame::Ptr VxImageFrame::findFrame(const std::shared_ptr<VxGraphic>& graphic, VxRect& frameRect,
                                          VxPoint* frameBorder) {
    // A missing border counts as 0, 0. Only the point borrowed here is put back below; the
    // caller's own is left alone.
    auto zero = frameBorder ? nullptr : VxPoint::weak(0, 0);
    VxPoint& border = frameBorder ? *frameBorder : *zero;
    auto found = firstImageFrame(graphic, [&](VxImageFrame& image) {
        // equals does not look at the type, so without this test a zero rectangle at the origin
        // would match an empty frame.
        return image.get_frame()->type != VxFrame::EMPTY && image.equals(frameRect, border);
    });
    if (zero) zero->putWeak();
    return found;
}

VxImageFrame::Ptr VxImageFrame::findEmptyFrame(const std::shared_ptr<VxGraphic>& graphic, const VxRect& frameRect) {
    return firstImageFrame(graphic, [&](VxImageFrame& image) {
        // An empty frame's rectangle is zero, so its source size identifies it.
        auto& size = *image.get_frame()->sourceSize;
        return image.get_frame()->type == VxFrame::EMPTY && size.x() == frameRect.width && size.y() == frameRect.height;
    });
}

static bool near(double a, double b) { return std::abs(a - b) <= 1e-7; }

bool VxImageFrame::equals(VxRect& rect, VxPoint& border) const {
    auto frame = get_frame();
    if (!frame || !frame->get_frame() || !this->border) return false;
    // This is the stored rectangle, already clamped to the graphic by addSpriteSheetFrame.
    const VxRect& r = *frame->get_frame();
    return near(rect.x, r.x) && near(rect.y, r.y) && near(rect.width, r.width) && near(rect.height, r.height) &&
           near(border.x(), this->border->x()) && near(border.y(), this->border->y());
}

VxImageFrame::Ptr VxImageFrame::fromGraphic(const std::shared_ptr<VxGraphic>& graphic, VxRect::Ptr region) {
    if (!graphic) return nullptr;
    // The search rectangle is the caller's region or a borrowed one covering the whole graphic;
    // only the borrowed one is put back.
    auto search = region ? region : VxRect::weak(0, 0, graphic->width, graphic->height);
    auto found = findFrame(graphic, *search);
    if (!region) search->putWeak();
    if (found) return found;
    auto collection = make<VxImageFrame>(graphic);
    if (region) {
        // At x 30 in a graphic 100 wide, a width of 0 becomes 70. The caller's rectangle is
        // changed and then becomes the new frame's own, so it must not be reused afterwards.
        if (region->width == 0) region->width = graphic->width - region->x;
        if (region->height == 0) region->height = graphic->height - region->y;
    } else {
        region = VxRect::get(0, 0, graphic->width, graphic->height);
    }
    collection->addSpriteSheetFrame(region);
    return collection;
}

VxImageFrame::Ptr VxImageFrame::fromFrame(const VxFrame::Ptr& source) {
    if (!source || !source->get_frame()) return nullptr;
    auto graphic = source->parent();
    if (!graphic) return nullptr;
    const VxRect& rect = *source->get_frame();
    // A copy, so that the source frame keeps its rectangle. It is put back on a match and
    // otherwise belongs to the new frame, which takes its source size from it and carries over no
    // offset, angle or flips.
    auto copy = VxRect::get(rect.x, rect.y, rect.width, rect.height);
    if (auto found = findFrame(graphic, *copy)) {
        copy->put();
        return found;
    }
    auto collection = make<VxImageFrame>(graphic);
    collection->addSpriteSheetFrame(copy);
    return collection;
}

VxImageFrame::Ptr VxImageFrame::fromEmptyFrame(const std::shared_ptr<VxGraphic>& graphic, const VxRect* frameRect) {
    if (!graphic || !frameRect) return nullptr;
    if (auto found = findEmptyFrame(graphic, *frameRect)) return found;
    auto collection = make<VxImageFrame>(graphic);
    collection->addEmptyFrame(*frameRect);
    return collection;
}

VxImageFrame::Ptr VxImageFrame::fromBitmapAddSpacesAndBorders(const VxGraphicAsset& source, VxPoint::Ptr border,
                                                              VxRect::Ptr region) {
    // The border may still be null here; it gets its 0, 0 default only for the addBorder call,
    // which puts the point back once it has a result.
    auto bordered = fromGraphic(paddedGraphic(source, nullptr, nullptr, border.get(), region.get()));
    if (!bordered) return nullptr;
    if (!border) border = VxPoint::weak(0, 0);
    return std::dynamic_pointer_cast<VxImageFrame>(bordered->addBorder(*border));
}

VxImageFrame::Ptr VxImageFrame::fromFrameAddSpacesAndBorders(const VxFrame::Ptr& frame, VxPoint::Ptr border) {
    if (!frame) return nullptr;
    return fromBitmapAddSpacesAndBorders(frame->paint(), std::move(border));
}

VxFramesCollection::Ptr VxImageFrame::addBorder(VxPoint& border) {
    auto frame = get_frame();
    if (!frame || !frame->get_frame() || !this->border) return nullptr;
    // Borders add up: a collection with border 1 given 2 more is registered under 3. The frame
    // already carries the first 1, so setBorderTo below receives only the added 2.
    auto total = VxPoint::get(this->border->x() + border.x(), this->border->y() + border.y());
    if (auto found = findFrame(parent(), *frame->get_frame(), total.get())) {
        total->put();
        border.putWeak();
        return found;
    }
    auto collection = make<VxImageFrame>(parent(), total);
    collection->pushFrame(frame->setBorderTo(border));
    border.putWeak();
    return collection;
}

}  // namespace vx
