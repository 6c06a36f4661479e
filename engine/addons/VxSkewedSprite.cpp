/*
 * Draws a sprite through a matrix that adds shear to the usual scale and rotation. isSimpleRender
 * turns the plain blit down whenever shear or a user matrix is in play, and drawComplex then
 * builds the full matrix. The skew matrix is rebuilt on each such draw, so changes to `skew` need
 * no extra call.
 */
#include "engine/addons/VxSkewedSprite.h"

#include <cmath>

#include "engine/camera/VxCamera.h"
#include "engine/core/VxG.h"
#include "engine/graphics/frames/VxFrame.h"
#include "engine/util/VxDestroyUtil.h"

namespace vx {

VxSkewedSprite::VxSkewedSprite(double x, double y, std::optional<VxGraphicAsset> simpleGraphic)
    : VxSprite(x, y, std::move(simpleGraphic)), skew(VxPoint::get(0, 0)) {}

void VxSkewedSprite::updateSkewMatrix() {
    _skewMatrix.identity();
    if (!skew || (skew->x() == 0 && skew->y() == 0)) return;
    // A skew x of 45 gives c = 1, so a point 10 below the origin moves 10 to the right.
    _skewMatrix.b = std::tan(skew->y() * M_PI / 180);
    _skewMatrix.c = std::tan(skew->x() * M_PI / 180);
}

void VxSkewedSprite::drawComplex(const std::shared_ptr<VxCamera>& camera) {
    const auto& drawn = drawnFrame();
    if (!drawn || !camera) return;
    drawn->prepareMatrix(_matrix, 0, checkFlipX(), checkFlipY());
    // The origin moves to 0,0 first so that scale, rotation and shear pivot on it; it is added
    // back with the screen position below.
    _matrix.translate(-origin->x(), -origin->y());
    _matrix.scale(scale->x(), scale->y());
    if (matrixExposed) {
        // The user's matrix replaces rotation and shear, but the scale above still applies.
        _matrix.concat(transformMatrix);
    } else {
        if (bakedRotationAngle <= 0 && angle != 0) _matrix.rotate(angle * M_PI / 180);
        updateSkewMatrix();
        _matrix.concat(_skewMatrix);
    }
    // The point that the sprite's draw computed: screen position minus offset.
    auto point = getScreenPosition(VxPoint::get(), camera);
    point->subtract(offset->x(), offset->y());
    point->add(origin->x(), origin->y());
    if (isPixelPerfectRender(camera)) point->floor();
    _matrix.translate(point->x(), point->y());
    point->put();
    camera->drawPixels(drawn, framePixels, _matrix, &colorTransform, blend, antialiasing, nullptr);
}

bool VxSkewedSprite::isSimpleRender(const std::shared_ptr<VxCamera>& camera) const {
    if (VxG::renderTile) return false;
    return isSimpleRenderBlit(camera) && skew && skew->x() == 0 && skew->y() == 0 && !matrixExposed;
}

void VxSkewedSprite::destroy() {
    skew = VxDestroyUtil::put(skew);
    VxSprite::destroy();
}

}  // namespace vx
