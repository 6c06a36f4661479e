// Completing and copying tooltip styles.
#include "engine/ui/tooltip/VxUITooltip.h"

namespace vx {
namespace {

// Pointer fields copy the pointer, not the object: a style without a title font then shares the
// default's FontDef, and a later change to it shows in both.
template <class T>
void fillFrom(T& field, const T& source) {
    if (!field) field = source;
}

// Sizes are judged by TooltipStyle::missing() and not by a bare test for a value, so that function
// alone decides when a size counts as not given.
void fillSize(std::optional<int32_t>& field, const std::optional<int32_t>& source) {
    if (TooltipStyle::missing(field)) field = source;
}

// A new object on each call, so title and body never share a fallback font.
std::shared_ptr<FontDef> defaultFont() {
    auto font = std::make_shared<FontDef>("");
    font->format.size = 8;
    font->format.color = 0xFF000000u;
    return font;
}

std::shared_ptr<BorderDef> defaultBorder() {
    return std::make_shared<BorderDef>(VxTextBorderStyle::NONE, 0, 0, 1);
}

// Completes a font that was given only in part, field by field; does nothing when either side is
// null.
void fillFontsFrom(const std::shared_ptr<FontDef>& font, const std::shared_ptr<FontDef>& source) {
    if (!font || !source) return;
    VxUITooltip::fillFontDefNulls(*font, *source);
    VxUITooltip::fillFormatNulls(font->format, source->format);
}

}  // namespace

// Completes the style in place and returns the same object, or a new one for null. The style's own
// value wins, then defaultStyle, then the fixed values at the end: a missing titleWidth becomes
// 150 if the default has 150, and 100 if that is missing too.
TooltipStyle::Ptr VxUITooltip::styleFix(TooltipStyle::Ptr style, const TooltipStyle::Ptr& defaultStyle) {
    if (!style) style = std::make_shared<TooltipStyle>();
    TooltipStyle& s = *style;
    if (defaultStyle) {
        const TooltipStyle& d = *defaultStyle;
        fillFrom(s.titleFormat, d.titleFormat);
        fillFrom(s.bodyFormat, d.bodyFormat);
        fillFrom(s.titleBorder, d.titleBorder);
        fillFrom(s.bodyBorder, d.bodyBorder);
        fillFrom(s.titleOffset, d.titleOffset);
        fillFrom(s.bodyOffset, d.bodyOffset);
        fillFrom(s.background, d.background);
        fillFrom(s.borderColor, d.borderColor);
        fillFrom(s.arrow, d.arrow);
        fillSize(s.borderSize, d.borderSize);
        fillSize(s.titleWidth, d.titleWidth);
        fillSize(s.bodyWidth, d.bodyWidth);
        fillFrom(s.autoSizeHorizontal, d.autoSizeHorizontal);
        fillFrom(s.autoSizeVertical, d.autoSizeVertical);
        fillSize(s.leftPadding, d.leftPadding);
        fillSize(s.rightPadding, d.rightPadding);
        fillSize(s.topPadding, d.topPadding);
        fillSize(s.bottomPadding, d.bottomPadding);
        // Follows the whole-field copies above. A font just taken over from the default is the
        // default's own object, and filling it from itself changes nothing.
        fillFontsFrom(s.titleFormat, d.titleFormat);
        fillFontsFrom(s.bodyFormat, d.bodyFormat);
    }
    if (!s.titleFormat) s.titleFormat = defaultFont();
    if (!s.bodyFormat) s.bodyFormat = defaultFont();
    if (!s.titleBorder) s.titleBorder = defaultBorder();
    if (!s.bodyBorder) s.bodyBorder = defaultBorder();
    if (!s.titleOffset) s.titleOffset = std::make_shared<VxPoint>(0, 0);
    if (!s.bodyOffset) s.bodyOffset = std::make_shared<VxPoint>(0, 0);
    if (!s.background) s.background = 0x00FFFFCAu;
    if (!s.borderColor) s.borderColor = 0xFF000000u;
    if (!s.arrow) s.arrow = DEFAULT_ARROW;
    if (TooltipStyle::missing(s.borderSize)) s.borderSize = 1;
    if (TooltipStyle::missing(s.titleWidth)) s.titleWidth = 100;
    if (TooltipStyle::missing(s.bodyWidth)) s.bodyWidth = 100;
    if (!s.autoSizeHorizontal) s.autoSizeHorizontal = true;
    if (!s.autoSizeVertical) s.autoSizeVertical = true;
    // Walks over addresses so that the fallback is written to the style's own fields.
    for (auto* padding : {&s.leftPadding, &s.rightPadding, &s.topPadding, &s.bottomPadding})
        if (TooltipStyle::missing(*padding)) *padding = 0;
    return style;
}

TooltipStyle::Ptr VxUITooltip::cloneStyle(const TooltipStyle::Ptr& style) {
    if (!style) return nullptr;
    // This copies the pointers only; the lines below give the clone its own fonts, borders and
    // offsets. A pointer field added to TooltipStyle needs the same, or a change to the clone
    // would reach the original.
    auto copy = std::make_shared<TooltipStyle>(*style);
    auto cloneFont = [](const std::shared_ptr<FontDef>& f) {
        return f ? std::make_shared<FontDef>(f->clone()) : nullptr;
    };
    auto cloneBorder = [](const std::shared_ptr<BorderDef>& b) {
        return b ? std::make_shared<BorderDef>(b->clone()) : nullptr;
    };
    auto clonePoint = [](const VxPoint::Ptr& p) { return p ? VxPoint::get(p->x(), p->y()) : nullptr; };
    copy->titleFormat = cloneFont(style->titleFormat);
    copy->bodyFormat = cloneFont(style->bodyFormat);
    copy->titleBorder = cloneBorder(style->titleBorder);
    copy->bodyBorder = cloneBorder(style->bodyBorder);
    copy->titleOffset = clonePoint(style->titleOffset);
    copy->bodyOffset = clonePoint(style->bodyOffset);
    return copy;
}

void VxUITooltip::fillFontDefNulls(FontDef& target, const FontDef& source) {
    // A size of 0 counts as not given. The source is copied because get_size() updates the object
    // it is called on.
    if (target.get_size() == 0) target.set_size(FontDef(source).get_size());
    if (target.name.empty()) target.name = source.name;
    if (target.file.empty()) target.file = source.file;
    if (target.extension.empty()) target.extension = source.extension;
    if (!target.border && source.border) target.border = source.border->clone();
}

void VxUITooltip::fillFormatNulls(platform::TextFormat& target, const platform::TextFormat& source) {
    // Starts from the source and lays the target over it, so fields set in the target win: size 12
    // without a colour, over size 8 in black, gives 12 in black.
    platform::TextFormat filled = source;
    filled.merge(target);
    target = filled;
}

}  // namespace vx
