/*
 * Builds a one-pixel background and draws it over the full view of each visible, existing camera.
 */
#include "engine/sprite/VxBGSprite.h"

#include "engine/camera/VxCamera.h"
#include "engine/graphics/BitmapCache.h"

namespace vx {

void VxBGSprite::postConstruct() {
    VxSprite::postConstruct();
    makeGraphic(1, 1, 0xFFFFFFFF, true, BitmapCache::instance().getUniqueKey("bg_graphic_"));
    scrollFactor->set(0, 0);
}

void VxBGSprite::draw() {
    auto cameras = get_cameras();
    if (!frame || !cameras) return;
    for (const auto& camera : *cameras) {
        if (!camera || !camera->visible || !camera->exists) continue;
        // The matrix is rebuilt per camera; as the frame is 1 x 1, the view's width and height are
        // the scale factors.
        _matrix.identity();
        _matrix.scale(camera->viewWidth, camera->viewHeight);
        camera->drawPixels(frame, nullptr, _matrix, &colorTransform);
    }
}

}  // namespace vx
