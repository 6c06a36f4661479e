// Widget builders of the layout: one per node kind, each building its widget at (0, 0).
#include "engine/core/Trace.h"
#include "engine/ui/VxUI.h"

namespace vx {

bool VxUI::isBuilderNode(const std::string& name) {
    static const char* const kinds[] = {
        "bar",         "box",       "button",           "button_toggle",    "checkbox",        "input_text",
        "line",        "chrome",    "nine_slice",       "nine_slice_sprite", "nineslice",      "nineslicesprite",
        "num_stepper", "numeric_stepper", "numstepper", "dropdown",         "dropdown_menu",   "pulldown",
        "pulldown_menu", "radio_group", "region",       "sprite",           "tab_menu",        "text",
        "tile_test"};
    for (const char* kind : kinds)
        if (name == kind) return true;
    return false;
}

VxUI::Widget VxUI::buildWidget(const std::string& nodeName, const Xml&) {
    if (isBuilderNode(nodeName)) trace("VxUI: no builder yet for \"" + nodeName + "\" nodes");
    return nullptr;
}

}  // namespace vx
