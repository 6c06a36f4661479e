// Input focus: while a drop-down menu has it, the other clickable widgets ignore the pointer.
#include "engine/ui/interfaces/IVxUIClickable.h"
#include "engine/ui/layout/VxUI.h"
#include "engine/ui/widgets/VxUIDropDownMenu.h"

namespace vx {

// Moves input focus between widgets. Giving focus to a drop-down menu makes onFocus set
// skipButtonUpdate on the other clickable members, and onFocusLost clears it again; other widgets
// change nothing. setWidgetSuppression walks down through groups to reach the nested members.
VxUI::Widget VxUI::set_focus(const Widget& widget) {
    // The old focus is released first, because release clears the flag on all members and would
    // undo what the new menu had just set.
    if (auto old = _focus.lock()) onFocusLost(old);
    _focus = widget;
    if (widget) onFocus(widget);
    return widget;
}

void VxUI::onFocus(const Widget& widget) {
    if (!std::dynamic_pointer_cast<VxUIDropDownMenu>(widget)) return;
    if (auto list = get_members())
        for (const auto& member : std::vector<Widget>(*list)) setWidgetSuppression(member, widget, true);
}

void VxUI::onFocusLost(const Widget& widget) {
    if (!std::dynamic_pointer_cast<VxUIDropDownMenu>(widget)) return;
    if (auto list = get_members())
        for (const auto& member : std::vector<Widget>(*list)) setWidgetSuppression(member, nullptr, false);
}

void VxUI::setWidgetSuppression(const Widget& widget, const Widget& exception, bool suppress) {
    if (auto clickable = std::dynamic_pointer_cast<IVxUIClickable>(widget)) {
        // The focused menu stays responsive; on release the exception is null, so its flag is
        // cleared too.
        if (widget == exception && std::dynamic_pointer_cast<VxUIDropDownMenu>(widget)) return;
        clickable->set_skipButtonUpdate(suppress);
    } else if (auto group = std::dynamic_pointer_cast<VxUIGroup>(widget)) {
        if (auto list = group->get_members())
            for (const auto& member : std::vector<Widget>(*list)) setWidgetSuppression(member, exception, suppress);
    }
}

}  // namespace vx
