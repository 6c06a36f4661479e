// Builders of choice widgets: "checkbox" and "radio_group".
#include <algorithm>

#include "engine/ui/layout/VxUI.h"
#include "engine/ui/util/UAssetPaths.h"
#include "engine/ui/util/UXmlReaders.h"
#include "engine/ui/widgets/CheckStyle.h"
#include "engine/ui/widgets/VxUI9SliceSprite.h"
#include "engine/ui/widgets/VxUICheckBox.h"
#include "engine/ui/widgets/VxUIRadioGroup.h"
#include "engine/ui/widgets/VxUISprite.h"
#include "engine/ui/widgets/VxUIText.h"

namespace vx {
namespace {

// Builds check boxes and radio groups from layout nodes. Both builders look up their texts through
// labelOf and get their two pictures, the frame and the mark inside it, from choiceImage. They
// then create the widget at (0, 0) and style it with formatButtonText before setting the text
// offsets. A radio group is filled in reverse document order, so code that matches radios to their
// nodes has to walk it backwards.
std::string lowerAttribute(const platform::XmlNode& data, const char* att) { return U::xml_str(data, att, true, ""); }

// The node's "label", looked up with its own "context" and "code".
std::string labelOf(const VxUI& ui, const platform::XmlNode& node) {
    return ui.getText(node.get("label").value_or(""), U::xml_str(node, "context", true, "ui"), true,
                      U::xml_str(node, "code", true, ""));
}

// An image id from the attribute; else a widget built from the child (9-slice with a "slice9");
// else none.
VxUICheckBox::Image choiceImage(VxUI& ui, const platform::XmlNode& data, const char* att, const char* child) {
    const std::string src = lowerAttribute(data, att);
    if (!src.empty()) return VxGraphicAsset(U::gfx(src));
    const auto children = data.elementsNamed(child);
    // An empty result holds std::monostate, which _loadRadioGroup tests to see whether there is a
    // box picture.
    if (children.empty()) return {};
    const platform::XmlNode& node = children.front();
    std::shared_ptr<VxSprite> sprite;
    if (!node.get("slice9").value_or("").empty())
        sprite = ui._load9SliceSprite(node);
    else
        sprite = ui._loadSprite(node);
    // A failed build becomes "no image" here, so callers never get an Image that holds a null
    // sprite.
    if (!sprite) return {};
    return sprite;
}

}  // namespace

// The text format comes first, then the offsets, the label and the checked state. A missing
// label_width means 100, and missing offsets mean 0.
std::shared_ptr<VxUICheckBox> VxUI::_loadCheckBox(const Xml& data) {
    const bool checked = U::xml_bool(data, "checked");
    const std::string label = labelOf(*this, data);
    const int32_t labelWidth = wholePart(_loadWidth(data, 100, "label_width"));
    const platform::Dynamic params = getParams(data);
    auto box = choiceImage(*this, data, "box_src", "box");
    auto mark = choiceImage(*this, data, "check_src", "check");
    auto check = VxSprite::create<VxUICheckBox>(0, 0, box, mark, label, labelWidth, params);
    formatButtonText(data, check);
    check->set_textX(wholePart(_loadWidth(data, 0, "text_x")));
    check->set_textY(wholePart(_loadHeight(data, 0, "text_y")));
    check->set_text(label);
    check->set_checked(checked);
    return check;
}

// Missing sizes fall back to radios of 11 by 11, labels 100 wide and rows 25 apart. A width or
// height of 0 stands for "not given" and leaves the group to size itself.
std::shared_ptr<VxUIRadioGroup> VxUI::_loadRadioGroup(const Xml& data) {
    const int32_t radioWidth = wholePart(_loadWidth(data, 11, "radio_width")),
                  radioHeight = wholePart(_loadHeight(data, 11, "radio_height")),
                  H = wholePart(_loadHeight(data, 0, "height")), W = wholePart(_loadWidth(data, 0, "width")),
                  labelWidth = wholePart(_loadWidth(data, 100, "label_width"));
    const auto radioNodes = data.elementsNamed("radio");
    std::vector<std::string> ids, labels;
    // Texts are looked up in document order; the last radio comes first in the group.
    for (const Xml& node : radioNodes) {
        ids.push_back(U::xml_name(node));
        labels.push_back(labelOf(*this, node));
    }
    // Both lists are reversed together so that each id keeps its label: nodes a, b, c give the ids
    // c, b, a.
    std::reverse(ids.begin(), ids.end());
    std::reverse(labels.begin(), labels.end());
    const double ySpace = _loadHeight(data, 25, "y_space");
    const platform::Dynamic params = getParams(data);
    const auto radio = choiceImage(*this, data, "radio_src", "box");
    const auto dot = choiceImage(*this, data, "dot_src", "dot");
    // Paging-button offsets: a later button of the same name wins.
    VxPoint::Ptr prevOffset, nextOffset;
    // A button that is not named leaves its offset null, and other names are ignored.
    for (const Xml& button : data.elementsNamed("button")) {
        const std::string name = U::xml_name(button);
        auto point = [&button] { return VxPoint::get(U::xml_f(button, "x", 0), U::xml_f(button, "y", 0)); };
        if (name == "previous" || name == "prev")
            prevOffset = point();
        else if (name == "next")
            nextOffset = point();
    }
    auto group = VxSprite::create<VxUIRadioGroup>(0, 0, ids, labels, nullptr, ySpace, radioWidth, radioHeight,
                                                  labelWidth, "<X> more...", prevOffset, nextOffset);
    group->set_params(params);
    // A dot without a box is not applied.
    if (!std::holds_alternative<std::monostate>(radio)) group->loadGraphics(radio, dot);
    const int tx = wholePart(_loadWidth(data, 0, "text_x")), ty = wholePart(_loadHeight(data, 0, "text_y"));
    const auto& radios = group->getRadios();
    bool styled = false;
    size_t child = 0;
    // Walking backwards undoes the reversal, so child 0 is the first "radio" node. The index is
    // raised in the loop header, so a null radio still uses up its node and the later ones stay
    // matched.
    for (auto it = radios.rbegin(); it != radios.rend(); ++it, ++child) {
        const auto& radio = *it;
        if (!radio) continue;
        // Each radio is formatted, but the group's active style is taken once, from the first
        // radio that returns a label. It copies that label's font, alignment, colour and border
        // over a white base colour.
        if (auto label = formatButtonText(data, radio); label && !styled) {
            styled = true;
            group->set_activeStyle(std::make_shared<CheckStyle>(
                0xFFFFFF, FontDef::copyFromVxText(*label), label->get_alignment(), label->color,
                BorderDef(label->borderStyle, label->borderColor, label->borderSize, label->borderQuality)));
        }
        radio->set_textX(tx);
        radio->set_textY(ty);
        // The bound guards against a group with more radios than nodes; the extra ones get no
        // tooltip.
        if (child < radioNodes.size()) _loadTooltip(radio, radioNodes[child]);
    }
    // Either side alone is enough to fix the group's size, and only the side that was given is
    // set.
    if (W != 0) {
        group->fixedSize = true;
        group->set_width(W);
    }
    if (H != 0) {
        group->fixedSize = true;
        group->set_height(H);
    }
    return group;
}

}  // namespace vx
