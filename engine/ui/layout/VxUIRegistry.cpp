// Finding, adding, replacing, showing and ordering the widgets of a layout.
#include <algorithm>

#include "engine/core/VxG.h"
#include "engine/game/VxState.h"
#include "engine/ui/interfaces/IVxUIState.h"
#include "engine/ui/layout/VxUI.h"

namespace vx {
namespace {

using Widget = VxUI::Widget;
using MemberList = VxTypedGroup<VxSprite>::List;

// Puts `replacement` into the slot of `old`; a null replacement with `splice` removes the slot.
bool replaceSlot(VxTypedGroup<VxSprite>& group, const Widget& old, const Widget& replacement, bool splice) {
    // A group without a member list cannot hold `old`. Returning false here, and again when `old`
    // is not found, tells replaceInGroup to keep looking elsewhere.
    if (!group.members) return false;
    MemberList& list = *group.members;
    auto it = std::find(list.begin(), list.end(), old);
    if (it == list.end()) return false;
    if (replacement)
        *it = replacement;
    else
        group.remove(old, splice);
    return true;
}

}  // namespace

// Looks in this layout's own index first and climbs to the parent only on a miss, so an id defined
// here hides the same id further up. Null means that no layout searched has it.
Widget VxUI::getAsset(const std::string& id, bool recursive) const {
    if (auto it = _asset_index.find(id); it != _asset_index.end()) return it->second;
    if (recursive)
        if (auto parent = superIndex()) return parent->getAsset(id, recursive);
    return nullptr;
}

bool VxUI::hasAsset(const std::string& id, bool recursive) const {
    if (_asset_index.count(id)) return true;
    auto parent = recursive ? superIndex() : nullptr;
    return parent && parent->hasAsset(id, recursive);
}

std::shared_ptr<VxUIGroup> VxUI::getGroup(const std::string& id, bool recursive) const {
    if (auto it = _group_index.find(id); it != _group_index.end()) return it->second;
    if (recursive)
        if (auto parent = superIndex()) return parent->getGroup(id, recursive);
    return nullptr;
}

// Builds a separate vector of shared pointers, so a caller may add or remove assets while walking
// the result.
std::vector<Widget> VxUI::getAllAssets() const {
    std::vector<Widget> all;
    for (const auto& [id, widget] : _asset_index) all.push_back(widget);
    return all;
}

std::vector<std::string> VxUI::getAssetKeys() const {
    std::vector<std::string> keys;
    for (const auto& [id, widget] : _asset_index) keys.push_back(id);
    return keys;
}

// An unknown tag, or one with no ids, gives nullopt. The vector itself can still come back empty:
// removeAsset leaves ids in the tag lists, and ids that getAsset cannot resolve are skipped.
std::optional<std::vector<Widget>> VxUI::getAssetsWithTag(const std::string& tag) const {
    auto it = _tag_index.find(tag);
    if (it == _tag_index.end() || it->second.empty()) return std::nullopt;
    std::vector<Widget> found;
    for (const auto& id : it->second)
        if (auto widget = getAsset(id)) found.push_back(widget);
    return found;
}

// A widget passed in takes precedence, and `id` is looked up only when `widget` is null. Null is
// also the answer for a widget that sits directly in the layout rather than in one of its groups,
// and _sendTo relies on that to fall back to the layout's own list.
std::shared_ptr<VxUIGroup> VxUI::getAssetGroup(const std::string& id, Widget widget) const {
    if (!widget && !id.empty()) widget = getAsset(id);
    if (!widget) return nullptr;
    for (const auto& [groupId, holder] : _group_index)
        if (holder && holder->hasThis(widget.get())) return holder;
    return nullptr;
}

bool VxUI::get_isRoot() const {
    auto owner = eventGetter();
    auto leaf = getLeafUIState();
    // The leaf state is cast to IEventGetter first, so that two pointers of the same type are
    // compared. A missing owner or leaf state counts as not root.
    return owner && leaf && std::static_pointer_cast<IEventGetter>(leaf) == owner;
}

// Refuses a null widget and an id already in this layout's index; the same id in a parent is no
// obstacle. When `groupId` names no group that can be found, the widget becomes a direct member of
// the layout. With `recursive` the group may belong to a parent, yet the id is still recorded
// here.
bool VxUI::addAsset(const Widget& widget, const std::string& id, const std::string& groupId, bool recursive) {
    if (!widget || _asset_index.count(id)) return false;
    if (auto group = getGroup(groupId, recursive))
        group->add(widget);
    else
        add(widget);
    _asset_index[id] = widget;
    return true;
}

// Passing null creates an empty group at 0, 0, which is why the group is returned: the caller has
// no other handle to it yet. The id also becomes the group's name.
std::shared_ptr<VxUIGroup> VxUI::addGroup(const std::string& id, std::shared_ptr<VxUIGroup> group) {
    if (!group) group = VxSprite::create<VxUIGroup>(0, 0);
    group->name = id;
    _group_index[id] = group;
    add(group);
    return group;
}

void VxUI::_addTags(const std::vector<std::string>& tags, const std::string& id) {
    for (const auto& tag : tags) {
        // The lookup creates an empty id list for a new tag. The search that follows keeps an id
        // from being listed twice under one tag.
        auto& ids = _tag_index[tag];
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
}

// Tries the registered groups first and stops at the first one that held the widget, then falls
// back to the layout's direct members. A widget found in neither place leaves everything
// unchanged, and no result reports that.
void VxUI::replaceInGroup(const Widget& oldWidget, const Widget& replacement, bool splice) {
    if (!oldWidget) return;
    for (const auto& [id, holder] : _group_index)
        if (holder && holder->group && replaceSlot(*holder->group, oldWidget, replacement, splice)) return;
    if (group) replaceSlot(*group, oldWidget, replacement, splice);
}

// Swaps the widget behind an id while keeping its place in the member list. The old widget is
// returned only when it is not destroyed, so null can mean an unknown id, a null replacement or a
// completed swap with `destroyOld`.
Widget VxUI::replaceAsset(const std::string& id, const Widget& replacement, bool centerX, bool centerY,
                          bool destroyOld) {
    auto it = _asset_index.find(id);
    if (it == _asset_index.end() || !replacement) return nullptr;
    Widget old = it->second;
    // Centring shifts by half the size difference: an old widget at x 100 and 80 wide, replaced by
    // one 50 wide, gives 100 + (80 - 50) * 0.5 = 115. Without centring the left edges match.
    replacement->set_x(centerX ? old->x + (old->get_width() - replacement->get_width()) * 0.5 : old->x);
    replacement->set_y(centerY ? old->y + (old->get_height() - replacement->get_height()) * 0.5 : old->y);
    replaceInGroup(old, replacement);
    it->second = replacement;
    if (!destroyOld) return old;
    // Destroyed last, once the member list and the index both point to the replacement.
    old->destroy();
    return nullptr;
}

Widget VxUI::removeAsset(const std::string& id, bool destroy) {
    auto it = _asset_index.find(id);
    if (it == _asset_index.end()) return nullptr;
    // This copy keeps the widget alive after the group and the index let go of it, so it can still
    // be returned or destroyed below.
    Widget widget = it->second;
    replaceInGroup(widget, nullptr, true);
    _asset_index.erase(it);
    if (!destroy) return widget;
    widget->destroy();
    return nullptr;
}

// When `active` is not given it follows `visible`, so hiding an asset also deactivates it.
// showThing differs here: it leaves the active state alone unless told otherwise.
void VxUI::showAsset(const std::string& id, bool visible, std::optional<bool> active) {
    auto it = _asset_index.find(id);
    if (it == _asset_index.end()) return;
    it->second->set_visible(visible);
    it->second->set_active(active.value_or(visible));
}

void VxUI::showGroup(const std::string& id, bool visible, std::optional<bool> active) {
    auto it = _group_index.find(id);
    if (it == _group_index.end()) return;
    it->second->set_visible(visible);
    it->second->set_active(active.value_or(visible));
}

// Accepts one id, a comma-separated list or "*". Each name is tried as an asset first and as a
// group second, and unknown names are skipped silently.
void VxUI::showThing(const std::string& id, bool visibility, std::optional<bool> active) {
    auto show = [this, visibility, active](const std::string& one) {
        Widget thing = getAsset(one);
        if (!thing) thing = getGroup(one);
        if (!thing) return;
        thing->set_visible(visibility);
        if (active) thing->set_active(*active);
    };
    // Names are cut at the commas without trimming. "a,b" shows "a" with the comma at 1, restarts
    // at 2, finds no further comma, shows "b" and stops; "a, b" would look for " b".
    if (id.find(',') != std::string::npos) {
        size_t start = 0;
        while (true) {
            const size_t comma = id.find(',', start);
            show(id.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    } else if (id == "*") {
        // Covers the assets in this layout's own index, not its groups or its parents' assets. The
        // keys are a copy, so the index is not being walked while widgets change.
        for (const auto& key : getAssetKeys())
            if (key != "*") show(key);
    } else {
        show(id);
    }
}

// Searches only this layout, assets before groups. False is returned for an unknown id; otherwise
// the result is whatever set_visible returns.
bool VxUI::toggleShow(const std::string& id) {
    Widget thing;
    if (auto it = _asset_index.find(id); it != _asset_index.end())
        thing = it->second;
    else if (auto g = _group_index.find(id); g != _group_index.end())
        thing = g->second;
    if (!thing) return false;
    return thing->set_visible(!thing->visible);
}

// A recursive lookup may find a parent's widget, but _sendTo searches only this layout and its
// groups, so a widget held elsewhere stays where it is.
void VxUI::sendToFront(const std::string& id, bool recursive) {
    if (auto widget = getAsset(id, recursive)) _sendTo(widget, 1);
}

void VxUI::sendToBack(const std::string& id, bool recursive) {
    if (auto widget = getAsset(id, recursive)) _sendTo(widget, -1);
}

// The order of the member list is the stacking order: the start is the back (-1) and the end is
// the front (1). The widget moves only within the container that holds it, a group or the layout
// itself, and other directions are ignored.
void VxUI::_sendTo(const Widget& widget, int direction) {
    std::shared_ptr<VxTypedGroup<VxSprite>> container;
    if (auto holder = getAssetGroup("", widget))
        container = holder->group;
    else if (hasThis(widget.get()))
        container = group;
    if (!container || !container->members || (direction != -1 && direction != 1)) return;
    MemberList& list = *container->members;
    list.erase(std::find(list.begin(), list.end(), widget));
    if (direction == -1)
        list.insert(list.begin(), widget);
    else
        list.push_back(widget);
}

}  // namespace vx
