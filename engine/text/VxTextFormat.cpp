/*
 * Fills an extra text format: omitted colour, bold and italic stay unset, while an omitted border
 * colour becomes 0.
 */
#include "engine/text/VxTextFormat.h"

namespace vx {

VxTextFormat::VxTextFormat(std::optional<uint32_t> fontColor, std::optional<bool> bold, std::optional<bool> italic,
                           std::optional<uint32_t> borderColor)
    : borderColor(borderColor.value_or(0)) {
    format.color = fontColor;
    format.bold = bold;
    format.italic = italic;
}

}  // namespace vx
