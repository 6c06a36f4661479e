/*
 * Keeps the members of a sprite group in step with the group. A setter first compares the new
 * value with the stored one, sends the change through transformChildren, and only then stores it,
 * because differences and ratios need the old value. The point properties do the same through
 * callbacks that fire when a point changes. preAdd and preRemove convert a sprite between
 * group-relative and absolute coordinates as it joins or leaves.
 */
#include "engine/spritegroup/VxSpriteGroupBase.h"

#include <algorithm>

#include "engine/math/VxCallbackPoint.h"
#include "engine/sprite/VxSpriteProperties.h"
#include "platform/runtime/Properties.h"

namespace vx {

namespace {

// Swaps a pooled point for one that reports its changes.
void makeCallbackPoint(VxPoint::Ptr& point, VxCallbackPoint::Callback callback) {
    if (point) point->put();
    point = std::make_shared<VxCallbackPoint>(std::move(callback));
}

}  // namespace

// The replacement points do not take over the values of the pooled ones, so scale and scrollFactor
// are set to 1 here. Their callbacks may run at this stage: _members is still null, so they walk
// zero slots.
VxSpriteGroupBase::VxSpriteGroupBase(double x, double y) : VxSprite(x, y) {
    vxType = VxType::SPRITEGROUP;
    makeCallbackPoint(offset, [this](VxPoint& p) { offsetCallback(p); });
    makeCallbackPoint(origin, [this](VxPoint& p) { originCallback(p); });
    makeCallbackPoint(scale, [this](VxPoint& p) { scaleCallback(p); });
    makeCallbackPoint(scrollFactor, [this](VxPoint& p) { scrollFactorCallback(p); });
    scale->set(1, 1);
    scrollFactor->set(1, 1);
}

void VxSpriteGroupBase::postConstruct() {
    // VxSprite is registered first because the next line names it as the parent class.
    registerSpriteClass();
    platform::Properties::registerClass("VxTypedSpriteGroup", "VxSprite");
}

void VxSpriteGroupBase::multiTransformChildren(const std::vector<MemberFn>& functions,
                                               const std::vector<double>& values) {
    if (!_members || values.size() < functions.size()) return;
    for (int32_t i = 0; i < memberSlots(); ++i) {
        auto s = memberAt(i);
        if (!s || !s->exists) continue;
        for (std::size_t f = 0; f < functions.size(); ++f) functions[f](*s, values[f]);
    }
}

void VxSpriteGroupBase::alphaTransform(VxSprite& s, double factor) {
    // Multiplying cannot lift a member out of 0, so a member at 0 gets 1 / factor when the factor
    // is not 0: a factor of 2 sets it to 0.5.
    if (s.alpha != 0 || factor == 0) s.set_alpha(s.alpha * factor);
    else s.set_alpha(1 / factor);
}

void VxSpriteGroupBase::clipRectTransform(VxSprite& s, const VxRect::Ptr& rect) const {
    if (!rect) {
        s.set_clipRect(nullptr);
        return;
    }
    // The rectangle is relative to the group and must become relative to the member. With the
    // group at x 100, the member at x 130 and rect->x 40, the member gets 40 - 130 + 100 = 10.
    s.set_clipRect(VxRect::get(rect->x - s.x + x, rect->y - s.y + y, rect->width, rect->height));
}

double VxSpriteGroupBase::set_x(double value) {
    // Members move by the difference: from x 10 to 25 each one shifts by 15. While the group does
    // not exist, only the stored value changes.
    if (!_skipTransformChildren && exists && x != value) transformChildren(xTransform, value - x);
    return x = value;
}

double VxSpriteGroupBase::set_y(double value) {
    if (!_skipTransformChildren && exists && y != value) transformChildren(yTransform, value - y);
    return y = value;
}

double VxSpriteGroupBase::set_angle(double value) {
    // Only the members' own angles change by the difference; their positions are not touched here.
    if (exists && angle != value) transformChildren(angleTransform, value - angle);
    return angle = value;
}

double VxSpriteGroupBase::set_alpha(double value) {
    value = std::clamp(value, 0.0, 1.0);
    if (exists && alpha != value) {
        // The ratio keeps members' relative opacity: a group going from 0.5 to 0.25 takes a member
        // from 0.8 to 0.4. From 0 there is no ratio to divide by, so members take the new value
        // directly, as they do with directAlpha.
        if (directAlpha || alpha == 0) transformChildren(directAlphaTransform, value);
        else transformChildren(alphaTransform, value / alpha);
    }
    return alpha = value;
}

int32_t VxSpriteGroupBase::set_facing(int32_t value) {
    if (exists && facing != value) transformChildren(facingTransform, value);
    return facing = value;
}

bool VxSpriteGroupBase::set_flipX(bool value) {
    if (exists && flipX != value) transformChildren(flipXTransform, value);
    return flipX = value;
}

bool VxSpriteGroupBase::set_flipY(bool value) {
    if (exists && flipY != value) transformChildren(flipYTransform, value);
    return flipY = value;
}

bool VxSpriteGroupBase::set_moves(bool value) {
    if (exists && moves != value) transformChildren(movesTransform, value);
    return moves = value;
}

bool VxSpriteGroupBase::set_immovable(bool value) {
    if (exists && immovable != value) transformChildren(immovableTransform, value);
    return immovable = value;
}

VxSprite::Blend VxSpriteGroupBase::set_blend(Blend value) {
    if (exists && blend != value) transformChildren(blendTransform, value);
    return blend = value;
}

uint32_t VxSpriteGroupBase::set_color(uint32_t value) {
    if (exists && color != value) transformChildren(gColorTransform, value);
    return color = value;
}

bool VxSpriteGroupBase::set_solid(bool value) {
    if (exists && get_solid() != value) transformChildren(solidTransform, value);
    return VxSprite::set_solid(value);
}

bool VxSpriteGroupBase::set_pixelPerfectRender(bool value) {
    if (exists && pixelPerfectRender != value) transformChildren(pixelPerfectTransform, value);
    return VxSprite::set_pixelPerfectRender(value);
}

bool VxSpriteGroupBase::set_visible(bool value) {
    if (exists && visible != value) transformChildren(visibleTransform, value);
    return VxSprite::set_visible(value);
}

bool VxSpriteGroupBase::set_active(bool value) {
    if (exists && active != value) transformChildren(activeTransform, value);
    return VxSprite::set_active(value);
}

bool VxSpriteGroupBase::set_alive(bool value) {
    if (alive != value) transformChildren(aliveTransform, value);
    return VxSprite::set_alive(value);
}

bool VxSpriteGroupBase::set_exists(bool value) {
    // There is no check of exists as in the other setters: on a switch from false to true the
    // field is still false here, and such a check would leave the members switched off.
    if (exists != value) transformChildren(existsTransform, value);
    return VxSprite::set_exists(value);
}

std::shared_ptr<VxCamera> VxSpriteGroupBase::set_camera(std::shared_ptr<VxCamera> camera) {
    // Members are served before the move on the next line, which empties the pointer.
    if (get_camera() != camera) transformChildren(cameraTransform, camera);
    return VxSprite::set_camera(std::move(camera));
}

VxCameraList VxSpriteGroupBase::set_cameras(VxCameraList cameras) {
    if (get_cameras() != cameras) transformChildren(camerasTransform, cameras);
    return VxSprite::set_cameras(std::move(cameras));
}

VxRect::Ptr VxSpriteGroupBase::set_clipRect(VxRect::Ptr rect) {
    // No comparison with the old rectangle, so setting the same object again after editing it
    // reaches the members. They hold converted copies and do not see such edits by themselves.
    if (exists) transformChildren([this](VxSprite& s, const VxRect::Ptr& r) { clipRectTransform(s, r); }, rect);
    return VxSprite::set_clipRect(std::move(rect));
}

void VxSpriteGroupBase::setPosition(double X, double Y) {
    const double dx = X - x, dy = Y - y;
    multiTransformChildren({xTransform, yTransform}, {dx, dy});
    // The members have already moved in one pass above. The flag makes set_x and set_y store the
    // values only; without it the members would shift twice.
    _skipTransformChildren = true;
    set_x(X);
    set_y(Y);
    _skipTransformChildren = false;
}

void VxSpriteGroupBase::preAdd(VxSprite& sprite) {
    sprite.set_x(sprite.x + x);
    sprite.set_y(sprite.y + y);
    sprite.set_alpha(sprite.alpha * alpha);
    sprite.scrollFactor->set(scrollFactor->x(), scrollFactor->y());
    sprite.set_cameras(_cameras);
    // The clip rectangle comes last because its conversion reads the sprite's x and y, which must
    // already be absolute.
    if (clipRect) clipRectTransform(sprite, clipRect);
}

void VxSpriteGroupBase::preRemove(VxSprite& sprite) {
    // A member at x 120 in a group at x 100 leaves with x 20. Alpha, scroll factor and clip
    // rectangle stay as the group left them.
    sprite.set_x(sprite.x - x);
    sprite.set_y(sprite.y - y);
    sprite.set_cameras(nullptr);
}

}  // namespace vx
