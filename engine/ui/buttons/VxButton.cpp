/*
 * Gives a button a text label that is created when first needed: in postConstruct from the
 * constructor's text, or later by set_text. The base button's offsets and alphas place and fade
 * it, and resetHelpers fits it to the width.
 */
#include "engine/ui/buttons/VxButton.h"

#include "platform/runtime/IntMath.h"

namespace vx {

VxButton::VxButton(double x, double y, std::optional<std::string> text, VxButtonEvent::Callback onClick)
    : VxTypedButton<VxText>(x, y, std::move(onClick)), initialText_(std::move(text)) {
    // Added to the offsets the base has set up, for each state, and before initLabel reads the
    // NORMAL one.
    for (auto& offset : labelOffsets) offset->add(-1, 3);
}

void VxButton::postConstruct() {
    VxTypedButton<VxText>::postConstruct();
    initLabel(initialText_);
    initialText_.reset();
}

void VxButton::initLabel(const std::optional<std::string>& text) {
    if (!text) return;
    auto text_ = VxSprite::create<VxText>(x + labelOffsets[NORMAL]->x(), y + labelOffsets[NORMAL]->y(), 80, *text);
    set_label(text_);
    text_->setFormat(std::nullopt, 8, 0x333333, std::string("center"));
    // Starts with the alpha of the present state, which need not be NORMAL when set_text creates
    // the label late.
    text_->set_alpha(labelAlphas[size_t(status)]);
    text_->drawFrame(true);
}

std::optional<std::string> VxButton::get_text() const {
    if (!label) return std::nullopt;
    return label->nullableText();
}

// With neither label nor text, initLabel returns at once and the button stays without a label.
std::optional<std::string> VxButton::set_text(const std::optional<std::string>& text) {
    if (!label)
        initLabel(text);
    else if (text)
        label->set_text(*text);
    else
        label->set_text(std::nullopt);
    return text;
}

void VxButton::resetHelpers() {
    VxTypedButton<VxText>::resetHelpers();
    if (!label) return;
    int fieldWidth = platform::toInt32(get_width());
    label->frameWidth = fieldWidth;
    label->set_fieldWidth(fieldWidth);
    label->set_size(label->get_size());
}

}  // namespace vx
