/*
 * Answers questions about a sprite group from its members and passes the life cycle on to them.
 * Size, hit tests and colour replacement walk the slots and skip null ones, while update, draw,
 * kill and revive go to the member group as a whole. Once destroy has cleared _members, the walks
 * find no slots and the forwarding calls skip the member group.
 */
#include <algorithm>
#include <limits>

#include "engine/spritegroup/VxSpriteGroupBase.h"

namespace vx {

double VxSpriteGroupBase::memberExtent(bool horizontal) const {
    // Members at x 10 with width 20 and x 50 with width 5 span 10 to 55, so the width is 45. The
    // any flag keeps the infinite start values out of the result.
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    bool any = false;
    for (int32_t i = 0; i < memberSlots(); ++i) {
        auto s = memberAt(i);
        if (!s) continue;
        any = true;
        const double pos = horizontal ? s->x : s->y;
        lo = std::min(lo, pos);
        hi = std::max(hi, pos + (horizontal ? s->get_width() : s->get_height()));
    }
    // A member of negative size can make the far edge the smaller one.
    return any ? hi - lo : 0;
}

double VxSpriteGroupBase::get_width() const { return memberExtent(true); }
double VxSpriteGroupBase::get_height() const { return memberExtent(false); }

template <class Test>
bool VxSpriteGroupBase::anyShownMember(const Test& test) const {
    for (int32_t i = 0; i < memberSlots(); ++i) {
        auto s = memberAt(i);
        // Stops at the first hit, so later members are not tested.
        if (s && s->exists && s->visible && test(*s)) return true;
    }
    return false;
}

bool VxSpriteGroupBase::isOnScreen(const std::shared_ptr<VxCamera>& camera) {
    return anyShownMember([&](VxSprite& s) { return s.isOnScreen(camera); });
}

// Each member reads its own copy, so a weak point is put back once, here.
bool VxSpriteGroupBase::overlapsPoint(VxPoint& point, bool inScreenSpace, std::shared_ptr<VxCamera> camera) {
    // The coordinates are read before putWeak, because a point that went back to the pool may be
    // reused.
    const double px = point.x(), py = point.y();
    point.putWeak();
    return anyShownMember([&](VxSprite& s) {
        VxPoint copy(px, py);
        return s.overlapsPoint(copy, inScreenSpace, camera);
    });
}

bool VxSpriteGroupBase::pixelsOverlapPoint(VxPoint& point, int mask, std::shared_ptr<VxCamera> camera) {
    const double px = point.x(), py = point.y();
    point.putWeak();
    return anyShownMember([&](VxSprite& s) {
        VxPoint copy(px, py);
        return s.pixelsOverlapPoint(copy, mask, camera);
    });
}

std::optional<std::vector<VxPoint::Ptr>> VxSpriteGroupBase::replaceColor(uint32_t oldColor, uint32_t newColor,
                                                                         bool fetchPositions) {
    std::vector<VxPoint::Ptr> positions;
    for (int32_t i = 0; i < memberSlots(); ++i) {
        auto s = memberAt(i);
        if (!s) continue;
        auto found = s->replaceColor(oldColor, newColor, fetchPositions);
        if (fetchPositions && found) positions.insert(positions.end(), found->begin(), found->end());
    }
    // nullopt means positions were not asked for; when they were, the result is a list in slot
    // order, possibly empty.
    if (!fetchPositions) return std::nullopt;
    return positions;
}

void VxSpriteGroupBase::update(double elapsed) {
    // Members update before the group's own motion step, which runs only while moves is set.
    if (_members) _members->update(elapsed);
    if (moves) updateMotion(elapsed);
}

void VxSpriteGroupBase::draw() {
    if (_members) _members->draw();
}

void VxSpriteGroupBase::kill() {
    VxBasic::kill();
    if (_members) _members->kill();
}

void VxSpriteGroupBase::revive() {
    VxBasic::revive();
    if (_members) _members->revive();
}

void VxSpriteGroupBase::reset(double X, double Y) {
    revive();
    setPosition(X, Y);
    // Each member receives the same absolute X and Y as the group, not a difference.
    for (int32_t i = 0; i < memberSlots(); ++i)
        if (auto s = memberAt(i)) s->reset(X, Y);
}

void VxSpriteGroupBase::destroy() {
    for (auto* point : {&offset, &origin, &scale, &scrollFactor}) {
        if (*point) (*point)->destroy();
        *point = nullptr;
    }
    // Moving the pointer out first means that anything walking the members while they are being
    // destroyed finds an empty group.
    if (auto members = std::move(_members)) members->destroy();
    _members = nullptr;
    VxSprite::destroy();
}

}  // namespace vx
