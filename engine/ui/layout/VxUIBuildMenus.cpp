// Builders of compound widgets: numeric steppers, drop-down menus and tab menus.
#include "engine/ui/layout/VxUI.h"
#include "engine/ui/util/UXmlReaders.h"
#include "engine/ui/widgets/StrNameLabel.h"
#include "engine/ui/widgets/VxUI9SliceSprite.h"
#include "engine/ui/widgets/VxUIButton.h"
#include "engine/ui/widgets/VxUIDropDownHeader.h"
#include "engine/ui/widgets/VxUIDropDownMenu.h"
#include "engine/ui/widgets/VxUINumericStepper.h"
#include "engine/ui/widgets/VxUIRegion.h"
#include "engine/ui/widgets/VxUISprite.h"
#include "engine/ui/widgets/VxUITabMenu.h"
#include "engine/ui/widgets/VxUIText.h"

namespace vx {
// Builds widgets made of other widgets: each part is built first with the plain builders and then
// handed to the compound widget when it is created. Steppers take their parts from child nodes,
// drop-down menus mostly from named definitions, and tab menus from "tab" children merged with a
// shared definition. Parts are checked by dynamic cast, so a part of the wrong kind counts as
// missing. The "group" children of a tab menu become nested layouts, which get the menu as their
// event getter and this layout as well.
std::shared_ptr<VxUINumericStepper> VxUI::_loadNumericStepper(const Xml& data, bool attachParams) {
    const double step = U::xml_f(data, "step", 1), value = U::xml_f(data, "value", 0), min = U::xml_f(data, "min", 0),
                 max = U::xml_f(data, "max", 10);
    const int32_t decimals = U::xml_i(data, "decimals", 0);
    const bool percent = U::xml_bool(data, "percent");
    std::string stack = U::xml_str(data, "stack", true, "");
    if (stack.empty()) stack = U::xml_str(data, "stacking", true, "");
    // "stack" wins over "stacking", which is read only when the first is empty. Any word besides
    // these three, or none, stacks horizontally.
    const int stacking = stack == "v" || stack == "vert" || stack == "vertical" ? VxUINumericStepper::STACK_VERTICAL
                                                                              : VxUINumericStepper::STACK_HORIZONTAL;
    // Builds the first child of that name, or gives null when there is none.
    auto part = [this, &data](const char* child, const char* kind) {
        const Xml node = firstNamed(data, child);
        return node ? _loadThing(kind, node) : nullptr;
    };
    auto text = std::dynamic_pointer_cast<VxText>(part("text", "text"));
    auto plus = std::dynamic_pointer_cast<VxUINumericStepper::Button>(part("plus", "button"));
    auto minus = std::dynamic_pointer_cast<VxUINumericStepper::Button>(part("minus", "button"));
    auto stepper = VxSprite::create<VxUINumericStepper>(0, 0, step, value, min, max, decimals, stacking, text, plus,
                                                        minus, percent);
    if (attachParams) stepper->set_params(getParams(data));
    return stepper;
}

// The label, items and definition names come from the node itself, while the looks come from the
// definitions it names.
std::shared_ptr<VxUIDropDownMenu> VxUI::_loadDropDownMenu(const Xml& data) {
    const std::string label = getText(data.get("label").value_or(""), U::xml_str(data, "context", true, "ui"), true,
                                      U::xml_str(data, "code", true, ""));
    // Gives an empty node when the attribute is missing.
    auto definition = [this, &data](const char* att) {
        const std::string name = U::xml_str(data, att, true, "");
        return name.empty() ? Xml() : getDefinition(name);
    };
    const std::shared_ptr<VxSprite> back = _loadSprite(definition("back_def"));
    const auto panel = _load9SliceSprite(definition("panel_def"));
    const Xml buttonDef = definition("button_def");
    // Only a sprite button fits as the arrow. _loadButton makes one when the definition has a
    // "sprite" child; any other definition leaves the arrow null.
    auto arrow = std::dynamic_pointer_cast<VxUISpriteButton>(buttonDef ? _loadButton(buttonDef, false, false) : nullptr);
    auto labelText = _loadText(definition("label_def"));
    // The node's own label replaces the definition's text, but an empty one leaves that text in
    // place.
    if (labelText && !label.empty()) labelText->set_text(label);

    // Stays nullopt unless there are "data" children. When there are, they supply the items and
    // any "asset" children are ignored.
    std::optional<VxUIDropDownMenu::Data> items;
    std::vector<std::shared_ptr<VxUIButton>> buttons;
    if (const auto dataNodes = data.elementsNamed("data"); !dataNodes.empty()) {
        items.emplace();
        for (const Xml& item : dataNodes)
            items->emplace_back(U::xml_str(item, "name", true, ""), item.get("label").value_or(""));
    } else {
        for (const Xml& asset : data.elementsNamed("asset")) {
            const Xml def = getDefinition(U::xml_str(asset, "def", true, ""));
            // Here only text buttons are accepted, so a definition with a label sprite is skipped.
            auto button = std::dynamic_pointer_cast<VxUIButton>(def ? _loadButton(def, false, false) : nullptr);
            if (!button) continue;
            // The name comes from the asset node and not from the definition, so several assets
            // can share one definition and still be told apart.
            button->name = U::xml_name(asset);
            buttons.push_back(button);
        }
    }
    auto header = VxSprite::create<VxUIDropDownHeader>(120, back, labelText, arrow);
    return VxSprite::create<VxUIDropDownMenu>(0, 0, items, nullptr, header, panel, buttons);
}

// Builds the back, then the tab buttons, then the menu around them, and last the pages, which need
// the finished menu.
std::shared_ptr<VxUITabMenu> VxUI::_loadTabMenu(const Xml& data) {
    Xml backDef = getDefinition(data.get("back_def").value_or(""));
    // Without a back definition the menu node serves as its own, so its attributes describe the
    // back directly.
    const Xml backNode = consolidateData(backDef ? backDef : data, data);
    const std::string backType = U::xml_str(data, "back_type", true, "chrome");
    std::shared_ptr<VxSprite> back;
    // Anything besides "region" and "sprite", the default included, gives a 9-slice back.
    if (backType == "region")
        back = VxSprite::create<VxUIRegion>();
    else if (backType == "sprite")
        back = _loadSprite(backNode);
    else
        back = _load9SliceSprite(backNode, "tab_menu");
    bool stretch = U::xml_bool(data, "stretch_tabs");
    // Front for the toggled tab and back for the others, also when a "stacking" node names only
    // one of them.
    std::vector<std::string> stacking{"front", "back"};
    if (const Xml node = firstNamed(data, "stacking"))
        stacking = {U::xml_str(node, "toggled", true, "front"), U::xml_str(node, "untoggled", true, "back")};
    // Stays nullopt when the attribute is missing, which keeps that case apart from a spacing of
    // 0.
    std::optional<double> spacing;
    if (!U::xml_str(data, "spacing", true, "").empty()) spacing = _loadWidth(data, 0, "spacing");
    auto tabOffset = VxPoint::get(_loadWidth(data, 0, "tab_x"), _loadHeight(data, 0, "tab_y"));
    const auto tabNodes = data.elementsNamed("tab");
    // The last tab's "use_def" names the definition of every tab (none when it is not found);
    // without any, the first tab serves as the definition.
    std::string tabDefName;
    for (const Xml& tab : tabNodes)
        if (const std::string useDef = tab.get("use_def").value_or(""); !useDef.empty()) tabDefName = useDef;
    Xml tabDef = tabDefName.empty() ? (tabNodes.empty() ? Xml() : tabNodes.front()) : getDefinition(tabDefName);
    std::vector<VxUITabMenu::Tab> tabs;
    for (const Xml& tab : tabNodes) {
        const std::string name = U::xml_name(tab);
        // A tab without a name is left out, since the name is how its button is identified.
        if (name.empty()) continue;
        // The merged node is used for the tooltip as well, so that can come from the shared
        // definition.
        const Xml merged = consolidateData(tab, tabDef);
        const Widget button = _loadButton(merged, true, true, "tab_menu");
        if (!button) continue;
        // The result is used without a null check, which holds only as long as both button classes
        // implement IVxUIWidget.
        std::dynamic_pointer_cast<IVxUIWidget>(button)->name = name;
        tabs.push_back(button);
        _loadTooltip(button, merged);
    }
    if (!tabs.empty()) {
        // A text tab's label, or a sprite tab's label sprite, drawn white.
        auto whiten = [](const std::shared_ptr<VxSprite>& label) {
            if (!label) return;
            label->set_color(0xFFFFFF);
            if (auto text = std::dynamic_pointer_cast<VxUIText>(label))
                text->setBorderStyle(VxTextBorderStyle::OUTLINE, 0, 1, 1);
        };
        // Decided by the shared definition and not by each tab: if it has no "text" child, every
        // tab is whitened, even one with its own.
        if (!tabDef || tabDef.elementsNamed("text").empty())
            for (const auto& tab : tabs) {
                if (auto text = std::dynamic_pointer_cast<VxUIButton>(tab)) whiten(text->label);
                if (auto sprite = std::dynamic_pointer_cast<VxUISpriteButton>(tab)) whiten(sprite->label);
            }
        // Overrides stretch_tabs: if the definition sets no width, the tabs are stretched even
        // when the attribute says no.
        if (!tabDef || !tabDef.exists("width")) stretch = true;
    }
    auto menu = VxSprite::create<VxUITabMenu>(back, tabs, platform::Dynamic(), tabOffset, stretch, spacing, stacking);
    // Needs this layout to be owned by a shared_ptr already; from within its constructor
    // shared_from_this would throw.
    auto self = std::static_pointer_cast<VxUI>(shared_from_this());
    for (const Xml& groupNode : data.elementsNamed("group")) {
        // The menu is passed as a weak pointer, so a page does not keep the menu that holds it
        // alive.
        auto page = VxSprite::create<VxUI>(groupNode, std::weak_ptr<IEventGetter>(menu), self, _ptr_tongue);
        // Moves the page below the tab row: with tabs 20 high, a page at y 0 goes to y 20. The
        // first tab's height stands for the whole row.
        if (!tabs.empty()) page->set_y(page->y + tabs.front()->get_height());
        // Set before addGroup, so the menu receives the page with its name in place.
        page->name = U::xml_name(groupNode);
        menu->addGroup(page);
    }
    return menu;
}

}  // namespace vx
