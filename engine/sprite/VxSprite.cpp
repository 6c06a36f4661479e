/*
 * Holds a sprite's graphic, frames, hitbox, colour and animation, and keeps them in step. The
 * loading calls get a graphic through the cache and pass its frames to set_frames, which drops the
 * animations, takes the first frame and resets size, hitbox and origin. Construction has two
 * phases: the constructor sets up the points, and postConstruct, which needs the sprite to be
 * owned by a shared_ptr, binds the animation controller and loads the graphic given. Colour, flip
 * and frame changes mark the sprite dirty. After destroy, updates and hit tests return early.
 */
#include "engine/sprite/VxSprite.h"

#include <algorithm>
#include <cmath>

#include "engine/bitmaputil/VxBitmapDataUtil.h"
#include "engine/camera/VxCamera.h"
#include "engine/core/VxG.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/graphics/frames/VxFrame.h"
#include "engine/graphics/frames/VxFramesCollection.h"
#include "engine/graphics/frames/VxImageFrame.h"
#include "engine/graphics/frames/VxTileFrames.h"
#include "engine/math/VxColor.h"
#include "engine/sprite/VxSpriteExtra.h"
#include "engine/sprite/VxSpriteProperties.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/runtime/IntMath.h"

namespace vx {

namespace {

constexpr double SQUARE_ROOT_OF_TWO = 1.41421356237;

double roundHalfUp(double v) { return std::floor(v + 0.5); }

// Back to the pool; a private point takes its place so a destroyed sprite stays safe to touch.
void releasePoint(VxPoint::Ptr& p) {
    if (p) p->put();
    p = std::make_shared<VxPoint>();
}

}  // namespace

namespace {
template <std::size_t N>
struct PointBlock {
    std::array<VxPoint, N> points;
};
}  // namespace

// The controller is the block itself, so making the block sets up its shared_from_this;
// each point is held through the block's own count. The points come first: made right
// after the sprite in the arena, they follow the sprite's own fields in memory, and the
// controller (mostly idle) after them.
struct VxSprite::Parts final : PointBlock<SPRITE_POINTS>, VxAnimationController {
    static VxPoint::Ptr point(const std::shared_ptr<Parts>& parts, std::size_t i) { return {parts, &parts->points[i]}; }
    static std::array<VxPoint::Ptr, OWN_POINTS> objectPoints(const std::shared_ptr<Parts>& parts) {
        std::array<VxPoint::Ptr, OWN_POINTS> out;
        for (std::size_t i = 0; i < OWN_POINTS; ++i) out[i] = point(parts, i);
        return out;
    }
    void bind(std::weak_ptr<IVxAnimatedSprite> sprite) { bindSprite(std::move(sprite)); }
};

VxSprite::VxSprite(double X, double Y, std::optional<VxGraphicAsset> simpleGraphic)
    : VxSprite(X, Y, std::move(simpleGraphic), std::allocate_shared<Parts>(VxArenaAllocator<Parts>())) {}

// The block is made before this constructor runs because the VxObject base already needs its
// points. The first OWN_POINTS go to the base, and the next three are origin, offset and scale.
VxSprite::VxSprite(double X, double Y, std::optional<VxGraphicAsset> simpleGraphic, std::shared_ptr<Parts> parts)
    : VxObject(X, Y, 0, 0, Parts::objectPoints(parts)),
      origin(Parts::point(parts, OWN_POINTS)),
      offset(Parts::point(parts, OWN_POINTS + 1)),
      scale(Parts::point(parts, OWN_POINTS + 2)) {
    scale->set(1, 1);
    // Until postConstruct binds the controller, `animation` holds its block without
    // pointing at it (a sprite has no controller before then), and idleAnimation_
    // remembers where it is.
    idleAnimation_ = parts.get();
    animation = std::shared_ptr<VxAnimationController>(std::move(parts), nullptr);
    if (simpleGraphic) extra().simpleGraphic = std::move(simpleGraphic);
}

// After destroy the graphic is null, so its use is not given back twice.
VxSprite::~VxSprite() {
    if (graphic) graphic->dropUse();
}

// Made on first need. Readers test extra_ instead of calling this, so a sprite without such fields
// costs no allocation.
VxSprite::Extra& VxSprite::extra() {
    if (!extra_) extra_ = std::make_unique<Extra>();
    return *extra_;
}

void VxSprite::postConstruct() {
    registerSpriteClass();
    std::weak_ptr<IVxAnimatedSprite> self = std::static_pointer_cast<VxSprite>(shared_from_this());
    // A null pointer with a live count is the state the constructor left: the block is held but
    // not yet bound.
    if (!animation && animation.use_count() > 0) {
        // The downcast holds only in this branch, where idleAnimation_ still points at the Parts
        // block.
        auto* parts = const_cast<Parts*>(static_cast<const Parts*>(idleAnimation_));
        parts->bind(std::move(self));
        animation = std::shared_ptr<VxAnimationController>(std::move(animation), parts);
    } else {
        // A subclass replaced `animation` before this phase: a controller of its own.
        animation = std::make_shared<VxAnimationController>(std::move(self));
    }
    idleAnimation_ = animation.get();
    set_useFramePixels(VxG::renderBlit);
    if (extra_ && extra_->simpleGraphic) {
        // Moved out and cleared before loading, so the extra block can be dropped again if nothing
        // else in it is used.
        auto asset = std::move(*extra_->simpleGraphic);
        extra_->simpleGraphic.reset();
        loadGraphic(asset);
        if (extra_ && extra_->unused()) extra_.reset();
    }
}

VxSprite& VxSprite::loadGraphic(const VxGraphicAsset& asset, bool animated, int width, int height, bool unique,
                                const std::optional<std::string>& key) {
    auto graph = BitmapCache::instance().add(asset, unique, key);
    if (!graph) return *this;
    // Animated sheets default to square tiles as high as the sheet: 64 x 16 gives 16 x 16. The cap
    // covers tall sheets, so 16 x 64 also gives 16 x 16.
    if (width == 0) {
        width = animated ? graph->height : graph->width;
        width = std::min(width, graph->width);
    }
    if (!animated) {
        set_frames(graph->get_imageFrame());
        return *this;
    }
    if (height == 0) height = std::min(width, graph->height);
    set_frames(VxTileFrames::fromGraphic(graph, VxPoint::get(width, height)));
    return *this;
}

VxSprite& VxSprite::makeGraphic(int width, int height, uint32_t Color, bool unique,
                                const std::optional<std::string>& key) {
    if (auto graph = BitmapCache::instance().create(width, height, Color, unique, key))
        set_frames(graph->get_imageFrame());
    return *this;
}

VxSprite& VxSprite::loadRotatedGraphic(const VxGraphicAsset& asset, int rotations, int Frame, bool antiAliasing,
                                       bool autoBuffer, const std::optional<std::string>& key) {
    auto& cache = BitmapCache::instance();
    auto brushGraphic = cache.add(asset, false, key);
    if (!brushGraphic || !brushGraphic->bitmap() || rotations <= 0) return *this;
    BitmapPtr brush = brushGraphic->bitmap();
    std::string k = brushGraphic->key.value_or("");
    if (Frame >= 0) {
        int size = brush->height();
        int count = size > 0 ? brush->width() / size : 0;
        // A strip without a whole square frame has nothing to pick.
        if (count <= 0) return *this;
        // Wraps the index: a 64 x 16 strip has 4 frames, so 5 picks frame 1, copied from x = 16.
        if (Frame >= count) Frame %= count;
        k += ":" + std::to_string(Frame);
        auto square = platform::BitmapData::create(size, size, true, 0);
        platform::Rectangle area{static_cast<double>(Frame * size), 0, static_cast<double>(size),
                                 static_cast<double>(size)};
        square->copyPixels(*brush, area, {0, 0});
        brush = square;
    }
    k += ":" + std::to_string(rotations) + ":" + (autoBuffer ? "true" : "false");
    auto rotated = cache.get(k);
    if (!rotated) {
        auto sheet = VxBitmapDataUtil::generateRotations(brush, rotations, antiAliasing, autoBuffer);
        if (!sheet) return *this;
        rotated = VxGraphic::fromBitmapData(sheet, false, k);
    }
    if (!rotated) return *this;
    int side = std::max(brush->width(), brush->height());
    // Leaves room for the corners of turned frames: a 16 pixel brush gets 24 pixel tiles.
    if (autoBuffer) side = static_cast<int>(side * 1.5);
    set_frames(VxTileFrames::fromGraphic(rotated, VxPoint::get(side, side)));
    if (autoBuffer) {
        // The hitbox keeps the brush's size, centred in the larger tile: 16 in 24 gives an offset
        // of 4.
        set_width(brush->width());
        set_height(brush->height());
        centerOffsets(false);
    }
    // Has to follow set_frames, which puts the angle back to 0. With 16 rotations the step is 22.5
    // degrees.
    bakedRotationAngle = 360.0 / rotations;
    if (animation) animation->createPrerotated();
    return *this;
}

VxSprite& VxSprite::loadRotatedFrame(const std::shared_ptr<VxFrame>& Frame, int rotations, bool antiAliasing,
                                     bool autoBuffer) {
    if (!Frame || !Frame->parent()) return *this;
    std::string k = Frame->parent()->key.value_or("") + ":" + Frame->name.value_or(Frame->frameDebugText());
    auto graph = BitmapCache::instance().get(k);
    if (!graph) graph = VxGraphic::fromBitmapData(Frame->paint(), false, k);
    if (!graph) return *this;
    // The -1 skips the picking from a strip, since the graphic already is the one frame.
    return loadRotatedGraphic(graph, rotations, -1, antiAliasing, autoBuffer);
}

VxSprite& VxSprite::loadGraphicFromSprite(const VxSprite& source) {
    set_frames(source.frames);
    // set_frames cleared the angle, so it is copied afterwards. A baked sprite also needs the
    // source's hitbox, which can differ from the frame size.
    bakedRotationAngle = source.bakedRotationAngle;
    if (bakedRotationAngle > 0) {
        set_width(source.get_width());
        set_height(source.get_height());
        centerOffsets(false);
    }
    set_antialiasing(source.antialiasing);
    if (animation && source.animation) animation->copyFrom(source.animation);
    graphicLoaded();
    // Comes after copyFrom because it picks the frame again by the controller's index.
    set_clipRect(source.clipRect);
    return *this;
}

VxSprite::Ptr VxSprite::clone() const {
    auto copy = create<VxSprite>();
    copy->loadGraphicFromSprite(*this);
    return copy;
}

// Swaps the frames while keeping the animations. set_frames destroys the animations of the current
// controller, so a temporary one takes that call; then the kept one returns, shows its old frame
// index in the new collection and resumes what was playing.
VxSprite& VxSprite::setFrames(const std::shared_ptr<VxFramesCollection>& Frames, bool saveAnimations) {
    if (!saveAnimations || !animation) {
        set_frames(Frames);
        return *this;
    }
    // The controller (and its animations) steps aside while the frames change.
    auto kept = animation;
    int index = kept->get_frameIndex();
    auto playing = kept->get_curAnim();
    VxAnimationController::Name name = kept->get_name();
    bool reversed = playing && playing->reversed;
    int curFrame = playing ? playing->get_curFrame() : 0;
    // Dropping it as current stops it; its state is put back before it plays again, so it goes on
    // from where it was instead of starting its frame anew.
    const bool finished = playing && playing->finished, paused = playing && playing->paused;
    if (playing) kept->play(std::nullopt);
    auto self = std::static_pointer_cast<VxSprite>(shared_from_this());
    animation = std::make_shared<VxAnimationController>(std::weak_ptr<IVxAnimatedSprite>(self));
    idleAnimation_ = animation.get();
    set_frames(Frames);
    animation->destroy();
    animation = kept;
    // Only the animation table is kept: a baked rotation goes with the old frames.
    animation->clearPrerotated();
    animation->set_frameIndex(0);
    set_frame(Frames ? Frames->getByIndex(index) : nullptr);
    if (playing && name) {
        playing->finished = finished;
        playing->paused = paused;
        animation->play(name, false, reversed, curFrame);
    }
    return *this;
}

void VxSprite::setGraphicSize(int width, int height) {
    if (width <= 0 && height <= 0) return;
    double sx = static_cast<double>(width) / frameWidth, sy = static_cast<double>(height) / frameHeight;
    scale->set(sx, sy);
    // A size left at 0 follows the other one's scale: a 20 x 10 frame and (40, 0) give scale 2 by
    // 2, so 40 x 20.
    if (width <= 0)
        scale->set_x(sy);
    else if (height <= 0)
        scale->set_y(sx);
}

// Gives the hitbox the scaled size and sets offset so that it lies over an image scaled around its
// centre. A frame 10 wide at scale 2 gives width 20 and offset -5. A mirrored (negative) scale
// counts by its absolute value.
void VxSprite::updateHitbox() {
    set_width(std::abs(scale->x()) * frameWidth);
    set_height(std::abs(scale->y()) * frameHeight);
    offset->set(-0.5 * (get_width() - frameWidth), -0.5 * (get_height() - frameHeight));
    centerOrigin();
}

// Centres the frame over the hitbox: 30 over 20 gives an offset of 5. The image is placed at
// position minus offset, so adjustPosition adds the offset to the position to make up for it.
void VxSprite::centerOffsets(bool adjustPosition) {
    offset->set((frameWidth - get_width()) * 0.5, (frameHeight - get_height()) * 0.5);
    if (adjustPosition) {
        set_x(x + offset->x());
        set_y(y + offset->y());
    }
}

void VxSprite::centerOrigin() { origin->set(frameWidth * 0.5, frameHeight * 0.5); }

VxPoint::Ptr VxSprite::getGraphicMidpoint(VxPoint::Ptr point) const {
    if (!point) point = VxPoint::get();
    point->set(x + frameWidth * 0.5, y + frameHeight * 0.5);
    return point;
}

// The order matters: the frame size is read first, then the hitbox and the origin are derived from
// it. In blit mode the pixels are rebuilt at once.
void VxSprite::resetHelpers() {
    resetFrameSize();
    resetSizeFromFrame();
    centerOrigin();
    if (VxG::renderBlit) {
        dirty = true;
        updateFramePixels();
    }
}

void VxSprite::takeFrameSize(const VxFrame& source) {
    // A frame without a source size leaves the previous size in place.
    if (!source.sourceSize) return;
    frameWidth = platform::toInt32(source.sourceSize->x());
    frameHeight = platform::toInt32(source.sourceSize->y());
}

void VxSprite::takeHalfSize() {
    _halfWidth = 0.5 * frameWidth;
    _halfHeight = 0.5 * frameHeight;
}

void VxSprite::resetFrameSize() {
    if (frame) takeFrameSize(*frame);
    takeHalfSize();
    resetSize();
}

void VxSprite::resetSize() {
    rectWidth_ = frameWidth;
    rectHeight_ = frameHeight;
}

platform::Rectangle VxSprite::frameRect() const {
    return {0, 0, static_cast<double>(rectWidth_), static_cast<double>(rectHeight_)};
}

void VxSprite::resetSizeFromFrame() {
    set_width(frameWidth);
    set_height(frameHeight);
}

void VxSprite::resetFrame() { set_frame(frame); }

std::shared_ptr<VxGraphic> VxSprite::set_graphic(std::shared_ptr<VxGraphic> value) {
    // The new graphic's use is counted before the old one's is given back. Setting the same
    // graphic changes neither count, so the sprite holds one use however often its frames are set.
    if (value && value != graphic) value->set_useCount(value->get_useCount() + 1);
    if (graphic && graphic != value) graphic->set_useCount(graphic->get_useCount() - 1);
    graphic = std::move(value);
    return graphic;
}

std::shared_ptr<VxFramesCollection> VxSprite::set_frames(std::shared_ptr<VxFramesCollection> value) {
    if (animation) animation->destroyAnimations();
    if (value) {
        set_graphic(value->parent());
        frames = value;
        set_frame(value->frames.empty() ? nullptr : value->frames.front());
        numFrames = value->get_numFrames();
        // Works from the frame just set, so it has to follow set_frame; it also replaces a custom
        // hitbox.
        resetHelpers();
        bakedRotationAngle = 0;
        if (animation) animation->set_frameIndex(0);
        graphicLoaded();
    } else {
        frames = nullptr;
        frame = nullptr;
        set_graphic(nullptr);
    }
    return value;
}

// Sets the current frame and prepares the one to draw. A null value falls back to the first frame
// of the collection, and with no frames the result is null.
std::shared_ptr<VxFrame> VxSprite::set_frame(std::shared_ptr<VxFrame> value) {
    frame = value;
    if (value) {
        takeFrameSize(*value);
        takeHalfSize();
        resetSize();
    } else if (frames && numFrames >= 1 && !frames->frames.empty()) {
        frame = frames->frames.front();
    } else {
        return nullptr;
    }
    dirty = true;
    if (VxG::renderTile) dropFrameGraphic();
    // An unclipped frame is drawn as it is, shared with every sprite showing it.
    if (clipRect) {
        _frame = frame->clipTo(*clipRect, ownedDrawnFrame());
        // Lets destroy tell the sprite's own clipped frame from one shared with other sprites,
        // which it must not destroy.
        ownsDrawnFrame_ = true;
    } else {
        _frame = frame;
        ownsDrawnFrame_ = false;
    }
    return frame;
}

void VxSprite::dropFrameGraphic() {
    if (!extra_ || !extra_->frameGraphic) return;
    extra_->frameGraphic->destroy();
    extra_->frameGraphic = nullptr;
}

// Rounds the caller's rectangle in place: 2.5 becomes 3 and -2.5 becomes -2. The frame is then set
// again at the controller's index so that the clip takes effect; null removes the clip.
VxRect::Ptr VxSprite::set_clipRect(VxRect::Ptr rect) {
    if (rect)
        rect->set(roundHalfUp(rect->x), roundHalfUp(rect->y), roundHalfUp(rect->width), roundHalfUp(rect->height));
    clipRect = rect;
    if (frames && animation) set_frame(frames->getByIndex(animation->get_frameIndex()));
    return rect;
}

double VxSprite::set_alpha(double value) {
    if (value == alpha) return alpha;
    alpha = std::clamp(value, 0.0, 1.0);
    updateColorTransform();
    return alpha;
}

uint32_t VxSprite::set_color(uint32_t value) {
    if (value == color) return color;
    color = value;
    updateColorTransform();
    return color;
}

// Turns colour and alpha into multipliers: 0xFF8000 gives 1, about 0.5 and 0. White at full alpha
// needs no transform, and the multipliers go back to 1. The offsets are not touched here.
void VxSprite::updateColorTransform() {
    useColorTransform = alpha != 1 || color != 0x00FFFFFF;
    if (useColorTransform) {
        colorTransform.redMultiplier = ((color >> 16) & 0xFF) / 255.0;
        colorTransform.greenMultiplier = ((color >> 8) & 0xFF) / 255.0;
        colorTransform.blueMultiplier = (color & 0xFF) / 255.0;
        colorTransform.alphaMultiplier = alpha;
    } else {
        colorTransform.redMultiplier = colorTransform.greenMultiplier = colorTransform.blueMultiplier = 1;
        colorTransform.alphaMultiplier = 1;
    }
    dirty = true;
}

void VxSprite::setColorTransform(double rm, double gm, double bm, double am, int ro, int go, int bo, int ao) {
    auto byte = [](double m) { return static_cast<uint32_t>(VxColor::floatToChannel(m)); };
    // The setters run first because they can rewrite the multipliers, from a colour held in bytes;
    // the exact values given are written over them afterwards.
    set_color(byte(rm) << 16 | byte(gm) << 8 | byte(bm));
    set_alpha(am);
    colorTransform.redMultiplier = rm;
    colorTransform.greenMultiplier = gm;
    colorTransform.blueMultiplier = bm;
    colorTransform.alphaMultiplier = am;
    colorTransform.redOffset = ro;
    colorTransform.greenOffset = go;
    colorTransform.blueOffset = bo;
    colorTransform.alphaOffset = ao;
    useColorTransform = alpha != 1 || color != 0xFFFFFF || ro != 0 || go != 0 || bo != 0;
    dirty = true;
}

int32_t VxSprite::set_facing(int32_t direction) {
    // A direction without a registered flip leaves the flips as they are.
    if (extra_)
        if (auto it = extra_->facingFlip.find(direction); it != extra_->facingFlip.end()) {
            set_flipX(it->second.x);
            set_flipY(it->second.y);
        }
    return facing = direction;
}

void VxSprite::setFacingFlip(int32_t direction, bool fx, bool fy) { extra().facingFlip[direction] = {fx, fy}; }

bool VxSprite::set_flipX(bool value) {
    // An earlier pending change is kept; plain assignment would lose it when the flip stays the
    // same.
    dirty = dirty || value != flipX;
    return flipX = value;
}

bool VxSprite::set_flipY(bool value) {
    dirty = dirty || value != flipY;
    return flipY = value;
}

double VxSprite::set_angle(double value) {
    if (value == angle) return VxObject::set_angle(value);
    VxObject::set_angle(value);
    if (extra_) extra_->angleChanged = true;
    if (animation) animation->update(0);
    return value;
}

void VxSprite::update(double elapsed) {
    if (destroyed_) return;
    VxObject::update(elapsed);
    updateAnimation(elapsed);
}

void VxSprite::updateAnimation(double elapsed) {
    if (auto* controller = busyAnimation()) controller->update(elapsed);
}

bool VxSprite::isOnScreen(const std::shared_ptr<VxCamera>& on) {
    const VxCamera* camera = on ? on.get() : VxG::camera.get();
    if (!camera || destroyed_) return false;
    double minX = x - offset->x() - camera->scroll.x * scrollFactor->x();
    double minY = y - offset->y() - camera->scroll.y * scrollFactor->y();
    // A baked rotation is already in the frame's pixels, so the frame's rectangle can be tested as
    // it is.
    if ((angle == 0 || bakedRotationAngle > 0) && scale->x() == 1 && scale->y() == 1)
        return camera->containsPoint(minX, minY, frameWidth, frameHeight);
    // The farthest the frame reaches from the pivot on one axis: pivot 0 in size 20 gives 20, a
    // centred pivot gives the half, 10.
    auto radiusOf = [](double half, double pivot, double size) {
        return pivot != half ? std::max(std::abs(size - pivot), std::abs(pivot)) : half;
    };
    double rx = radiusOf(_halfWidth, origin->x(), frameWidth) * std::abs(scale->x());
    double ry = radiusOf(_halfHeight, origin->y(), frameHeight) * std::abs(scale->y());
    // Spans a square around the origin that holds the frame at any angle. For a centred 20 x 10
    // frame the larger half is 10, so the radius is about 14.14, above the true half diagonal of
    // 11.18: the square may be too large, but not too small.
    double radius = std::max(rx, ry) * SQUARE_ROOT_OF_TWO;
    return camera->containsPoint(minX + origin->x() - radius, minY + origin->y() - radius, radius * 2, radius * 2);
}

bool VxSprite::pixelsOverlapPoint(VxPoint& point, int mask, std::shared_ptr<VxCamera> camera) {
    if (!camera) camera = VxG::camera;
    // The coordinates are read before putWeak, which may hand the point back to its pool.
    double px = point.x(), py = point.y();
    point.putWeak();
    if (!camera || destroyed_) return false;
    double sx = 0, sy = 0;
    screenPosition(camera, sx, sy);
    sx -= offset->x();
    sy -= offset->y();
    const double fx = px - camera->scroll.x - sx, fy = py - camera->scroll.y - sy;
    if (fx < 0 || fx > frameWidth || fy < 0 || fy > frameHeight) return false;
    auto pixels = updateFramePixels();
    int ix = platform::toInt32(fx), iy = platform::toInt32(fy);
    // The far edges pass the bounds test but lie outside the frame: they read as 0.
    bool inside = pixels && ix < frameWidth && iy < frameHeight;
    uint32_t pixel = inside ? pixels->getPixel32(ix, iy) : 0;
    // The pixel's alpha is weighted by the sprite's: 200 at alpha 0.5 counts as 100, which passes
    // a mask of 100 but not 101.
    return ((pixel >> 24) & 0xFF) * alpha >= mask;
}

std::optional<std::vector<VxPoint::Ptr>> VxSprite::replaceColor(uint32_t Color, uint32_t newColor,
                                                                bool fetchPositions) {
    if (!graphic || !graphic->bitmap()) return std::nullopt;
    auto result = VxBitmapDataUtil::replaceColor(graphic->bitmap(), Color, newColor, fetchPositions);
    if (result) dirty = true;
    return result;
}

void VxSprite::destroy() {
    if (destroyed_) return;
    // Set before the teardown, so a destroy call coming back from it returns at once.
    destroyed_ = true;
    VxObject::destroy();
    if (animation) animation->destroy();
    animation = nullptr;
    releasePoint(offset);
    releasePoint(origin);
    releasePoint(scale);
    if (framePixels) framePixels->dispose();
    framePixels = nullptr;
    set_blend(std::nullopt);
    // The animation is already null here, so this just drops the frames and gives the graphic's
    // use back.
    set_frames(nullptr);
    if (_frame && ownsDrawnFrame_) _frame->destroy();
    _frame = nullptr;
    dropFrameGraphic();
    shader = nullptr;
}

}  // namespace vx
