/*
 * Keeps a number inside a range and turns it into the filled part of a bar image. Control meets in
 * set_value: setRange, set_percent and the reading of the parent's property in update all end
 * there, and it recomputes the filled rectangle. In blit mode both images are copied into the
 * sprite's own pixels; in tile mode the filled frame is clipped to the rectangle and draw lays it
 * over the sprite for each camera. The constructor only stores settings, while postConstruct makes
 * the images and then sets the range, which brings the first complete redraw.
 */
#include "engine/ui/bars/VxBar.h"

#include <cmath>
#include <stdexcept>

#include "engine/camera/VxCamera.h"
#include "engine/core/VxG.h"
#include "engine/graphics/frames/VxFrame.h"
#include "engine/graphics/frames/VxImageFrame.h"
#include "engine/ui/bars/VxBarProperties.h"
#include "engine/util/LabelValuePair.h"
#include "engine/util/VxStringUtil.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/runtime/IntMath.h"
#include "platform/runtime/Properties.h"

namespace vx {

namespace {

// Directions not listed here count as vertical, so their fill is measured along barHeight.
bool horizontal(VxBarFillDirection d) {
    switch (d) {
        case VxBarFillDirection::LEFT_TO_RIGHT:
        case VxBarFillDirection::RIGHT_TO_LEFT:
        case VxBarFillDirection::HORIZONTAL_INSIDE_OUT:
        case VxBarFillDirection::HORIZONTAL_OUTSIDE_IN:
            return true;
        default:
            return false;
    }
}

double truncated(double v) { return platform::toInt32(v); }

}  // namespace

VxBar::VxBar(double x, double y, std::optional<VxBarFillDirection> direction, int width, int height,
             std::shared_ptr<platform::Object> parentRef, std::string variable, double min, double max, bool showBorder)
    : VxSprite(x, y), barWidth(width), barHeight(height), showBorder_(showBorder) {
    registerBarClass();
    if (!VxG::renderBlit) _filledVxRect = VxRect::get(0, 0, 0, 0);
    if (parentRef) {
        parent = parentRef;
        parentVariable = std::move(variable);
    }
    // Has to happen before postConstruct, because setRange there picks width or height by
    // _fillHorizontal.
    set_fillDirection(direction.value_or(VxBarFillDirection::LEFT_TO_RIGHT));
    // The bounds are only stored here. They are checked in postConstruct, where setRange throws if
    // min is not below max.
    this->min = min;
    this->max = max;
}

void VxBar::postConstruct() {
    VxSprite::postConstruct();
    // The canvas comes before the images, since in blit mode creating an image copies it into
    // get_pixels() straight away.
    if (VxG::renderBlit) makeGraphic(barWidth, barHeight, 0x00000000, true);
    createColoredEmptyBar(0xFF005100, showBorder_, 0xFFFFFFFF);
    createColoredFilledBar(0xFF00F400, showBorder_, 0xFFFFFFFF);
    // Comes last because it derives range, pct and pxPerPercent, and its set_value call then fits
    // the fill to the value with both images in place.
    setRange(min, max);
}

// The fields must be updated before set_value, which clamps against them. With 0 to 50 on a
// horizontal bar 100 wide, range is 50, pct 0.5 and pxPerPercent 1; an earlier value of 80 becomes
// 50, which also fires filledCallback. A NaN value restarts at min.
void VxBar::setRange(double newMin, double newMax) {
    if (newMin >= newMax) throw std::runtime_error("VxBar: max cannot be less than or equal to min");
    range = newMax - newMin;
    min = newMin;
    pct = range / _maxPercent;
    max = newMax;
    pxPerPercent = double(_fillHorizontal ? barWidth : barHeight) / _maxPercent;
    set_value(std::isnan(value) ? min : std::max(min, std::min(value, max)));
}

// The callbacks fire on each call that leaves the value at an end, even if it was there already.
// They run before kill() and before the redraw. NaN is stored as it is and matches neither end.
double VxBar::set_value(double v) {
    value = std::isnan(v) ? v : std::max(min, std::min(v, max));
    if (value == min && emptyCallback) emptyCallback();
    if (value == max && filledCallback) filledCallback();
    if (value == min && killOnEmpty) kill();
    updateEmptyBar();
    updateFilledBar();
    return v;
}

// Rounds down, so 2 in a range of 0 to 3 gives 66. The first test matters because value is a
// public field that can be set without clamping.
double VxBar::get_percent() const {
    if (value > max) return _maxPercent;
    return std::floor((value - min) / range * _maxPercent);
}

// A percentage outside 0 to 100 is ignored, not clamped. In a range of 10 to 50 pct is 0.4, so 25
// sets the value to 10 + 25 * 0.4 = 20.
double VxBar::set_percent(double p) {
    if (p >= 0 && p <= _maxPercent) set_value(min + p * pct);
    return p;
}

// Zero or a negative count falls back to 100, which also keeps the division in updateFilledBar
// valid. The return value is n as given, not the count stored.
int VxBar::set_numDivisions(int n) {
    numDivisions = n > 0 ? n : 100;
    updateFilledBar();
    return n;
}

// Redraws nothing; the direction shows at the next updateFilledBar. That lets the constructor call
// it before there is an image.
VxBarFillDirection VxBar::set_fillDirection(VxBarFillDirection direction) {
    fillDirection = direction;
    _fillHorizontal = horizontal(direction);
    return direction;
}

// An empty callback leaves the earlier one in place, but the kill flag is overwritten each time,
// so leaving it out switches killing off.
void VxBar::setCallbacks(Callback onEmpty, Callback onFilled, bool kill) {
    if (onEmpty) emptyCallback = std::move(onEmpty);
    if (onFilled) filledCallback = std::move(onFilled);
    killOnEmpty = kill;
}

void VxBar::setParent(std::shared_ptr<platform::Object> parentRef, const std::string& variable, bool track, int offsetX,
                      int offsetY) {
    parent = parentRef;
    parentVariable = variable;
    if (track) trackParent(offsetX, offsetY);
    updateValueFromParent();
}

// Only dynamic records answer a by-name test for "scrollFactor"; a parent here is always
// an engine object, so the bar keeps its own scroll factor.
void VxBar::trackParent(int offsetX, int offsetY) {
    fixedPosition = false;
    positionOffset = VxPoint::get(offsetX, offsetY);  // the old offset is dropped, not pooled
}

// The flag alone ends the following; positionOffset stays stored but update no longer uses it.
void VxBar::stopTrackingParent(int posX, int posY) {
    fixedPosition = true;
    set_x(posX);
    set_y(posY);
}

// Without a live parent the value becomes 0, clamped to the range: a bar from 10 to 50 shows 10.
// update does not come here once the parent is gone, so the last value then stays.
void VxBar::updateValueFromParent() {
    auto owner = parent.lock();
    set_value(owner ? platform::getProperty(*owner, parentVariable).asFloat() : 0);
}

void VxBar::updateBar() {
    updateEmptyBar();
    updateFilledBar();
}

// Repaints the full bar area and thereby wipes the earlier fill. set_value and updateBar call it
// before updateFilledBar for that reason; in the other order the empty image would cover the fill.
void VxBar::updateEmptyBar() {
    if (!VxG::renderBlit || !_emptyBar) return;
    if (auto pixels = get_pixels()) pixels->copyPixels(*_emptyBar, _emptyBarRect, _zeroOffset);
    dirty = true;
}

void VxBar::updateFilledBar() {
    _filledBarRect.width = barWidth;
    _filledBarRect.height = barHeight;
    const double fraction = (value - min) / range;
    const double rawPercent = _maxPercent * fraction;
    const double length = _fillHorizontal ? barWidth : barHeight;
    // The fill grows in whole divisions. With a length of 100 and 10 divisions a step is 10
    // pixels, so a fraction of 0.37 gives 3 steps and 30 pixels. Adding 0.5 before the floor
    // rounds fractional steps: with 8 divisions, 3 steps of 12.5 make 37.5, which becomes 38.
    const double step = length / numDivisions;
    const double steps = truncated(length * fraction / step);
    const double filled = std::floor(steps * step + 0.5);
    if (_fillHorizontal)
        _filledBarRect.width = filled;
    else
        _filledBarRect.height = filled;

    // At the minimum nothing is copied or clipped. In blit mode the empty image just painted stays
    // visible; in tile mode _frontFrame keeps its old clip, but draw skips it at zero percent.
    if (rawPercent > 0) {
        auto& rect = _filledBarRect;
        auto& point = _filledBarPoint;
        switch (fillDirection) {
            case VxBarFillDirection::LEFT_TO_RIGHT:
            case VxBarFillDirection::TOP_TO_BOTTOM:
                break;
            case VxBarFillDirection::RIGHT_TO_LEFT:
                // Source and target move together, so the image is uncovered in place instead of
                // sliding. With 30 of 100 pixels filled both start at 70.
                rect.x = point.x = barWidth - rect.width;
                break;
            case VxBarFillDirection::BOTTOM_TO_TOP:
                rect.y = point.y = barHeight - rect.height;
                break;
            case VxBarFillDirection::HORIZONTAL_INSIDE_OUT:
                // Centres the strip: 30 of 100 pixels start at 50 - 15 = 35.
                rect.x = point.x = truncated(barWidth * 0.5 - rect.width * 0.5);
                break;
            case VxBarFillDirection::HORIZONTAL_OUTSIDE_IN:
                // The strip is what remains after the filled length, so it narrows as the value
                // rises: 30 of 100 leaves 70 pixels, placed at 15.
                rect.width = truncated(length - filled);
                point.x = truncated((barWidth - rect.width) * 0.5);
                break;
            case VxBarFillDirection::VERTICAL_INSIDE_OUT:
                rect.y = point.y = truncated(barHeight * 0.5 - rect.height * 0.5);
                break;
            case VxBarFillDirection::VERTICAL_OUTSIDE_IN:
                rect.height = truncated(length - filled);
                point.y = truncated((barHeight - rect.height) * 0.5);
                break;
        }
        if (VxG::renderBlit) {
            if (auto pixels = get_pixels(); pixels && _filledBar)
                pixels->copyPixels(*_filledBar, _filledBarRect, _filledBarPoint, nullptr, nullptr, true);
        } else if (frontFrames && _filledVxRect) {
            auto whole = [](double v) { return std::floor(v + 0.5); };
            _filledVxRect->set(whole(rect.x), whole(rect.y), whole(rect.width), whole(rect.height));
            auto first = frontFrames->get_frame();
            // Clips from the whole first frame, not from the last clip, so the bar can grow again.
            // Below one percent the old clip stays, which is not seen because get_percent then
            // rounds down to 0 and draw returns.
            if (truncated(rawPercent) >= 1 && first) _frontFrame = first->clipTo(*_filledVxRect, _frontFrame);
        }
    }
    if (VxG::renderBlit) dirty = true;
}

// Reads the parent's property on each update and redraws only on a difference. A property outside
// the range cannot equal the clamped value, so set_value and the end callback then run on every
// update.
void VxBar::update(double elapsed) {
    if (auto owner = parent.lock()) {
        auto read = platform::getProperty(*owner, parentVariable);
        if (read.isNull() || read.asFloat() != value) updateValueFromParent();
        if (!fixedPosition && positionOffset) {
            double px, py;
            // Engine objects give their position directly; other parents are asked for x and y by
            // name.
            if (auto* object = dynamic_cast<VxObject*>(owner.get())) {
                px = object->x;
                py = object->y;
            } else {
                px = platform::getProperty(*owner, "x").asFloat();
                py = platform::getProperty(*owner, "y").asFloat();
            }
            set_x(px + positionOffset->x());
            set_y(py + positionOffset->y());
        }
    }
    VxSprite::update(elapsed);
}

void VxBar::draw() {
    if (destroyed_) return;
    // The base draws the empty image as the sprite itself, so it must come before the front frame.
    VxSprite::draw();
    if (!VxG::renderTile || alpha == 0 || get_percent() <= 0 || !_frontFrame || _frontFrame->type == VxFrame::EMPTY)
        return;
    auto cameras = get_cameras();
    if (!cameras) return;
    for (const auto& camera : *cameras)
        if (camera && camera->visible && camera->exists && isOnScreen(camera)) drawFrontFrame(camera);
}

// Scaling and rotation turn around the origin: the matrix first moves the origin to zero and the
// screen point adds it back at the end. At scale 1 and angle 0 the two shifts cancel out. Rounding
// is left until the point is complete, so that the final position falls on whole pixels.
void VxBar::drawFrontFrame(const std::shared_ptr<VxCamera>& camera) {
    getScreenPosition(_screenPoint, camera)->subtract(offset->x(), offset->y());
    _frontFrame->prepareMatrix(_matrix, 0, flipX, flipY);
    _matrix.translate(-origin->x(), -origin->y());
    _matrix.scale(scale->x(), scale->y());
    if (angle != 0) {
        double radians = angle * M_PI / 180;
        _matrix.rotateWithTrig(std::cos(radians), std::sin(radians));
    }
    _screenPoint->add(origin->x(), origin->y());
    if (isPixelPerfectRender(camera)) _screenPoint->floor();
    _matrix.translate(_screenPoint->x(), _screenPoint->y());
    camera->drawPixels(_frontFrame, nullptr, _matrix, &colorTransform, blend, antialiasing, shader);
}

void VxBar::destroy() {
    if (destroyed_) return;
    // Set first, so a second call returns at once; draw tests it too.
    destroyed_ = true;
    if (positionOffset) positionOffset->put();
    positionOffset = nullptr;
    if (_filledVxRect) _filledVxRect->put();
    _filledVxRect = nullptr;
    _frontFrame = nullptr;
    // These bitmaps belong to this bar alone, being freshly made or cloned, so disposing them
    // leaves cached graphics intact.
    if (_emptyBar) _emptyBar->dispose();
    if (_filledBar) _filledBar->dispose();
    _emptyBar = _filledBar = nullptr;
    if (_screenPoint) _screenPoint->put();
    _screenPoint = nullptr;
    parent.reset();
    emptyCallback = nullptr;
    filledCallback = nullptr;
    VxSprite::destroy();
}

// In tile mode the bitmap is handed back unused, because the look comes from frames.
VxSprite::BitmapPtr VxBar::set_pixels(BitmapPtr bitmap) {
    if (VxG::renderTile) return bitmap;
    return VxSprite::set_pixels(bitmap);
}

std::string VxBar::toString() const {
    return VxStringUtil::getDebugString({LabelValuePair::weak("min", min), LabelValuePair::weak("max", max),
                                         LabelValuePair::weak("range", range), LabelValuePair::weak("%", pct),
                                         LabelValuePair::weak("px/%", pxPerPercent),
                                         LabelValuePair::weak("value", value)});
}

}  // namespace vx
