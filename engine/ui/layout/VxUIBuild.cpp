// The widget builders of the layout by node name: each builds its widget at (0, 0).
#include <algorithm>
#include <map>

#include "engine/core/Trace.h"
#include "engine/ui/layout/VxUI.h"
#include "engine/ui/util/UXmlReaders.h"
#include "engine/ui/widgets/VxUI9SliceSprite.h"
#include "engine/ui/widgets/VxUIBar.h"
#include "engine/ui/widgets/VxUICheckBox.h"
#include "engine/ui/widgets/VxUIDropDownMenu.h"
#include "engine/ui/widgets/VxUIInputText.h"
#include "engine/ui/widgets/VxUILine.h"
#include "engine/ui/widgets/VxUINumericStepper.h"
#include "engine/ui/widgets/VxUIRadioGroup.h"
#include "engine/ui/widgets/VxUIRegion.h"
#include "engine/ui/widgets/VxUISprite.h"
#include "engine/ui/widgets/VxUITabMenu.h"
#include "engine/ui/widgets/VxUIText.h"
#include "engine/ui/widgets/VxUITileTest.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/runtime/NumberText.h"

namespace vx {
namespace {

// The largest side and area a layout widget may ask for, and the area all the widgets of one
// layout tree may ask for together; beyond them a size is a mistake that would only exhaust memory.
constexpr double kMaxSide = 8192;
// Comes to 16777216 pixels, so a side of the full 8192 leaves at most 2048 for the other one.
constexpr double kMaxArea = 4096.0 * 4096.0;
// Four widgets of the largest allowed area use up the allowance of a whole tree.
constexpr double kMaxTreeArea = 4 * kMaxArea;
// Widgets of one layout tree, far above any screen's.
constexpr int kMaxTreeWidgets = 4096;

using Builder = VxUI::Widget (*)(VxUI&, const platform::XmlNode&);

// The table is a function-local static, so it is built on the first call and then shared by
// isBuilderNode and buildWidget. Keys are matched exactly, letter case included. None of the
// lambdas captures anything, which is what lets them convert to the plain Builder function
// pointer.
const std::map<std::string, Builder>& builders() {
    // The builders with several node names are declared once, ahead of the table that refers to
    // them. The return type is spelled out because the loader returns its own widget type, while a
    // Builder must return exactly VxUI::Widget.
    static const Builder nineSlice = [](VxUI& ui, const platform::XmlNode& d) -> VxUI::Widget {
        return ui._load9SliceSprite(d);
    };
    static const Builder stepper = [](VxUI& ui, const platform::XmlNode& d) -> VxUI::Widget {
        return ui._loadNumericStepper(d);
    };
    static const Builder dropDown = [](VxUI& ui, const platform::XmlNode& d) -> VxUI::Widget {
        return ui._loadDropDownMenu(d);
    };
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

// True means that buildWidget knows the name; it may still return null for a node that is refused.
bool VxUI::isBuilderNode(const std::string& name) { return builders().count(name) > 0; }

// Gives the reason for refusing a node, or nullopt. A nullopt answer also books the widget on the
// root layout's totals, so ask once per widget, although the method is const.
std::optional<std::string> VxUI::sizeRefusal(const Xml& data) const {
    static const char* const widths[] = {"width", "min_width", "label_width", "radio_width"};
    static const char* const heights[] = {"height", "min_height", "radio_height"};
    // The direct children are measured too, since parts such as a button's sprite carry sizes of
    // their own. Deeper nodes are not looked at here.
    std::vector<Xml> nodes{data};
    for (const Xml& child : data.elements()) nodes.push_back(child);
    for (const Xml& node : nodes) {
        double w = 0, h = 0;
        // The largest of the present attributes counts: a width of 100 with a label_width of 300
        // gives w = 300. Starting from 0 keeps negative sizes out.
        for (const char* att : widths)
            if (node.exists(att)) w = std::max(w, _loadWidth(node, 0, att));
        for (const char* att : heights)
            if (node.exists(att)) h = std::max(h, _loadHeight(node, 0, att));
        // Both tests are needed: 8000 by 3000 passes the side limit, but its 24000000 pixels
        // exceed the area limit.
        if (w > kMaxSide || h > kMaxSide || w * h > kMaxArea)
            return "size " + platform::numberText(w) + "x" + platform::numberText(h) + " is too large";
    }
    if (rootLayout()._widgetsRequested >= kMaxTreeWidgets)
        return "the layout has more than " + std::to_string(kMaxTreeWidgets) + " widgets";
    // Only the node's own size is booked, not its children's. Each side is raised to 0 first, or
    // two negative sides would multiply to a positive area.
    const double area = std::max(_loadWidth(data, 0), 0.0) * std::max(_loadHeight(data, 0), 0.0);
    double& used = rootLayout()._areaRequested;
    // Tested before anything is added, so a refused widget leaves both totals as they were.
    if (used + area > kMaxTreeArea)
        return "the layout's widgets ask for more than " + platform::numberText(kMaxTreeArea) + " pixels";
    used += area;
    ++rootLayout()._widgetsRequested;
    return std::nullopt;
}

// Returns null for an unknown name without a trace line, and null with one for a refused size or
// an image error. Callers must expect null.
VxUI::Widget VxUI::buildWidget(const std::string& nodeName, const Xml& data) {
    const auto it = builders().find(nodeName);
    if (it == builders().end()) return nullptr;
    auto refuse = [&](const std::string& reason) {
        trace("VxUI: \"" + nodeName + "\" node \"" + U::xml_name(data) + "\" not built: " + reason);
        return nullptr;
    };
    // Must run before the builder, because the limits are there to stop the bitmaps from being
    // created at all.
    if (const auto reason = sizeRefusal(data)) return refuse(*reason);
    try {
        return it->second(*this, data);
    } catch (const platform::ImageError& e) {
        // Only image errors are turned into a refusal; an exception of another type passes on to
        // the caller. The widget stays booked in the tree's totals.
        return refuse(e.what());
    }
}

}  // namespace vx
