/*
 * Moves a view over the game world and places the display objects that show it. flashSprite holds
 * _scrollRect, which clips, and that holds canvas, which carries the zoom. Each update first moves
 * the scroll towards the followed object, then clamps it to the bounds, then advances flash, fade
 * and shake. The size and scale setters recompute the derived offsets and sprite positions, all of
 * which depend on initialZoom and the window scale, and then report through cameraResized.
 */
#include "engine/camera/VxCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/IVxAnimatedSprite.h"
#include "engine/camera/CameraFrontEnd.h"
#include "engine/camera/VxObject.h"
#include "engine/camera/VxObjectProperties.h"
#include "engine/core/VxG.h"
#include "engine/core/VxResetSteps.h"

namespace vx {

double VxCamera::defaultZoom = 1;

namespace {
// Static settings outlive a game, so a reset restores the zoom and drops the default camera list;
// the CameraFrontEnd constructor and its reset() install a list again.
const bool resetStep = VxResetSteps::add(VxResetStep::CameraDefaults, [] {
    VxCamera::defaultZoom = 1;
    VxCamera::set_defaultCameras(nullptr);
});
}  // namespace

namespace {

// Window pixels per game pixel (1 before any scale mode exists).
double windowScaleX() { return VxG::scaleMode ? VxG::scaleMode->scale->x() : 1; }
double windowScaleY() { return VxG::scaleMode ? VxG::scaleMode->scale->y() : 1; }
// The followLerp that covers the whole distance in one update: 1 at 60 updates a second, 0.5 at
// 120, 2 at 30.
double maxLerp() { return VxG::updateFramerate > 0 ? 60.0 / VxG::updateFramerate : 1; }

// Clearing the pointer keeps a point from being given back twice.
void putPoint(VxPoint::Ptr& p) {
    if (p) p->put();
    p = nullptr;
}

}  // namespace

// The arguments are only stored here and applied by build(). Inside a constructor weak_from_this()
// yields nothing, so the setters could not send cameraResized.
VxCamera::VxCamera(Key, int X, int Y, int Width, int Height, double Zoom)
    : targetOffset(VxPoint::get()),
      followLerp(maxLerp()),
      followLead(VxPoint::get()),
      _flashOffset(VxPoint::get()),
      _scrollTarget(VxPoint::get()),
      _point(VxPoint::get()),
      _bounds(VxRect::get()),
      buildArgs_{X, Y, Width, Height, Zoom} {
    registerObjectProperties();
}

void VxCamera::build() {
    const auto [X, Y, Width, Height, Zoom] = buildArgs_;
    set_x(X);
    set_y(Y);
    set_width(Width <= 0 ? VxG::width : Width);
    set_height(Height <= 0 ? VxG::height : Height);
    flashSprite->addChild(_scrollRect);
    _scrollRect->setScrollRect(platform::Rectangle{});
    pixelPerfectRender = VxG::renderBlit;
    canvas = std::make_shared<platform::Sprite>();
    _scrollRect->addChild(canvas);
    set_color(0xFFFFFFFF);
    double z = Zoom == 0 ? defaultZoom : Zoom;
    // initialZoom has to be set before setScale(), which measures offsets against it. With both
    // equal, the view offsets start at 0.
    initialZoom = z;
    zoom = z;
    setScale(z, z);
    updateScrollRect();
    // set_width() and set_height() computed this offset before initialZoom had its final value,
    // and setScale() does not refresh it.
    updateFlashOffset();
    updateFlashSpritePosition();
    updateInternalSpritePositions();
    bgColor = VxG::cameras ? VxG::cameras->get_bgColor() : 0xFF000000;
}

VxCamera::~VxCamera() { clearDrawStack(); }

void VxCamera::update(double elapsed) {
    if (!target.expired()) updateFollow();
    // Clamping comes after following, so the target cannot pull the view past the bounds.
    updateScroll();
    updateFlash(elapsed);
    updateFade(elapsed);
    flashSprite->setFilters(filtersEnabled ? _filters : platform::FilterList{});
    // Puts the sprite back at its resting place before the shake moves it; otherwise the random
    // shifts of successive updates would add up.
    updateFlashSpritePosition();
    updateShake(elapsed);
}

void VxCamera::updateFollow() {
    auto followed = target.lock();
    if (!followed) return;
    // Without a deadzone the view centres on the target at once; followLerp and followLead play no
    // part.
    if (!deadzone) {
        _point->set(followed->x + followed->get_width() * 0.5 + targetOffset->x(),
                    followed->y + followed->get_height() * 0.5 + targetOffset->y());
        focusOn(*_point);
        return;
    }
    double tx = followed->x + targetOffset->x();
    double ty = followed->y + targetOffset->y();
    if (style == VxCameraFollowStyle::SCREEN_BY_SCREEN) {
        // Moves by at most one screen per axis and update: with width 640 and scroll 0, a target
        // at x 650 raises the scroll target to 640.
        if (tx >= scroll.x + width)
            _scrollTarget->add(width, 0);
        else if (tx < scroll.x)
            _scrollTarget->add(-width, 0);
        if (ty >= scroll.y + height)
            _scrollTarget->add(0, height);
        else if (ty < scroll.y)
            _scrollTarget->add(0, -height);
    } else {
        // The two limits keep the target inside the deadzone. With deadzone x 100 and width 200, a
        // target 20 wide at x 400 gives 400 + 20 - 100 - 200 = 120, which puts its right edge on
        // the deadzone's right edge at 300. For a target wider than the deadzone the right edge
        // wins, being tested last.
        double e = tx - deadzone->x;
        if (_scrollTarget->x() > e) _scrollTarget->set_x(e);
        e = tx + followed->get_width() - deadzone->x - deadzone->width;
        if (_scrollTarget->x() < e) _scrollTarget->set_x(e);
        e = ty - deadzone->y;
        if (_scrollTarget->y() > e) _scrollTarget->set_y(e);
        e = ty + followed->get_height() - deadzone->y - deadzone->height;
        if (_scrollTarget->y() < e) _scrollTarget->set_y(e);
    }
    // Only sprites (the animated kind) carry a look-ahead.
    if (dynamic_cast<IVxAnimatedSprite*>(followed.get())) {
        // Starting from the present position makes the first look-ahead 0.
        if (!_lastTargetPosition) _lastTargetPosition = VxPoint::get(followed->x, followed->y);
        // A target that moved 4 pixels since the last update, with a lead of 5, pushes the scroll
        // target 20 pixels further.
        _scrollTarget->add((followed->x - _lastTargetPosition->x()) * followLead->x(),
                           (followed->y - _lastTargetPosition->y()) * followLead->y());
        _lastTargetPosition->set(followed->x, followed->y);
    }
    double f = VxG::updateFramerate;
    if (followLerp >= maxLerp()) {
        scroll.x = _scrollTarget->x();
        scroll.y = _scrollTarget->y();
    } else {
        // Covers a share of the remaining distance: a followLerp of 0.25 at 120 updates a second
        // gives 0.25 x 120 / 60, half of it per update.
        scroll.x += (_scrollTarget->x() - scroll.x) * followLerp * f / 60;
        scroll.y += (_scrollTarget->y() - scroll.y) * followLerp * f / 60;
    }
}

void VxCamera::updateFlash(double elapsed) {
    // Alpha falls from 1 to 0 over the duration. Once it is at or below 0 this guard ends the
    // work, so the callback runs once per flash.
    if (_fxFlashAlpha <= 0) return;
    _fxFlashAlpha -= elapsed / _fxFlashDuration;
    if (_fxFlashAlpha <= 0 && _fxFlashComplete) _fxFlashComplete();
}

void VxCamera::updateFade(double elapsed) {
    if (_fxFadeCompleted) return;
    double step = elapsed / _fxFadeDuration;
    // A fade in takes the overlay alpha down to 0, a fade out takes it up to 1. The end value is
    // set exactly before completion is reported.
    if (_fxFadeIn) {
        _fxFadeAlpha -= step;
        if (_fxFadeAlpha <= 0) {
            _fxFadeAlpha = 0;
            completeFade();
        }
    } else {
        _fxFadeAlpha += step;
        if (_fxFadeAlpha >= 1) {
            _fxFadeAlpha = 1;
            completeFade();
        }
    }
}

void VxCamera::completeFade() {
    // Stops updateFade() from getting here again and lets fade() accept a new fade without
    // `force`.
    _fxFadeCompleted = true;
    if (_fxFadeComplete) _fxFadeComplete();
}

void VxCamera::updateShake(double elapsed) {
    if (_fxShakeDuration <= 0) return;
    _fxShakeDuration -= elapsed;
    // The update in which the time runs out only reports completion and leaves the sprite at rest.
    if (_fxShakeDuration <= 0) {
        if (_fxShakeComplete) _fxShakeComplete();
        return;
    }
    applyShake();
}

void VxCamera::applyShake() {
    auto& random = *VxG::random;
    if (_fxShakeAxes != VxAxes::Y) {
        // Intensity is a fraction of the camera size: 0.05 at width 640 shifts by up to 32 game
        // pixels either way, which zoom and window scale then turn into window pixels.
        double range = _fxShakeIntensity * width;
        flashSprite->setX(flashSprite->x() + random.float_(-range, range) * zoom * windowScaleX());
    }
    if (_fxShakeAxes != VxAxes::X) {
        double range = _fxShakeIntensity * height;
        flashSprite->setY(flashSprite->y() + random.float_(-range, range) * zoom * windowScaleY());
    }
}

// Starts following with a fresh deadzone; a null target is allowed and counts as size 0. The
// deadzone is measured from the camera size at this moment, and a later resize leaves it as it is.
// Without `lerp` the view follows at full speed.
void VxCamera::follow(const std::shared_ptr<VxObject>& Target, VxCameraFollowStyle Style, std::optional<double> lerp) {
    style = Style;
    target = Target;
    set_followLerp(lerp.value_or(maxLerp()));
    // A position kept from the previous target would make the distance between the two look like
    // movement.
    if (_lastTargetPosition) putPoint(_lastTargetPosition);
    if (deadzone) deadzone->put();
    deadzone = nullptr;
    double w = width, h = height;
    switch (style) {
        case VxCameraFollowStyle::LOCKON: {
            double tw = Target ? Target->get_width() : 0, th = Target ? Target->get_height() : 0;
            // The deadzone is as large as the target, so only one scroll position fits. A 32 x 32
            // target in a 640 x 480 view gets x 304 and y 224 - 8 = 216, a little above the
            // middle.
            deadzone = VxRect::get((w - tw) / 2, (h - th) / 2 - th * 0.25, tw, th);
            break;
        }
        case VxCameraFollowStyle::PLATFORMER: {
            // In a 640 x 480 view this is 80 x 160 at x 280 and y 160 - 40 = 120.
            double dw = w / 8, dh = h / 3;
            deadzone = VxRect::get((w - dw) / 2, (h - dh) / 2 - dh * 0.25, dw, dh);
            break;
        }
        case VxCameraFollowStyle::TOPDOWN:
        case VxCameraFollowStyle::TOPDOWN_TIGHT: {
            // A centred square: 160 a side for a 640 x 480 view, or 80 for the tight style.
            double s = std::max(w, h) / (style == VxCameraFollowStyle::TOPDOWN ? 4 : 8);
            deadzone = VxRect::get((w - s) / 2, (h - s) / 2, s, s);
            break;
        }
        case VxCameraFollowStyle::SCREEN_BY_SCREEN:
            deadzone = VxRect::get(0, 0, w, h);
            break;
        case VxCameraFollowStyle::NO_DEAD_ZONE:
            break;
    }
}

void VxCamera::focusOn(VxPoint& point) {
    scroll.x = point.x() - width * 0.5;
    scroll.y = point.y() - height * 0.5;
    // Comes last because the coordinates are read from the point first; callers should not rely on
    // a weak point afterwards.
    point.putWeak();
}

void VxCamera::snapToTarget() {
    updateFollow();
    scroll.x = _scrollTarget->x();
    scroll.y = _scrollTarget->y();
}

void VxCamera::flash(uint32_t Color, double Duration, Callback onComplete, bool force) {
    if (!force && _fxFlashAlpha > 0) return;
    _fxFlashColor = Color;
    // updateFlash() divides by the duration, so 0 or less becomes a tiny positive value and the
    // flash ends at the next update of normal length.
    _fxFlashDuration = Duration <= 0 ? 0.000001 : Duration;
    _fxFlashComplete = std::move(onComplete);
    _fxFlashAlpha = 1;
}

void VxCamera::fade(uint32_t Color, double Duration, bool fadeIn, Callback onComplete, bool force) {
    // A running fade is replaced only with `force`.
    if (!_fxFadeCompleted && !force) return;
    _fxFadeColor = Color;
    _fxFadeDuration = Duration <= 0 ? 0.000001 : Duration;
    _fxFadeIn = fadeIn;
    _fxFadeComplete = std::move(onComplete);
    _fxFadeAlpha = fadeIn ? 0.999999 : 0.000001;
    _fxFadeCompleted = false;
}

void VxCamera::shake(double intensity, double duration, Callback onComplete, bool force, std::optional<VxAxes> axes) {
    if (!force && _fxShakeDuration > 0) return;
    _fxShakeComplete = std::move(onComplete);
    _fxShakeAxes = axes.value_or(VxAxes::XY);
    _fxShakeIntensity = intensity;
    // Nothing divides by this value, so it is stored as given. With 0 or less updateShake()
    // returns at once and the callback is not called.
    _fxShakeDuration = duration;
}

void VxCamera::stopFX() {
    _fxFlashAlpha = 0;
    _fxFadeAlpha = 0;
    _fxShakeDuration = 0;
    // A shake may have left the sprite off its place.
    updateFlashSpritePosition();
}

void VxCamera::setScrollBounds(std::optional<double> minX, std::optional<double> maxX, std::optional<double> minY,
                               std::optional<double> maxY) {
    minScrollX = minX;
    maxScrollX = maxX;
    minScrollY = minY;
    maxScrollY = maxY;
    // Applies the new limits at once instead of at the next update. An empty limit leaves that
    // side open.
    updateScroll();
}

void VxCamera::setScrollBoundsRect(double X, double Y, double Width, double Height, bool updateWorld) {
    if (updateWorld && VxG::worldBounds) VxG::worldBounds->set(X, Y, Width, Height);
    setScrollBounds(X, X + Width, Y, Y + Height);
}

void VxCamera::updateScroll() {
    // A zoom of 0 would put the scroll bounds at infinity: the margin is 0 then.
    double z = VxG::initialZoom != 0 ? zoom / VxG::initialZoom : zoom;
    // The margin is the part of the camera size hidden on each side by zooming in. At zoom 2
    // against an initial zoom of 1 it is 1/4, or 160 of 640 pixels, so a minimum of 0 lets the
    // scroll go down to -160, where the visible part begins at 0.
    double m = z != 0 ? (z - 1) / (2 * z) : 0;
    if (minScrollX) scroll.x = std::max(scroll.x, *minScrollX - width * m);
    // Applied after the minimum, so the maximum wins when the bounds are narrower than the view.
    if (maxScrollX) scroll.x = std::min(scroll.x, *maxScrollX + width * m - width);
    if (minScrollY) scroll.y = std::max(scroll.y, *minScrollY - height * m);
    if (maxScrollY) scroll.y = std::min(scroll.y, *maxScrollY + height * m - height);
}

void VxCamera::setSize(int Width, int Height) {
    set_width(Width);
    set_height(Height);
}

void VxCamera::setPosition(double X, double Y) {
    set_x(X);
    set_y(Y);
}

// Leaves `zoom` as it was; set_zoom() changes both. The total scales are set before
// updateInternalSpritePositions(), which copies them to the canvas.
void VxCamera::setScale(double sx, double sy) {
    scaleX = sx;
    scaleY = sy;
    totalScaleX = sx * windowScaleX();
    totalScaleY = sy * windowScaleY();
    calcOffsetX();
    calcOffsetY();
    updateScrollRect();
    updateInternalSpritePositions();
    // The signal needs a shared_ptr to this camera, so nothing is sent when no shared_ptr owns it.
    if (auto self = std::static_pointer_cast<VxCamera>(weak_from_this().lock()); self && VxG::cameras)
        VxG::cameras->cameraResized.dispatch(self);
}

double VxCamera::set_zoom(double value) {
    zoom = value == 0 ? defaultZoom : value;
    setScale(zoom, zoom);
    return zoom;
}

int VxCamera::set_width(int value) {
    // Sizes of 0 or less are ignored, yet the argument is still returned.
    if (value > 0 && value != width) {
        width = value;
        calcOffsetX();
        afterResize();
    }
    return value;
}

int VxCamera::set_height(int value) {
    if (value > 0 && value != height) {
        height = value;
        calcOffsetY();
        afterResize();
    }
    return value;
}

void VxCamera::afterResize() {
    updateFlashOffset();
    updateScrollRect();
    updateInternalSpritePositions();
    if (auto self = std::static_pointer_cast<VxCamera>(weak_from_this().lock()); self && VxG::cameras)
        VxG::cameras->cameraResized.dispatch(self);
}

double VxCamera::set_x(double value) {
    x = value;
    updateFlashSpritePosition();
    return value;
}

double VxCamera::set_y(double value) {
    y = value;
    updateFlashSpritePosition();
    return value;
}

double VxCamera::set_alpha(double value) {
    alpha = std::clamp(value, 0.0, 1.0);
    if (canvas) canvas->setAlpha(alpha);
    // Returns the argument, not the stored value: 1.5 comes back as 1.5 while alpha is 1.
    return value;
}

double VxCamera::set_angle(double value) {
    angle = value;
    if (flashSprite) flashSprite->setRotation(value);
    return value;
}

uint32_t VxCamera::set_color(uint32_t value) {
    color = value;
    if (canvas) {
        // Starting from the present transform keeps its alpha multiplier and offsets. The top byte
        // of the colour is not used: 0xFF8000FF gives red 128 / 255, green 0 and blue 1.
        platform::ColorTransform ct = canvas->colorTransform();
        ct.redMultiplier = ((value >> 16) & 0xFF) / 255.0;
        ct.greenMultiplier = ((value >> 8) & 0xFF) / 255.0;
        ct.blueMultiplier = (value & 0xFF) / 255.0;
        canvas->setColorTransform(ct);
    }
    return value;
}

bool VxCamera::set_antialiasing(bool value) { return antialiasing = value; }

double VxCamera::set_followLerp(double value) { return followLerp = std::clamp(value, 0.0, maxLerp()); }

bool VxCamera::set_visible(bool value) {
    if (flashSprite) flashSprite->setVisible(value);
    return VxBasic::set_visible(value);
}

// Takes over the scroll bounds, the target and, while that target is alive, the deadzone; style
// and followLerp stay as they are.
VxCamera& VxCamera::copyFrom(const VxCamera& camera) {
    setScrollBounds(camera.minScrollX, camera.maxScrollX, camera.minScrollY, camera.maxScrollY);
    target = camera.target;
    if (!target.expired()) {
        if (!camera.deadzone) {
            if (deadzone) deadzone->put();
            deadzone = nullptr;
        } else {
            if (!deadzone) deadzone = VxRect::get();
            // Copies the numbers into this camera's own rectangle, since each camera gives its
            // deadzone back with put().
            deadzone->set(camera.deadzone->x, camera.deadzone->y, camera.deadzone->width, camera.deadzone->height);
        }
    }
    return *this;
}

void VxCamera::onResize() {
    updateFlashOffset();
    // The scale is unchanged, but this recomputes whatever depends on the window scale.
    setScale(scaleX, scaleY);
}

// Builds on the object's present scale and position, so a second call would apply the camera
// twice. The last term is the same shift that updateInternalSpritePositions() gives the canvas.
platform::DisplayObject& VxCamera::transformObject(platform::DisplayObject& object) const {
    object.setScaleX(object.scaleX() * totalScaleX);
    object.setScaleY(object.scaleY() * totalScaleY);
    object.setX(object.x() - scroll.x * totalScaleX - 0.5 * width * (scaleX - initialZoom) * windowScaleX());
    object.setY(object.y() - scroll.y * totalScaleY - 0.5 * height * (scaleY - initialZoom) * windowScaleY());
    return object;
}

void VxCamera::calcOffsetX() {
    // A scale of 0 gives no offset rather than a NaN view that would hide every object.
    viewOffsetX = scaleX != 0 ? 0.5 * width * (scaleX - initialZoom) / scaleX : 0;
    // With width 640, scale 2 and initialZoom 1 the offset is 160: the visible part runs from 160
    // to 480 and is 320 wide.
    viewOffsetWidth = width - viewOffsetX;
    viewWidth = width - 2 * viewOffsetX;
}

void VxCamera::calcOffsetY() {
    viewOffsetY = scaleY != 0 ? 0.5 * height * (scaleY - initialZoom) / scaleY : 0;
    viewOffsetHeight = height - viewOffsetY;
    viewHeight = height - 2 * viewOffsetY;
}

void VxCamera::updateFlashOffset() {
    _flashOffset->set(width * 0.5 * windowScaleX() * initialZoom, height * 0.5 * windowScaleY() * initialZoom);
}

void VxCamera::updateFlashSpritePosition() {
    if (!flashSprite || !_flashOffset) return;
    flashSprite->setX(x * windowScaleX() + _flashOffset->x());
    flashSprite->setY(y * windowScaleY() + _flashOffset->y());
}

void VxCamera::updateScrollRect() {
    if (!_scrollRect) return;
    double w = width * initialZoom * windowScaleX(), h = height * initialZoom * windowScaleY();
    _scrollRect->setScrollRect(platform::Rectangle{0, 0, w, h});
    // Centres the clipped area on the origin of flashSprite, so set_angle() turns the view about
    // its middle. _flashOffset adds the same half size back, which leaves the left edge at x.
    _scrollRect->setX(-0.5 * w);
    _scrollRect->setY(-0.5 * h);
}

void VxCamera::updateInternalSpritePositions() {
    // build() sets the size before it makes the canvas, so this can run without one.
    if (!canvas) return;
    // Keeps the middle in place while zooming: at width 640 and scale 2 against 1 the canvas moves
    // left by 320, and its middle lands on 320 x 2 - 320 = 320 again.
    canvas->setX(-0.5 * width * (scaleX - initialZoom) * windowScaleX());
    canvas->setY(-0.5 * height * (scaleY - initialZoom) * windowScaleY());
    canvas->setScaleX(totalScaleX);
    canvas->setScaleY(totalScaleY);
}

void VxCamera::destroy() {
    // A second call does nothing, so rectangles and points are not given back twice.
    if (destroyed_) return;
    destroyed_ = true;
    if (_scrollRect && _scrollRect->parent()) flashSprite->removeChild(_scrollRect.get());
    if (canvas) {
        _scrollRect->removeChild(canvas.get());
        // Removing index 0 moves the remaining children down, so the index stays 0.
        for (int n = canvas->numChildren(); n > 0; --n) canvas->removeChildAt(0);
        canvas = nullptr;
    }
    clearDrawStack();
    if (_bounds) _bounds->put();
    _bounds = nullptr;
    putPoint(targetOffset);
    if (deadzone) deadzone->put();
    deadzone = nullptr;
    putPoint(_lastTargetPosition);
    target.reset();
    // Dropping the callbacks releases whatever they captured.
    _fxFlashComplete = nullptr;
    _fxFadeComplete = nullptr;
    _fxShakeComplete = nullptr;
    VxBasic::destroy();
}

}  // namespace vx
