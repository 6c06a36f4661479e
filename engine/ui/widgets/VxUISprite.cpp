/*
 * Keeps the key of the unscaled source image apart from the graphic on show, so that each resize
 * scales from the source and not from an earlier scaled copy. The loadGraphic override records
 * that key; loadFromScaledGraphic and resize call the base loader directly, so the key survives
 * them. After loading the scaled image, resize shifts the sprite to hold its anchor.
 */
#include "engine/ui/widgets/VxUISprite.h"

#include "engine/graphics/VxGraphic.h"
#include "engine/ui/util/UGeometry.h"
#include "engine/ui/util/UScaledImages.h"
#include "engine/ui/widgets/VxUIWidgetClasses.h"
#include "engine/util/VxDestroyUtil.h"

namespace vx {

VxUISprite::VxUISprite(double x, double y, std::optional<VxGraphicAsset> graphic) : VxSprite(x, y, std::move(graphic)) {}

void VxUISprite::postConstruct() {
    registerWidgetClasses();
    VxSprite::postConstruct();
}

VxSprite& VxUISprite::loadGraphic(const VxGraphicAsset& graphic, bool animated, int width, int height, bool unique,
                                  const std::optional<std::string>& key) {
    VxSprite::loadGraphic(graphic, animated, width, height, unique, key);
    if (this->graphic) {
        // With neither key present the source becomes empty, and resize then loads no scaled
        // image.
        if (this->graphic->assetsKey)
            _originalKey = *this->graphic->assetsKey;
        else
            _originalKey = this->graphic->key.value_or("");
    }
    return *this;
}

VxSprite& VxUISprite::loadFromScaledGraphic(const VxGraphicAsset& graphic, bool animated, int width, int height,
                                            bool unique, const std::optional<std::string>& key) {
    return VxSprite::loadGraphic(graphic, animated, width, height, unique, key);
}

VxSprite& VxUISprite::makeGraphic(int width, int height, uint32_t color, bool unique,
                                  const std::optional<std::string>& key) {
    return VxSprite::makeGraphic(U::givenSide(width), U::givenSide(height), color, unique, key);
}

VxSprite& VxUISprite::loadGraphicAtScale(const std::string& graphic, double width, double height) {
    // This has to come first, since resize scales from the key that it records.
    loadGraphic(graphic);
    resize(width, height);
    return *this;
}

VxPoint::Ptr VxUISprite::set_resize_point(const VxPoint::Ptr& point) {
    if (point) resize_point = VxPoint::get(point->x(), point->y());
    return resize_point;
}

void VxUISprite::keepResizePoint(double oldWidth, double oldHeight) {
    if (!resize_point) return;
    // The point is a fraction of the size: at 0.5, growing from 100 to 160 wide moves x left by
    // 30, so the middle stays put.
    set_x(x - (get_width() - oldWidth) * resize_point->x());
    set_y(y - (get_height() - oldHeight) * resize_point->y());
}

void VxUISprite::resize(double w, double h) {
    // Read before the load below, which can change the size.
    double oldWidth = get_width(), oldHeight = get_height();
    auto size = U::applyResize(resize_ratio, resize_ratio_axis, w, h);
    if (!_originalKey.empty()) {
        auto key = U::loadScaledImage(_originalKey, size->x(), size->y(), true);
        if (key && !key->empty()) VxSprite::loadGraphic(*key);
    }
    keepResizePoint(oldWidth, oldHeight);
}

void VxUISprite::destroy() {
    ptr_owner.reset();
    resize_point = VxDestroyUtil::put(resize_point);
    VxSprite::destroy();
}

}  // namespace vx
