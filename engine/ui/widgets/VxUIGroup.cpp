/*
 * Extends the sprite group with bounds that follow its members: while autoBounds is set, add and
 * remove both end in calcBounds, which resizes the group. The remaining methods work directly on
 * the member list and skip empty slots where they touch a member.
 */
#include "engine/ui/widgets/VxUIGroup.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/widgets/VxUIWidgetClasses.h"

namespace vx {

VxUIGroup::VxUIGroup(double X, double Y) : VxTypedSpriteGroup<VxSprite>(X, Y) {}

void VxUIGroup::postConstruct() {
    // Registration comes before the base class set-up, and so before a derived widget builds its
    // own members.
    registerWidgetClasses();
    VxTypedSpriteGroup<VxSprite>::postConstruct();
}

VxUIGroup::Member VxUIGroup::add(const Member& sprite) {
    auto added = VxTypedSpriteGroup<VxSprite>::add(sprite);
    if (autoBounds) calcBounds();
    return added;
}

VxUIGroup::Member VxUIGroup::remove(const Member& sprite, bool splice) {
    auto removed = VxTypedSpriteGroup<VxSprite>::remove(sprite, splice);
    if (autoBounds) calcBounds();
    return removed;
}

// Members that are not widgets count as points: a plain sprite at x 0 and 50 wide, beside a widget
// at x 10 and 20 wide, gives a width of 30. An empty group becomes 0 by 0 and leaves rect
// untouched.
void VxUIGroup::calcBounds(VxRect* rect) {
    auto members = get_members();
    if (!members || members->empty()) {
        set_height(0);
        set_width(0);
        return;
    }
    constexpr double inf = std::numeric_limits<double>::infinity();
    double left = inf, top = inf, right = -inf, bottom = -inf;
    for (const auto& member : *members) {
        if (!member) continue;
        const bool widget = dynamic_cast<const IVxUIWidget*>(member.get()) != nullptr;
        left = std::min(left, member->x);
        top = std::min(top, member->y);
        right = std::max(right, member->x + (widget ? member->get_width() : 0));
        bottom = std::max(bottom, member->y + (widget ? member->get_height() : 0));
    }
    set_width(right - left);
    set_height(bottom - top);
    if (rect) rect->set(left, top, get_width(), get_height());
}

// Compares addresses among direct members only; a sprite inside a nested group is not found, and
// null gives false.
bool VxUIGroup::hasThis(const VxSprite* thing) const {
    auto members = get_members();
    return thing && members &&
           std::any_of(members->begin(), members->end(), [thing](const Member& m) { return m.get() == thing; });
}

void VxUIGroup::setScrollFactor(double X, double Y) {
    if (auto members = get_members())
        for (const auto& member : *members)
            if (member) member->scrollFactor->set(X, Y);
}

// Rounds towards negative infinity, so 3.7 becomes 3 and -0.5 becomes -1.
void VxUIGroup::floorAll() {
    if (auto members = get_members())
        for (const auto& member : *members)
            if (member) {
                member->set_x(std::floor(member->x));
                member->set_y(std::floor(member->y));
            }
}

}  // namespace vx
