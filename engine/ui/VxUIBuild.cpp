// The widget builders of the layout by node name: each builds its widget at (0, 0).
#include <map>

#include "engine/ui/VxUI.h"
#include "engine/ui/VxUI9SliceSprite.h"
#include "engine/ui/VxUIBar.h"
#include "engine/ui/VxUICheckBox.h"
#include "engine/ui/VxUIDropDownMenu.h"
#include "engine/ui/VxUIInputText.h"
#include "engine/ui/VxUILine.h"
#include "engine/ui/VxUIRegion.h"
#include "engine/ui/VxUINumericStepper.h"
#include "engine/ui/VxUIRadioGroup.h"
#include "engine/ui/VxUISprite.h"
#include "engine/ui/VxUITabMenu.h"
#include "engine/ui/VxUIText.h"
#include "engine/ui/VxUITileTest.h"

namespace vx {
namespace {

using Builder = VxUI::Widget (*)(VxUI&, const platform::XmlNode&);

// Built on the first call and kept for the program's life, so lookups do not depend on the order
// in which other files set up their statics. The lambdas capture nothing, which lets them be
// stored as plain function pointers. Their declared return type turns each specific widget pointer
// into the common Widget, as the Builder signature must match exactly.
const std::map<std::string, Builder>& builders() {
    // Builders reached by several node names are kept once and shared, so the spellings of one
    // widget cannot drift apart: five names lead here, three to the stepper and four to the
    // drop-down.
    static const Builder nineSlice = [](VxUI& ui, const platform::XmlNode& d) -> VxUI::Widget {
        return ui._load9SliceSprite(d);
    };
    static const Builder stepper = [](VxUI& ui, const platform::XmlNode& d) -> VxUI::Widget {
        return ui._loadNumericStepper(d);
    };
    static const Builder dropDown = [](VxUI& ui, const platform::XmlNode& d) -> VxUI::Widget {
        return ui._loadDropDownMenu(d);
    };
    // Names match exactly, case included. A new node name needs only an entry here, since the name
    // test and the building both read this table.
    static const std::map<std::string, Builder> table{
        {"bar", [](VxUI& ui, const platform::XmlNode& d) -> VxUI::Widget { return ui._loadBar(d); }},
        {"box", [](VxUI& ui, const platform::XmlNode& d) -> VxUI::Widget { return ui._loadBox(d); }},
        {"button", [](VxUI& ui, const platform::XmlNode& d) { return ui._loadButton(d); }},
        {"button_toggle", [](VxUI& ui, const platform::XmlNode& d) { return ui._loadButton(d, true, true); }},
        {"checkbox", [](VxUI& ui, const platform::XmlNode& d) -> VxUI::Widget { return ui._loadCheckBox(d); }},
        {"input_text", [](VxUI& ui, const platform::XmlNode& d) -> VxUI::Widget { return ui._loadInputText(d); }},
        {"line", [](VxUI& ui, const platform::XmlNode& d) -> VxUI::Widget { return ui._loadLine(d); }},
        {"chrome", nineSlice},
        {"nine_slice", nineSlice},
        {"nine_slice_sprite", nineSlice},
        {"nineslice", nineSlice},
        {"nineslicesprite", nineSlice},
        {"num_stepper", stepper},
        {"numeric_stepper", stepper},
        {"numstepper", stepper},
        {"dropdown", dropDown},
        {"dropdown_menu", dropDown},
        {"pulldown", dropDown},
        {"pulldown_menu", dropDown},
        {"radio_group", [](VxUI& ui, const platform::XmlNode& d) -> VxUI::Widget { return ui._loadRadioGroup(d); }},
        {"region", [](VxUI& ui, const platform::XmlNode& d) -> VxUI::Widget { return ui._loadRegion(d); }},
        {"sprite", [](VxUI& ui, const platform::XmlNode& d) -> VxUI::Widget { return ui._loadSprite(d); }},
        {"tab_menu", [](VxUI& ui, const platform::XmlNode& d) -> VxUI::Widget { return ui._loadTabMenu(d); }},
        {"text", [](VxUI& ui, const platform::XmlNode& d) -> VxUI::Widget { return ui._loadText(d); }},
        {"tile_test", [](VxUI& ui, const platform::XmlNode& d) -> VxUI::Widget { return ui._loadTileTest(d); }},
    };
    return table;
}

}  // namespace

// True exactly for the names buildWidget can dispatch, as both search the same table.
bool VxUI::isBuilderNode(const std::string& name) { return builders().count(name) > 0; }

// Gives null for a name without an entry, so callers must tell that apart from a built widget. For
// example "pulldown" finds the shared drop-down builder and runs _loadDropDownMenu on this layout,
// while "pull_down" finds nothing and gives null.
VxUI::Widget VxUI::buildWidget(const std::string& nodeName, const Xml& data) {
    const auto it = builders().find(nodeName);
    return it == builders().end() ? nullptr : it->second(*this, data);
}

}  // namespace vx
