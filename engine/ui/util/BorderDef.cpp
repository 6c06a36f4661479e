/*
 * Reads a text border from XML attributes and puts it on a text. An explicit "border" word takes
 * precedence over the shorthand attributes, whose value gives the colour along with the style.
 */
#include "engine/ui/util/BorderDef.h"

#include <string>
#include <utility>

#include "engine/math/VxColor.h"
#include "engine/text/VxText.h"
#include "engine/ui/util/UXmlReaders.h"

namespace vx {
namespace {

// Lets a shorthand be switched off by word as well as by leaving it out.
bool namesABorder(const std::string& value) { return !value.empty() && value != "false" && value != "none"; }

}  // namespace

VxText& BorderDef::apply(VxText& text) const {
    text.set_borderStyle(style);
    text.set_borderColor(color);
    text.set_borderSize(size);
    text.set_borderQuality(quality);
    return text;
}

BorderDef BorderDef::fromXML(const platform::XmlNode& node) {
    std::string border = U::xml_str(node, "border");
    BorderDef def(VxTextBorderStyle::NONE, *U::xml_color(node, "border_color", false, 0u), U::xml_f(node, "border_size", 1),
                  U::xml_f(node, "border_quality", 0));
    // Any non-empty word ends the reading here: an unknown one leaves the style at NONE, and the
    // shorthands are not looked at.
    if (!border.empty()) {
        if (border == "outline") def.style = VxTextBorderStyle::OUTLINE;
        if (border == "outline_fast") def.style = VxTextBorderStyle::OUTLINE_FAST;
        if (border == "shadow") def.style = VxTextBorderStyle::SHADOW;
        return def;
    }
    const std::pair<std::string, VxTextBorderStyle> shorthands[] = {
        {U::xml_str(node, "shadow", true), VxTextBorderStyle::SHADOW},
        {U::xml_str(node, "outline", true), VxTextBorderStyle::OUTLINE},
        {U::xml_str(node, "outline_fast"), VxTextBorderStyle::OUTLINE_FAST},
    };
    // The first usable shorthand wins: shadow "none" with outline "red" gives an outline. Its
    // colour replaces "border_color", and becomes 0 when it cannot be read.
    for (const auto& [value, style] : shorthands) {
        if (!namesABorder(value)) continue;
        def.style = style;
        auto color = VxColor::fromString(value);
        def.color = color ? color->argb() : 0;
        break;
    }
    return def;
}

}  // namespace vx
