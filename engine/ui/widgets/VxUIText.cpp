/*
 * Fits text to a box by changing the font size, and copies a text widget's look into a new one. A
 * resize sets the box first, then alternates between setting a font size and measuring the freshly
 * rendered graphic.
 */
#include "engine/ui/widgets/VxUIText.h"

#include "engine/graphics/VxGraphic.h"
#include "engine/ui/util/FontFixer.h"
#include "engine/ui/widgets/VxUIWidgetClasses.h"
#include "platform/text/TextField.h"

namespace vx {

VxUIText::VxUIText(double x, double y, double fieldWidth, std::optional<std::string> text, int size, bool embeddedFont)
    : VxText(x, y, fieldWidth, std::move(text), size, embeddedFont) {}

void VxUIText::postConstruct() {
    registerWidgetClasses();
    VxText::postConstruct();
}

double VxUIText::renderedHeight() {
    regenGraphic();
    return graphic ? graphic->height : 0;
}

// The direction comes from the old height against the new: a box that was taller shrinks the font,
// otherwise it grows. From height 30 to 20, D is -1 and the size steps down until the rendered
// height is at most 20.
void VxUIText::resize(double w, double h) {
    const double H = std::max(minimumHeight, h);
    const int D = get_height() > H ? -1 : 1;
    set_width(w);
    set_height(H);
    if (textField) textField->setWidth(get_width());
    const int startSize = get_size();
    double gap = get_height() - renderedHeight();
    const int startLines = textField ? textField->numLines() : 0;
    int steps = 0;
    while (D * gap > 0) {
        if (steps == MAX_RESIZE_STEPS) break;
        // A font below one pixel renders nothing more to measure.
        if (D < 0 && get_size() <= 1) break;
        ++steps;
        set_size(get_size() + D);
        // Growth must not wrap the text onto more lines, so the step that added one is undone.
        if (D > 0 && textField && textField->numLines() > startLines) {
            set_size(get_size() - 1);
            break;
        }
        calcFrame(true);
        gap = H - renderedHeight();
    }
    // Using up all the steps counts as no fit, so the starting size returns.
    if (steps >= MAX_RESIZE_STEPS) set_size(startSize);
    set_size(get_size());
    calcFrame(true);
    set_width(w);
    set_height(H);
}

std::shared_ptr<VxUIText> VxUIText::cloneText() const {
    auto copy = VxSprite::create<VxUIText>();
    copy->set_width(get_width());
    copy->set_height(get_height());
    copy->setFormat(FontFixer::fix(get_font()), get_size(), color);
    copy->set_alignment(get_alignment());
    copy->set_borderStyle(borderStyle);
    copy->set_borderColor(borderColor);
    copy->set_borderSize(borderSize);
    copy->set_borderQuality(borderQuality);
    copy->set_text(text);
    return copy;
}

}  // namespace vx
