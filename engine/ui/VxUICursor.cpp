/*
 * Flattens a layout's nested groups into one ordered list of weakly held widgets, then picks the
 * current one by index.
 */
#include "engine/ui/VxUICursor.h"

#include <algorithm>

#include "engine/ui/VxUI.h"

namespace vx {

VxUICursor::VxUICursor(Callback callback) : callback(std::move(callback)) {}

void VxUICursor::addWidgetsFromUI(const VxUI& ui) { addWidgets(ui); }

// Walks depth first and appends without clearing, so collecting the same layout twice lists its
// widgets twice.
void VxUICursor::addWidgets(const VxSprite& container) {
    const auto* group = dynamic_cast<const VxTypedSpriteGroup<VxSprite>*>(&container);
    auto members = group ? group->get_members() : nullptr;
    if (!members) return;
    for (const auto& member : *members) {
        if (!member) continue;
        // Layouts and plain groups hold widgets; composite widgets are widgets themselves.
        if (dynamic_cast<const VxUI*>(member.get()) || member->className() == "VxUIGroup")
            addWidgets(*member);
        else if (dynamic_cast<const IVxUIWidget*>(member.get()))
            _widgets.push_back(member);
    }
}

// A negative start counts as 0, and expired widgets are passed over: with a hidden, an expired and
// a visible widget, start 0 gives location 2.
void VxUICursor::findVisibleLocation(int start) {
    for (int i = std::max(start, 0); i < int(_widgets.size()); ++i)
        if (auto widget = _widgets[size_t(i)].lock(); widget && widget->visible) {
            location = i;
            return;
        }
}

void VxUICursor::destroy() {
    VxBasic::destroy();
    _widgets.clear();
    callback = nullptr;
}

}  // namespace vx
