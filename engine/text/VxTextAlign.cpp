/*
 * Converts alignment between strings and the platform's values, with left as the fallback both
 * ways.
 */
#include "engine/text/VxTextAlign.h"

namespace vx {

using platform::TextFormatAlign;

std::string VxTextAlign::fromOpenFL(std::optional<TextFormatAlign> align) {
    if (!align) return LEFT;
    switch (*align) {
        case TextFormatAlign::CENTER: return CENTER;
        case TextFormatAlign::JUSTIFY: return JUSTIFY;
        case TextFormatAlign::RIGHT: return RIGHT;
        default: return LEFT;
    }
}

TextFormatAlign VxTextAlign::toOpenFL(const std::optional<std::string>& align) {
    // An empty optional is unequal to every string, so it passes all three tests and ends as left.
    if (align == CENTER) return TextFormatAlign::CENTER;
    if (align == JUSTIFY) return TextFormatAlign::JUSTIFY;
    if (align == RIGHT) return TextFormatAlign::RIGHT;
    return TextFormatAlign::LEFT;
}

}  // namespace vx
