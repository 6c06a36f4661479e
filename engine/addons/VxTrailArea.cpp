/*
 * Paints a group of sprites into one bitmap that fades a little before each repaint, and shows
 * that bitmap as the sprite's own picture. draw counts calls and runs redraw when the delay is
 * reached; redraw fades the area, has paint add each existing member, then hands the bitmap to the
 * base sprite. The size setters replace the area whenever the size changes, which also drops the
 * smears painted so far.
 */
#include "engine/addons/VxTrailArea.h"

#include <cmath>

#include "engine/core/VxG.h"
#include "engine/util/VxDestroyUtil.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/runtime/IntMath.h"

namespace vx {

VxTrailArea::VxTrailArea(double x, double y, int width, int height, double alphaMultiplier, int delay,
                         bool simpleRender, bool antialiasing, std::optional<platform::BlendMode> blendMode)
    : VxSprite(x, y),
      delay(delay),
      simpleRender(simpleRender),
      blendMode(blendMode),
      group(std::make_shared<VxTypedGroup<VxSprite>>()),
      alphaMultiplier(alphaMultiplier),
      _initialWidth(width),
      _initialHeight(height) {
    set_antialiasing(antialiasing);
}

void VxTrailArea::postConstruct() {
    VxSprite::postConstruct();
    // As the object's construction sets its size: 0 by 0, the game's size.
    set_width(0);
    set_height(0);
    setSize(_initialWidth, _initialHeight);
    set_pixels(_areaPixels);
}

void VxTrailArea::newArea(double width, double height) {
    _areaPixels = platform::BitmapData::create(platform::toInt32(width), platform::toInt32(height), true, 0);
}

// Sets both sides together, so a change of both makes one new area where set_width and set_height
// would make two. The unchanged case returns early to keep the painted trail.
void VxTrailArea::setSize(double width, double height) {
    if (width <= 0) width = VxG::width;
    if (height <= 0) height = VxG::height;
    if (width == _width && height == _height) return;
    _width = width;
    _height = height;
    newArea(width, height);
}

double VxTrailArea::set_width(double value) {
    if (value <= 0) value = VxG::width;
    if (value != _width) newArea(value, _height);
    return _width = value;
}

double VxTrailArea::set_height(double value) {
    if (value <= 0) value = VxG::height;
    if (value != _height) newArea(_width, value);
    return _height = value;
}

VxSprite::Ptr VxTrailArea::add(const VxSprite::Ptr& sprite) { return group ? group->add(sprite) : sprite; }

void VxTrailArea::resetTrail() {
    if (_areaPixels) _areaPixels->fillRect(_areaPixels->rect(), 0);
}

// With a delay of 2 every second call repaints; the calls between show the last picture again.
void VxTrailArea::draw() {
    if (++_counter >= delay) {
        _counter = 0;
        redraw();
    }
    VxSprite::draw();
}

void VxTrailArea::redraw() {
    if (!_areaPixels) return;
    platform::ColorTransform fade{redMultiplier, greenMultiplier, blueMultiplier, alphaMultiplier,
                                  redOffset,     greenOffset,     blueOffset,     alphaOffset};
    // Fading comes before painting, so the newest images stay at full strength. With an alpha
    // multiplier of 0.8 and no offset, an old image drops to 0.8, 0.64, then 0.512 of its alpha.
    _areaPixels->colorTransform(_areaPixels->rect(), fade);
    if (group)
        for (const auto& member : *group->members)
            if (member && member->exists) paint(*member);
    // Also passes on a new area made by a size change since the last redraw.
    set_pixels(_areaPixels);
}

void VxTrailArea::paint(VxSprite& member) {
    // Brings framePixels up to date before they are read.
    member.drawFrame(true);
    const auto source = member.framePixels;
    if (!source) return;
    // The member's place inside the area: a member at x 130 with offset 5, in an area at x 100,
    // lands at 25.
    const double fx = member.x - x - member.offset->x(), fy = member.y - y - member.offset->y();
    // The quick path copies the frame as it is, without the member's scale, angle or colour
    // transform and without blendMode.
    if (simpleRender) {
        _areaPixels->copyPixels(*source, platform::Rectangle(0, 0, member.frameWidth, member.frameHeight),
                                platform::Point(fx, fy), nullptr, nullptr, true);
        return;
    }
    platform::Matrix matrix;
    const bool scaled = member.scale->x() != 1 || member.scale->y() != 1;
    const bool rotated = member.angle != 0 && member.bakedRotationAngle <= 0;
    if (scaled || rotated) {
        // Scale and rotation pivot on the member's origin, so it is moved to 0,0 first and moved
        // back afterwards. Baked rotation is already in the frame and is not applied twice.
        matrix.translate(-member.origin->x(), -member.origin->y());
        if (scaled) matrix.scale(member.scale->x(), member.scale->y());
        if (rotated) matrix.rotate(member.angle * M_PI / 180);
        matrix.translate(member.origin->x(), member.origin->y());
    }
    matrix.translate(fx, fy);
    _areaPixels->draw(*source, &matrix, &member.colorTransform, blendMode.value_or(platform::BlendMode::NORMAL),
                      nullptr, antialiasing);
}

void VxTrailArea::destroy() {
    group = VxDestroyUtil::destroy(group);
    blendMode.reset();
    // An area the sprite does not hold, as after a size change without a redraw, is freed here;
    // one it does hold is left to the base class. The check needs get_pixels, so it runs before
    // the base destroy.
    if (_areaPixels && get_pixels() != _areaPixels) _areaPixels->dispose();
    _areaPixels = nullptr;
    VxSprite::destroy();
}

}  // namespace vx
