// Widget builders of the layout: one per node kind, each building its widget at (0, 0).
#include "engine/core/Trace.h"
#include "engine/ui/VxUI.h"
#include "engine/ui/VxUI9SliceSprite.h"
#include "engine/ui/VxUICheckBox.h"
#include "engine/ui/VxUIRadioGroup.h"
#include "engine/ui/VxUIText.h"
#include "engine/ui/VxUISprite.h"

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

VxUI::Widget VxUI::buildWidget(const std::string& nodeName, const Xml& data) {
    if (nodeName == "sprite") return _loadSprite(data);
    if (nodeName == "chrome" || nodeName == "nine_slice" || nodeName == "nine_slice_sprite" || nodeName == "nineslice" ||
        nodeName == "nineslicesprite")
        return _load9SliceSprite(data);
    if (nodeName == "button") return _loadButton(data);
    if (nodeName == "button_toggle") return _loadButton(data, true, true);
    if (nodeName == "checkbox") return _loadCheckBox(data);
    if (nodeName == "radio_group") return _loadRadioGroup(data);
    if (nodeName == "text") return _loadText(data);
    if (isBuilderNode(nodeName)) trace("VxUI: no builder yet for \"" + nodeName + "\" nodes");
    return nullptr;
}

}  // namespace vx
