/*
 * Counts how long the pointer rests on each registered widget and shows one shared box for the
 * entry whose time is up. add() makes the entries; update() drops those whose widget is gone,
 * moves the hover detectors along, counts time and calls show() or hide(). The list index in
 * `current` names the entry on display, -1 for none, so removing an entry has to keep it in step,
 * as dropEntry() does. Styles are completed from defaultStyle at the latest when an entry's data
 * is first shown. The box is in the owning state only while it is displayed.
 */
#include "engine/ui/tooltip/VxUITooltipManager.h"

#include "engine/core/VxG.h"
#include "engine/game/VxState.h"
#include "engine/ui/interfaces/IHasRootUI.h"
#include "engine/ui/layout/VxUI.h"
#include "engine/ui/tooltip/VxUITooltip.h"
#include "engine/ui/widgets/VxUIButton.h"

namespace vx {

namespace {

// Null for a null sprite as well as for one that is no UI button. The pointer owns nothing, so the
// caller must hold the sprite while using it.
IVxUIButton* asButton(const std::shared_ptr<VxSprite>& sprite) { return dynamic_cast<IVxUIButton*>(sprite.get()); }

// The hover detector takes the widget's place and size.
void coverWidget(VxSprite& button, const VxSprite& widget) {
    button.set_x(widget.x);
    button.set_y(widget.y);
    button.set_width(widget.get_width());
    button.set_height(widget.get_height());
}

}  // namespace

VxUITooltipEntry::VxUITooltipEntry(const std::shared_ptr<VxSprite>& button, TooltipInfo::Ptr info,
                                   const std::shared_ptr<VxSprite>& widget)
    : obj(widget), btn(button), data(std::move(info)), hasObj_(widget != nullptr) {
    // Only a detector made for another widget is held strongly. A button that is itself the widget
    // stays weak, or its entry would keep it alive and gone() would never report it.
    if (hasObj_) ownButton_ = button;
    // -1 stands for no delay of its own: update() takes only values from 0 up.
    if (data && !data->delay) data->delay = -1;
    if (data && !data->moving) data->moving = false;
}

// hasObj_ is needed because an expired weak pointer looks the same as one that was never set.
bool VxUITooltipEntry::gone() const { return hasObj_ ? obj.expired() : btn.expired(); }

// The data object is shared with whoever passed it to add(), so they too see its anchor and style
// cleared.
void VxUITooltipEntry::destroy() {
    count = 0;
    obj.reset();
    btn.reset();
    ownButton_ = nullptr;
    if (data) {
        data->anchor = nullptr;
        data->style = nullptr;
    }
    data = nullptr;
}

VxUITooltipManager::VxUITooltipManager(std::weak_ptr<VxState> owningState, std::weak_ptr<VxState> owningSubState)
    : state(std::move(owningState)), subState(std::move(owningSubState)) {
    // One owner: the state when there is one, else the sub-state.
    if (state.expired())
        state.reset();
    else
        subState.reset();
    tooltip = VxSprite::create<VxUITooltip>(100, 50);
    // Both are cloned before any entry has put its own style or anchor on the box, so they keep
    // the box's initial look.
    defaultAnchor = tooltip->get_anchor() ? tooltip->get_anchor()->clone() : nullptr;
    defaultStyle = VxUITooltip::cloneStyle(tooltip->get_style());
}

// The state comes before the sub-state; null once the one that was kept has been freed.
std::shared_ptr<VxState> VxUITooltipManager::owner() const {
    if (auto holder = state.lock()) return holder;
    return subState.lock();
}

// Leaves the constructor's default style in force when the owner has no root UI or the root has no
// such definition.
void VxUITooltipManager::init() {
    auto parts = std::dynamic_pointer_cast<IHasRootUI>(owner());
    auto root = parts ? parts->ui() : nullptr;
    if (!root) return;
    const auto definition = root->getDefinition("default:tooltip");
    if (!definition) return;
    auto style = root->_loadTooltipData(definition)->style;
    // A clone, because the box gets the loaded style object itself and changes made there must not
    // reach the default.
    defaultStyle = VxUITooltip::cloneStyle(style);
    tooltip->set_style(style);
}

void VxUITooltipManager::add(const std::shared_ptr<VxSprite>& thing, const TooltipInfo::Ptr& data) {
    if (!thing) return;
    // With _init set the style is completed here already; otherwise show() does it on the first
    // display.
    if (_init && data) data->style = VxUITooltip::styleFix(data->style, defaultStyle);
    if (asButton(thing)) {
        // A widget registered twice keeps its one entry, with its enabled and sticky flags. Only
        // the data is replaced and the hover time starts again.
        if (const int index = findBtn(thing); index >= 0) {
            list[index]->data = data;
            list[index]->count = 0;
            return;
        }
        list.push_back(std::make_shared<VxUITooltipEntry>(thing, data));
        return;
    }
    if (const int index = findObj(thing); index >= 0) {
        list[index]->data = data;
        list[index]->count = 0;
        if (auto button = list[index]->btn.lock()) {
            coverWidget(*button, *thing);
            button->scrollFactor->set(thing->scrollFactor->x(), thing->scrollFactor->y());
        }
        return;
    }
    // Blank, silent on the UI event bus, and left at its small blank skin: only its place
    // and size matter for the pointer.
    auto button = VxSprite::create<VxUIButton>(0, 0, std::string(), nullptr, false, true);
    button->broadcastToVxUI = false;
    button->resize(thing->get_width(), thing->get_height());
    coverWidget(*button, *thing);
    button->scrollFactor->set(thing->scrollFactor->x(), thing->scrollFactor->y());
    // Without a living owner the detector is added nowhere and only the entry holds it.
    if (auto holder = owner()) holder->add(button);
    list.push_back(std::make_shared<VxUITooltipEntry>(button, data, thing));
}

// A button is looked up as a detector, other widgets as the described object; an unregistered
// widget changes nothing.
void VxUITooltipManager::remove(const std::shared_ptr<VxSprite>& thing) {
    const int index = asButton(thing) ? findBtn(thing) : findObj(thing);
    if (index < 0) return;
    dropEntry(size_t(index));
}

void VxUITooltipManager::dropEntry(size_t index) {
    const int i = int(index);
    // Must come before the erase, while the index still names this entry. It sets `current` to -1,
    // so the shift below does not apply then.
    if (i == current) hide(i);
    auto entry = list[index];
    list.erase(list.begin() + i);
    // Later entries move down by one: with 4 on display and 1 dropped, the same entry is now 3.
    if (current > i) --current;
    entry->destroy();
}

void VxUITooltipManager::clear() {
    while (!list.empty()) {
        list.back()->destroy();
        list.pop_back();
    }
}

void VxUITooltipManager::update(double elapsed) {
    // The index advances only past entries that stay, since dropEntry() moves the next one into
    // the freed slot.
    for (size_t i = 0; i < list.size();) {
        auto entry = list[i];
        // The widget was freed: so is its tooltip. A killed one keeps it (it may come back).
        if (entry->gone()) {
            dropEntry(i);
            continue;
        }
        const int index = int(i++);
        if (!entry->enabled) {
            if (index == current) hide(index);
            entry->count = 0;
            continue;
        }
        const auto button = entry->btn.lock();
        auto* pointer = asButton(button);
        if (!pointer) continue;
        if (const auto widget = entry->obj.lock()) {
            // The widget may have moved, resized or been hidden since the last call, so the
            // detector is matched before the pointer is tested.
            coverWidget(*button, *widget);
            button->set_visible(widget->visible);
        }
        // A sticky entry skips this branch, so leaving the widget neither resets its time nor
        // hides it. For entries not on display hide() does nothing.
        if (!entry->sticky && (!button->visible || pointer->get_justMousedOut() || pointer->get_mouseIsOut())) {
            entry->count = 0;
            hide(index);
        } else if (pointer->get_mouseIsOver()) {
            entry->count += elapsed;
        }
        const auto& data = entry->data;
        if (!data) continue;
        // Either limit is enough, so the shorter one decides: with the manager's delay at 0.1 and
        // an own delay of 0.05, the tooltip is due after 0.05 seconds. Data given to an existing
        // entry may have no delay set, hence the first test.
        const bool due = entry->count > delay || (data->delay && *data->delay >= 0 && entry->count > *data->delay);
        if (!due) continue;
        // An entry on display is shown again only when it is marked moving, which lets the box
        // follow its widget.
        if (index != current || data->moving.value_or(false)) show(index);
    }
}

void VxUITooltipManager::show(int index) {
    if (index < 0 || index >= int(list.size())) return;
    auto entry = list[index];
    const auto button = entry->btn.lock();
    if (!button || !button->visible || !entry->data) return;
    if (const auto widget = entry->obj.lock(); widget && !widget->visible) return;
    // Already on display: the box moves by as much as the detector did and keeps its offset. A
    // detector going from x 100 to 105 takes a box at 120 to 125.
    if (index == current) {
        tooltip->set_x(tooltip->x + button->x - lastPosition.x());
        tooltip->set_y(tooltip->y + button->y - lastPosition.y());
        lastPosition.set(button->x, button->y);
        return;
    }
    // No hide() for the entry shown before: the box is shared and is simply restyled, refilled and
    // placed anew.
    current = index;
    TooltipInfo& data = *entry->data;
    // The flag sits in the data, so a style is completed once, and data newly given to an entry
    // gets its own turn.
    if (!data.init) {
        data.style = VxUITooltip::styleFix(data.style, defaultStyle);
        data.init = true;
    }
    bool autoV = true, autoH = true;
    if (data.style) {
        tooltip->set_style(data.style);
        autoV = data.style->autoSizeVertical.value_or(false);
        autoH = data.style->autoSizeHorizontal.value_or(false);
    }
    if (data.anchor)
        tooltip->set_anchor(data.anchor);
    else if (defaultAnchor)
        tooltip->set_anchor(defaultAnchor);
    for (const auto& holder : {state.lock(), subState.lock()})
        if (holder) holder->add(tooltip);
    // Placed against the hover detector, which lies over the widget.
    tooltip->show(*button, data.title, data.body, autoV, autoH);
    // Comes after the placing against the detector, which it overrides. Both anchor and object are
    // needed for that.
    if (_fixedPosition && _fixedPosition->anchor && _fixedPosition->object)
        _fixedPosition->anchor->anchorThing(*tooltip, *_fixedPosition->object);
    if (autoFlipAnchor) {
        Anchor::Ptr anchor = _fixedPosition ? _fixedPosition->anchor : nullptr;
        if (checkAutoFlip(*tooltip, anchor)) {
            if (_fixedPosition && _fixedPosition->anchor && _fixedPosition->object)
                _fixedPosition->anchor->anchorThing(*tooltip, *_fixedPosition->object);
            else
                tooltip->show(*button, data.title, data.body, autoV, autoH, _showTooltipArrow);
        }
    }
    // Starting point for the shift when this entry is shown again while on display.
    lastPosition.set(button->x, button->y);
}

bool VxUITooltipManager::checkAutoFlip(VxUITooltip& box, Anchor::Ptr& anchor) const {
    // Touching the edge is still inside: on a screen 800 wide, a box of width 100 fits at x 700
    // and flips at 701.
    const bool flipX = box.x < 0 || box.x + box.get_width() > VxG::width;
    const bool flipY = box.y < 0 || box.y + box.get_height() > VxG::height;
    if (!flipX && !flipY) return false;
    // The caller's null pointer is filled with the box's own anchor. When there is none either,
    // false tells show() to leave the box where it is.
    if (!anchor) anchor = box.get_anchor();
    if (!anchor) return false;
    anchor->getFlipped(flipX, flipY, anchor);
    return true;
}

void VxUITooltipManager::hide(int index) {
    // Lets update() call this for each entry the pointer is not on without closing another entry's
    // tooltip.
    if (index != current || index < 0) return;
    if (tooltip) tooltip->hide();  // gone after destroy
    for (const auto& holder : {state.lock(), subState.lock()})
        if (holder) holder->remove(tooltip, true);
    current = -1;
}

void VxUITooltipManager::hideCurrent() {
    if (current >= 0) hide(current);
}

int VxUITooltipManager::findThing(const std::shared_ptr<VxSprite>& thing) const {
    // A null must not reach the comparison: obj is empty for button widgets, and an empty weak
    // pointer locks to null, so null would match them. The two searches below have the same guard.
    if (!thing) return -1;
    const bool button = asButton(thing) != nullptr;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->obj.lock() == thing || (button && list[i]->btn.lock() == thing)) return int(i);
    return -1;
}

