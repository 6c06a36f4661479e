/*
 * Puts a sprite on its cameras and keeps the pixels it is drawn from up to date. A draw makes sure
 * there is a frame, refreshes the pixels if the sprite is dirty, then for each visible camera
 * stores the screen position in shared scratch fields and goes on to a plain copy or a matrix
 * draw. Painting clears the dirty flag and does nothing while it is clear, so code that changes
 * the look has to set it again. Stamping uses the same painted pixels as its source.
 */
#include <cmath>
#include <stdexcept>

#include "engine/camera/VxCamera.h"
#include "engine/core/VxG.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/graphics/frames/VxFrame.h"
#include "engine/graphics/frames/VxImageFrame.h"
#include "engine/math/VxMath.h"
#include "engine/sprite/VxSprite.h"
#include "engine/sprite/VxSpriteExtra.h"
#include "platform/bitmap/BitmapData.h"

namespace vx {

namespace {
const platform::Point kOrigin{0, 0};
}  // namespace

void VxSprite::checkEmptyFrame() {
    if (!_frame) loadGraphic(DEFAULT_GRAPHIC);
}

void VxSprite::draw() {
    if (destroyed_) return;
    checkEmptyFrame();
    // Returning here leaves dirty as it was, so a change made while alpha is 0 is still waiting
    // when the sprite becomes visible.
    if (!_frame || alpha == 0 || _frame->type == VxFrame::EMPTY) return;
    if (dirty) calcFrame(useFramePixels);
    const VxCameraList& cameras = _cameras ? _cameras : VxCamera::get_defaultCameras();
    if (!cameras) return;
    for (const auto& camera : *cameras) {
        if (!camera || !camera->visible || !camera->exists || !isOnScreen(camera)) continue;
        screenPosition(camera, drawX_, drawY_);
        drawX_ -= offset->x();
        drawY_ -= offset->y();
        if (isSimpleRender(camera))
            drawSimple(camera);
        else
            drawComplex(camera);
    }
}

bool VxSprite::isSimpleRender(const std::shared_ptr<VxCamera>& camera) const {
    return !VxG::renderTile && isSimpleRenderBlit(camera);
}

bool VxSprite::isSimpleRenderBlit(const std::shared_ptr<VxCamera>& camera) const {
    bool pixelPerfect = camera ? isPixelPerfectRender(camera) : pixelPerfectRender.value_or(false);
    // With a positive bakedRotationAngle, buildDrawMatrix does not turn the sprite by its angle
    // either, so a non-zero angle need not rule out the plain copy.
    return (angle == 0 || bakedRotationAngle > 0) && scale->x() == 1 && scale->y() == 1 && !blend && pixelPerfect;
}

// Relies on drawX_ and drawY_ already holding the position for this camera, which draw sets just
// before the call.
void VxSprite::drawSimple(const std::shared_ptr<VxCamera>& camera) {
    if (isPixelPerfectRender(camera)) {
        drawX_ = VxMath::floor32(drawX_);
        drawY_ = VxMath::floor32(drawY_);
    }
    camera->copyPixels(_frame, framePixels, frameRect(), {drawX_, drawY_}, &colorTransform, blend, antialiasing);
}

// The frame's own flip is combined here and again by VxFrame::prepareMatrix, so a flip
// carried by an atlas frame cancels out and does not show. Kept on purpose: it is the
// drawing rule the game's atlases are made for.
bool VxSprite::checkFlipX() const { return drawnFlips().x; }
bool VxSprite::checkFlipY() const { return drawnFlips().y; }

// Each axis is an exclusive or of the sprite's, the frame's and the animation's flip, so two flips
// cancel: flipX on the sprite and on the animation draws unflipped. The animation counts only
// while its controller is not marked idle.
VxSprite::Flips VxSprite::drawnFlips() const {
    const VxAnimationController* controller = busyAnimation();
    const VxAnimation* anim = controller ? controller->get_curAnim().get() : nullptr;
    bool frameX = _frame && _frame->flipX, frameY = _frame && _frame->flipY;
    return {(flipX != frameX) != (anim && anim->flipX), (flipY != frameY) != (anim && anim->flipY)};
}

void VxSprite::updateTrig() {
    Extra& e = extra();
    // The sine and cosine are kept until angleChanged is set again.
    if (!e.angleChanged) return;
    double radians = angle * M_PI / 180;
    e.sinAngle = std::sin(radians);
    e.cosAngle = std::cos(radians);
    e.angleChanged = false;
}

thread_local VxMatrix VxSprite::_matrix;
thread_local double VxSprite::drawX_ = 0;
thread_local double VxSprite::drawY_ = 0;

void VxSprite::drawComplex(const std::shared_ptr<VxCamera>& camera) {
    buildDrawMatrix(_matrix, camera, drawX_, drawY_);
    camera->drawPixels(_frame, framePixels, _matrix, &colorTransform, blend, antialiasing, shader);
}

void VxSprite::buildDrawMatrix(VxMatrix& m, const std::shared_ptr<VxCamera>& camera, double drawX, double drawY) {
    if (!_frame) {
        m.identity();
        return;
    }
    Flips flips = drawnFlips();
    _frame->prepareMatrix(m, 0, flips.x, flips.y);
    const double ox = origin->x(), oy = origin->y(), sx = scale->x(), sy = scale->y();
    // Scaling and turning happen about the origin, so it is moved to (0, 0) first and put back
    // with the position afterwards. With origin 8, scale 2, no angle and drawX 100, a point at x =
    // 0 goes to -8, then -16, then 92.
    m.translate(-ox, -oy);
    if (sx != 1 || sy != 1) m.scale(sx, sy);  // a scale of one leaves the matrix as it is
    if (bakedRotationAngle <= 0 && angle != 0) {
        // Has to come first: it creates extra_ when there is none, and the next line reads through
        // that pointer.
        updateTrig();
        m.rotateWithTrig(extra_->cosAngle, extra_->sinAngle);
    }
    m.translate(drawX + ox, drawY + oy);
    if (isPixelPerfectRender(camera)) {
        // Rounds down rather than towards zero: 10.7 becomes 10 and -0.5 becomes -1.
        m.tx = std::floor(m.tx);
        m.ty = std::floor(m.ty);
    }
}

VxMatrix VxSprite::drawMatrix(const std::shared_ptr<VxCamera>& on) {
    const std::shared_ptr<VxCamera>& camera = on ? on : VxG::camera;
    double x = 0, y = 0;
    screenPosition(camera, x, y);
    // A local matrix and position keep this query from overwriting the scratch values of a draw in
    // progress.
    VxMatrix m;
    buildDrawMatrix(m, camera, x - offset->x(), y - offset->y());
    return m;
}

void VxSprite::calcFrame(bool forceFramePixels) {
    checkEmptyFrame();
    if (!VxG::renderTile || forceFramePixels) updateFramePixels();
}

void VxSprite::drawFrame(bool force) {
    // In tile mode calcFrame paints only when forced, and updateFramePixels returns at once unless
    // dirty is set, hence both.
    if (VxG::renderTile) {
        dirty = true;
        calcFrame(true);
    } else if (force || dirty) {
        dirty = true;
        calcFrame();
    }
}

VxSprite::BitmapPtr VxSprite::updateFramePixels() {
    if (!_frame || !dirty) return framePixels;
    // While a frame graphic exists its pixels count as current, so in tile mode a real repaint
    // needs that graphic dropped first.
    if (VxG::renderTile && extra_ && extra_->frameGraphic) {
        dirty = false;
        return framePixels;
    }
    bool fx = checkFlipX(), fy = checkFlipY();
    if (!fx && !fy && _frame->type == VxFrame::REGULAR)
        framePixels = _frame->paint(framePixels, &kOrigin, false, true);
    else
        framePixels = _frame->paintRotatedAndFlipped(framePixels, &kOrigin, 0, fx, fy, false, true);
    if (framePixels && useColorTransform) framePixels->colorTransform(frameRect(), colorTransform);
    // Tile mode wraps the painted pixels in a graphic of their own and points _frame at it, so the
    // drawn frame carries the painted result.
    if (VxG::renderTile && useFramePixels && framePixels) {
        dropFrameGraphic();
        auto& frameGraphic = extra().frameGraphic;
        frameGraphic = VxGraphic::fromBitmapData(framePixels, false, std::nullopt, false);
        if (auto image = frameGraphic ? frameGraphic->get_imageFrame() : nullptr)
            if (auto whole = image->get_frame()) {
                // Only a copy this sprite owns is offered for reuse; otherwise null is passed, so
                // the frame shared with the collection is not overwritten.
                _frame = whole->copyTo(ownedDrawnFrame());
                ownsDrawnFrame_ = true;
            }
    }
    dirty = false;
    return framePixels;
}

VxSprite::BitmapPtr VxSprite::get_pixels() const { return graphic ? graphic->bitmap() : nullptr; }

VxSprite::BitmapPtr VxSprite::set_pixels(BitmapPtr bitmap) {
    // A null bitmap leaves the sprite unchanged. Otherwise a graphic already cached for the bitmap
    // is reused, and a new one gets a unique key.
    if (!bitmap) return bitmap;
    auto& cache = BitmapCache::instance();
    std::shared_ptr<VxGraphic> cached;
    if (auto key = cache.findKeyForBitmap(bitmap)) cached = cache.get(*key);
    if (!cached) cached = cache.add(bitmap, false, cache.getUniqueKey());
    if (cached) set_frames(cached->get_imageFrame());
    return bitmap;
}

bool VxSprite::set_useFramePixels(bool value) {
    // Outside tile mode the setting is fixed at true, whatever value is asked for.
    if (!VxG::renderTile) return useFramePixels = true;
    if (value != useFramePixels) {
        useFramePixels = value;
        set_frame(frame);
        if (value) updateFramePixels();
    }
    return value;
}

void VxSprite::stamp(VxSprite& brush, int X, int Y) {
    // Brings the brush's framePixels up to date before they are read as the source below.
    brush.drawFrame();
    if (!graphic || !brush.graphic || !graphic->bitmap())
        throw std::runtime_error("Cannot stamp to or from a VxSprite with no graphics.");
    auto source = brush.framePixels;
    if (!source || !frame) return;
    auto& target = *graphic->bitmap();
    // The target is the whole sheet, so (X, Y) is shifted by the frame's place in it: X = 5 on a
    // frame at x = 64 writes at 69. Whatever else uses that bitmap sees the change too.
    double fx = frame->get_frame() ? frame->get_frame()->x : 0, fy = frame->get_frame() ? frame->get_frame()->y : 0;
    if (isSimpleRenderBlit()) {
        platform::Rectangle whole{0, 0, static_cast<double>(source->width()), static_cast<double>(source->height())};
        target.copyPixels(*source, whole, platform::Point{X + fx, Y + fy}, nullptr, nullptr, true);
    } else {
        _matrix.identity();
        _matrix.translate(-brush.origin->x(), -brush.origin->y());
        _matrix.scale(brush.scale->x(), brush.scale->y());
        if (brush.angle != 0) _matrix.rotate(brush.angle * M_PI / 180);
        _matrix.translate(X + fx + brush.origin->x(), Y + fy + brush.origin->y());
        target.draw(*source, &_matrix, nullptr, brush.blend.value_or(platform::BlendMode::NORMAL), nullptr,
                    brush.antialiasing);
    }
    // This sprite's own framePixels were painted before the stamp, so they are made again from the
    // changed graphic.
    if (!VxG::renderTile) {
        dirty = true;
        calcFrame();
    }
}

}  // namespace vx
