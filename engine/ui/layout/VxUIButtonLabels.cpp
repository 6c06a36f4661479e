// The look of button and check box labels from a node's "text" child, and label styles.
#include "engine/ui/layout/VxUI.h"
#include "engine/ui/util/ButtonLabelStyle.h"
#include "engine/ui/util/UXmlReaders.h"
#include "engine/ui/widgets/VxUIButton.h"
#include "engine/ui/widgets/VxUICheckBox.h"
#include "engine/ui/widgets/VxUIText.h"

namespace vx {
namespace {

using Color = std::optional<uint32_t>;

// The per-state label fields every UI button has, whatever its label type:
// [untoggled, toggled][up, over, down].
struct LabelStates {
    // These point straight into the button's own fields, so a write changes the button at once.
    // The struct owns nothing and must not outlive the button.
    Color* colors[2][3];
    bool* visibles[2][3];

    // Works for any type that has these twelve fields, which spares the two button types a common
    // base for them.
    template <class B>
    static LabelStates of(B& b) {
        return {{{&b.up_color, &b.over_color, &b.down_color},
                 {&b.up_toggle_color, &b.over_toggle_color, &b.down_toggle_color}},
                {{&b.up_visible, &b.over_visible, &b.down_visible},
                 {&b.up_toggle_visible, &b.over_toggle_visible, &b.down_toggle_visible}}};
    }
    // The first index is the toggled row, so a bool can be passed: false picks row 0, true row 1.
    Color& color(int toggled, int state) const { return *colors[toggled][state]; }
};

// 0 up, 1 over, 2 down; -1 for any other name.
int labelState(const std::string& name) {
    // An empty name counts as up, so a color child without a name sets the normal state.
    if (name.empty() || name == "up" || name == "normal" || name == "inactive") return 0;
    if (name == "over" || name == "hover" || name == "hilight" || name == "active") return 1;
    if (name == "down" || name == "pressed" || name == "pushed") return 2;
    return -1;
}

// The first text of a sprite button's label: the label itself, or the first text member of its group.
std::shared_ptr<VxText> textOfSpriteLabel(const std::shared_ptr<VxSprite>& label) {
    if (auto text = std::dynamic_pointer_cast<VxText>(label)) return text;
    // Only direct members are looked at; a text inside a nested group is not found.
    if (auto group = std::dynamic_pointer_cast<VxSpriteGroup>(label); group && group->group && group->group->members)
        for (const auto& member : *group->group->members)
            if (auto text = std::dynamic_pointer_cast<VxText>(member)) return text;
    return nullptr;
}

// The per-state label fields of a UI button of either label type; none for anything else.
std::optional<LabelStates> statesOf(const std::shared_ptr<VxSprite>& target) {
    std::optional<LabelStates> states;
    // The callback receives the button as its concrete type, which LabelStates::of needs to reach
    // the fields. If it is not called, states stays empty.
    if (target) withUIButton(*target, [&](auto& button) { states = LabelStates::of(button); });
    return states;
}

// Color 0 is read as "not set" here. An empty optional is a different case and stays empty.
void fallBack(Color& field, const Color& from) {
    if (field && *field == 0) field = from;
}

}  // namespace

// Formats the label from the first "text" child and fills the button's state colors. Null means
// there was no such child, no button, an unsupported widget or no label; in the last case the
// colors have still been written.
std::shared_ptr<VxText> VxUI::formatButtonText(const Xml& data, const Widget& button) const {
    const auto texts = data ? data.elementsNamed("text") : std::vector<Xml>{};
    if (texts.empty() || !button) return nullptr;
    const Xml& text = texts.front();
    const std::string useDef = U::xml_str(text, "use_def", true);
    // From here on values are read from the merged node, so the "text" child and its definition
    // act as one.
    const Xml info = consolidateData(text, useDef.empty() ? Xml() : getDefinition(useDef));
    const auto font = _loadFontFace(info);
    const int size = wholePart(_loadHeight(info, 8, "size", "floor"));
    const uint32_t color = _loadColor(info);
    const double width = U::xml_f(info, "width", 0);
    const BorderDef border = _loadBorder(info);
    std::string align = U::xml_str(info, "align", true);

    std::shared_ptr<VxSprite> target = button;
    // A check box is not itself the button: its inner button holds the states and the label. Its
    // text is forced to the left whatever the node says, while other buttons default to center.
    if (auto check = std::dynamic_pointer_cast<VxUICheckBox>(button)) {
        target = check->button;
        align = "left";
    } else if (align.empty()) {
        align = "center";
    }
    const auto states = statesOf(target);
    if (!states) return nullptr;
    const auto textButton = std::dynamic_pointer_cast<VxUIButton>(target);
    const auto spriteButton = std::dynamic_pointer_cast<VxUISpriteButton>(target);
    std::shared_ptr<VxText> label;
    if (textButton)
        label = textButton->label;
    else if (spriteButton)
        label = textOfSpriteLabel(spriteButton->label);
    // All three untoggled states start with the text's own color, so a state without a "color"
    // child keeps it. The toggled row keeps what the button already had.
    for (int state = 0; state < 3; ++state) states->color(0, state) = color;
    if (label) {
        // Width 0 stands for "not given" and leaves the label's width alone.
        if (width != 0) {
            label->set_width(width);
            label->resetHelpers();
        }
        const std::optional<std::string> alignment = align.empty() ? std::nullopt : std::optional(align);
        if (textButton)
            textButton->setLabelFormat(font, size, color, alignment);
        else
            label->setFormat(font, size, color, alignment);
        label->set_borderStyle(border.style);
        label->set_borderColor(border.color);
        label->set_borderSize(border.size);
        label->set_borderQuality(border.quality);
        if (auto uiText = std::dynamic_pointer_cast<VxUIText>(label)) uiText->drawFrame();
        // Centering waits until width, font and border are set, since each of them can change the
        // space the label takes.
        if (textButton) textButton->autoCenterLabel();
        if (spriteButton) spriteButton->autoCenterLabel();
    }
    // Each "color" child overrides one cell: its name picks the state and "toggle" the row.
    // Unknown state names are skipped, and visible defaults to true.
    for (const Xml& child : info.elementsNamed("color")) {
        const Color c = _loadColor(child);
        const bool visible = U::xml_bool(child, "visible", true);
        const bool toggled = U::xml_bool(child, "toggle");
        const int state = labelState(U::xml_name(child));
        if (state < 0) continue;
        states->color(toggled, state) = c;
        *states->visibles[toggled][state] = visible;
    }
    // The order matters, as each step uses the result of the one before. With up red and both over
    // and down at 0, over becomes red and down then copies red from over. Toggled states come
    // last, so they inherit finished untoggled colors.
    fallBack(states->color(0, 1), states->color(0, 0));
    fallBack(states->color(0, 2), states->color(0, 1));
    for (int state = 0; state < 3; ++state) fallBack(states->color(1, state), states->color(0, state));
    if (label) {
        // The label is shown in its untoggled up state, so that state's values are applied
        // directly.
        label->set_visible(*states->visibles[0][0]);
        label->set_color(states->color(0, 0).value_or(0xFFFFFFFF));
    }
    return label;
}

std::shared_ptr<ButtonLabelStyle> VxUI::getLabelStyleFromData(const Xml& data) const {
    // An empty align is passed on as no alignment at all, not as an empty string.
    const std::string align = data.get("align").value_or("");
    return std::make_shared<ButtonLabelStyle>(_loadFontDef(data), align.empty() ? std::nullopt : std::optional(align),
                                              _loadColor(data), _loadBorder(data));
}

std::shared_ptr<ButtonLabelStyle> VxUI::getLabelStyleFromDefinition(const std::string& key, bool recursive) const {
    const Xml definition = getDefinition(key, recursive);
    // An unknown key gives null rather than a default style.
    return definition ? getLabelStyleFromData(definition) : nullptr;
}

}  // namespace vx