int VxUITooltipManager::findObj(const std::shared_ptr<VxSprite>& thing) const {
    if (!thing) return -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->obj.lock() == thing) return int(i);
    return -1;
}

int VxUITooltipManager::findBtn(const std::shared_ptr<VxSprite>& btn) const {
    if (!btn) return -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->btn.lock() == btn) return int(i);
    return -1;
}

// Only sets the flag; a tooltip on display goes away at the next update(). False means the widget
// is not registered.
bool VxUITooltipManager::enableTooltipFor(const std::shared_ptr<VxSprite>& thing, bool enabled) {
    const int index = findThing(thing);
    if (index < 0) return false;
    list[index]->enabled = enabled;
    return true;
}

void VxUITooltipManager::showTooltipFor(const std::shared_ptr<VxSprite>& thing, bool showIt) {
    const int index = findThing(thing);
    if (index < 0) return;
    if (showIt) {
        // Makes show() take its full path even for the entry on display, so text and style are
        // applied again. The hover delay is not waited for, but unless the entry is sticky,
        // update() hides it while the pointer is off the widget.
        current = -1;
        show(index);
    } else {
        hide(index);
    }
}

void VxUITooltipManager::stickyTooltipFor(const std::shared_ptr<VxSprite>& thing, bool sticky) {
    if (const int index = findThing(thing); index >= 0) list[index]->sticky = sticky;
}

