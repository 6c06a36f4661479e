/*
 * Resolves texts, fonts and colours for UI layouts. Text goes through the object's own tongue,
 * then the fallback function, and otherwise comes back as the flag itself. The static font helpers
 * have no object to ask, so they take whatever tongue the shared screenTongue() lookup yields at
 * the time of the call. The _load helpers read XML attributes and feed them into these lookups.
 */
#include "engine/ui/util/VxUILayoutText.h"

#include "engine/ui/util/UFonts.h"
#include "engine/ui/util/UTextUtil.h"
#include "engine/ui/util/UXmlReaders.h"

namespace vx {
namespace {

std::shared_ptr<IFireTongue> currentTongue() {
    // Tests the std::function first, since calling an empty one throws std::bad_function_call.
    auto& lookup = VxUILayoutText::screenTongue();
    return lookup ? lookup() : nullptr;
}

}  // namespace

std::string VxUILayoutText::getText(const std::string& flag, const std::string& context, bool safe,
                                    const std::string& code) const {
    if (_ptr_tongue) return formatFromCode(_ptr_tongue->get(flag, context, safe), code);
    if (getTextFallback) return formatFromCode(getTextFallback(flag, context, safe), code);
    return flag;
}

std::string VxUILayoutText::_loadString(const platform::XmlNode& node, const std::string& att) const {
    return getText(U::xml_str(node, att), U::xml_str(node, "context", true, "ui"), true,
                   U::xml_str(node, "code", true));
}

std::string VxUILayoutText::formatFromCode(const std::string& text, const std::string& code) {
    return U::strCase(text, code);
}

// Returns a reference so that the lookup can be installed by assignment; the static local is
// shared by all layouts and starts out empty.
std::function<std::shared_ptr<IFireTongue>()>& VxUILayoutText::screenTongue() {
    static std::function<std::shared_ptr<IFireTongue>()> lookup;
    return lookup;
}

std::string VxUILayoutText::font(const std::string& name, const std::string& style, const std::string& extension) {
    auto t = currentTongue();
    return U::font(t ? t->getFont(name) : name, style, extension);
}

int VxUILayoutText::fontSize(const std::optional<std::string>& name, int size) {
    // A missing name reaches the tongue as an empty string.
    auto t = currentTongue();
    return t ? t->getFontSize(name.value_or(""), size) : size;
}

std::string VxUILayoutText::fontStr(const std::string& name, const std::string& style) {
    auto t = currentTongue();
    return U::_font(t ? t->getFont(name) : name, style);
}

std::optional<std::string> VxUILayoutText::_loadFontFace(const platform::XmlNode& node) {
    std::string face = U::xml_str(node, "font");
    if (face.empty()) return std::nullopt;
    // Goes through font(), so the current tongue's font swap applies here too.
    return font(face, U::xml_str(node, "style"));
}

uint32_t VxUILayoutText::_loadColor(const platform::XmlNode& node, const std::string& att, uint32_t def) {
    std::string text = U::xml_str(node, att);
    if (text.empty() && node.isElement() && node.name() == att) text = U::xml_str(node, "value");
    if (text.empty()) return def;
    return U::parseHex(text);
}

}  // namespace vx
