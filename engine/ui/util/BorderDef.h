#pragma once
#include <cstdint>

#include "engine/text/VxTextBorderStyle.h"
#include "platform/runtime/Xml.h"

namespace vx {

class VxText;

// A text border: style, colour, thickness and drawing quality.
class BorderDef {
public:
    explicit BorderDef(VxTextBorderStyle style = VxTextBorderStyle::NONE, uint32_t color = 0, double size = 1,
                       double quality = 1)
        : style(style), color(color), size(size), quality(quality) {}

    VxTextBorderStyle style;
    uint32_t color;
    double size;
    double quality;

    VxText& apply(VxText& text) const;
    BorderDef clone() const { return *this; }
    // "border" (case-sensitive words), else the first of the shorthands "shadow", "outline",
    // "outline_fast" that names a colour; "border_color", "border_size", "border_quality".
    static BorderDef fromXML(const platform::XmlNode& node);
};

}  // namespace vx