bool VxUITooltipManager::doesCurrentTooltipBelongTo(const std::shared_ptr<VxSprite>& thing, bool children) const {
    if (!thing) return false;
    if (auto group = std::dynamic_pointer_cast<VxUIGroup>(thing)) {
        // A group with an entry of its own is judged by that entry alone; otherwise its members
        // are searched, down through nested groups.
        if (const int index = findObj(thing); index >= 0) return index == current;
        if (!children || !group->group || !group->group->members) return false;
        for (const auto& member : *group->group->members)
            if (doesCurrentTooltipBelongTo(member, true)) return true;
        return false;
    }
    const int index = asButton(thing) ? findBtn(thing) : findObj(thing);
    // Without the first test an unregistered widget, -1, would match when nothing is on display,
    // as `current` is -1 too.
    return index >= 0 && index == current;
}

const std::optional<TooltipFixedPosition>& VxUITooltipManager::set_fixedPosition(
    const std::optional<TooltipFixedPosition>& value) {
    _fixedPosition = value;
    if (tooltip && tooltip->visible) show(current);
    return _fixedPosition;
}

bool VxUITooltipManager::set_showTooltipArrow(bool value) {
    _showTooltipArrow = value;
    if (tooltip && tooltip->visible) {
        if (tooltip->arrowOutline()) tooltip->arrowOutline()->set_visible(value);
        if (tooltip->arrow()) tooltip->arrow()->set_visible(value);
    }
    return value;
}

VxCameraList VxUITooltipManager::set_cameras(VxCameraList value) {
    if (tooltip) tooltip->set_cameras(value);
    // The box gets its copy first, because the move leaves the parameter without its contents.
    return _cameras = std::move(value);
}

void VxUITooltipManager::destroy() {
    for (const auto& entry : list) entry->destroy();
    // With the list empty, the range check in show() returns before the released box could be
    // used.
    list.clear();
    tooltip = nullptr;
    state.reset();
    subState.reset();
    defaultAnchor = nullptr;
    defaultStyle = nullptr;
}

}  // namespace vx
