/*
 * Styles a text, setting border, colour and alignment last so that they override the font's own.
 */
#include "engine/ui/util/ButtonLabelStyle.h"

#include "engine/text/VxText.h"

namespace vx {

void ButtonLabelStyle::apply(VxText& text) const {
    if (font) font->apply(nullptr, &text);
    if (border) border->apply(text);
    if (color) text.set_color(*color);
    if (align) text.set_alignment(*align);
}

}  // namespace vx
