// Builders of "text" and "input_text" nodes, and the text lookup by id.
#include "engine/math/VxColor.h"
#include "engine/ui/layout/VxUI.h"
#include "engine/ui/util/UXmlReaders.h"
#include "engine/ui/widgets/VxUIInputText.h"
#include "engine/ui/widgets/VxUIText.h"

namespace vx {

// The text is built in a fixed order: create, format, border, frame, params, height, and last the
// string again. Throws when the node still asks for input.
std::shared_ptr<VxUIText> VxUI::_loadText(const Xml& data) {
    // A definition that was not found: nothing to build.
    if (!data) return nullptr;
    const std::string display = getText(data.get("text").value_or(""), U::xml_str(data, "context", true, "ui"), true,
                                        U::xml_str(data, "code", true, ""));
    // Width falls back to 100. Height falls back to -1, which leaves the height the text has after
    // formatting.
    const int32_t W = wholePart(_loadWidth(data, 100)), H = wholePart(_loadHeight(data, -1));
    const auto font = _loadFontFace(data);
    if (U::xml_bool(data, "input"))
        throw std::runtime_error(
            "VxUI._loadText(): <text> with input has been deprecated. Use <input_text> instead.");
    const std::string align = data.get("align").value_or("");
    // The font size is read through the height loader from the "size" attribute, with 8 as the
    // default and "floor" as the rounding rule.
    const int size = wholePart(_loadHeight(data, 8, "size", "floor"));
    const uint32_t color = _loadColor(data);
    const BorderDef border = _loadBorder(data);
    auto text = VxSprite::create<VxUIText>(0, 0, W, display, size);
    text->setFormat(font, size, color, align.empty() ? std::nullopt : std::optional(align));
    border.apply(*text);
    text->drawFrame();
    if (!data.elementsNamed("param").empty()) text->set_params(getParams(data));
    // The height is compared only now because font, size and border are already set. The width
    // passed on is the current one, so only the height changes.
    if (H > 0 && text->get_height() != H) text->resize(text->get_width(), H);
    // The string was already given at creation. Going through a blank makes the next call a real
    // change of text, made with the final format, params and size in place.
    text->set_text(" ");
    text->set_text(display);
    return text;
}

std::shared_ptr<VxUIInputText> VxUI::_loadInputText(const Xml& data) {
    const std::string display = getText(data.get("text").value_or(""), U::xml_str(data, "context", true, "ui"), true,
                                        U::xml_str(data, "code", true, ""));
    const int32_t W = wholePart(_loadWidth(data, 100)), H = wholePart(_loadHeight(data, -1));
    const auto font = _loadFontFace(data);
    const std::string align = data.get("align").value_or("");
    const int size = wholePart(_loadHeight(data, 8, "size"));
    const uint32_t color = _loadColor(data);
    const BorderDef border = _loadBorder(data);
    // A missing background is read as 0x00000000, and a color that can't be parsed also ends as 0.
    const auto background = VxColor::fromString(U::xml_str(data, "background", true, "0x00000000"));
    auto input = VxSprite::create<VxUIInputText>(0, 0, W, display, size, color, background ? background->argb() : 0);
    input->set_passwordMode(U::xml_bool(data, "password_mode"));
    const std::string forceCase = U::xml_str(data, "force_case", true, "");
    // Any word not listed below, or no attribute, keeps ALL_CASES.
    int caseMode = VxInputText::ALL_CASES;
    if (forceCase == "upper" || forceCase == "upper_case" || forceCase == "uppercase") caseMode = VxInputText::UPPER_CASE;
    if (forceCase == "lower" || forceCase == "lower_case" || forceCase == "lowercase") caseMode = VxInputText::LOWER_CASE;
    // One-letter forms stop the load with an exception instead of quietly falling back to
    // ALL_CASES.
    if (forceCase == "u" || forceCase == "l")
        throw std::runtime_error("VxUI._loadInputText(): 1 letter values have been deprecated (force_case attribute).");
    std::string filter = U::xml_str(data, "filter", true, "");
    // Dropping the underscores lets one spelling stand for several: "only_alpha" becomes
    // "onlyalpha" and selects ONLY_ALPHA. The names compared below must therefore be written
    // without underscores.
    std::erase(filter, '_');
    int filterMode = VxInputText::NO_FILTER;
    if (filter == "alpha" || filter == "onlyalpha") filterMode = VxInputText::ONLY_ALPHA;
    if (filter == "num" || filter == "numeric" || filter == "onlynumeric") filterMode = VxInputText::ONLY_NUMERIC;
    if (filter == "alphanum" || filter == "alphanumeric" || filter == "onlyalphanumeric")
        filterMode = VxInputText::ONLY_ALPHANUMERIC;
    if (filter == "a" || filter == "an" || filter == "n")
        throw std::runtime_error("VxUI._loadInputText(): 1 letter values have been deprecated (filter attribute).");
    // Case and filter modes are set after the format, and params after both, so a param handler
    // meets a fully configured field.
    input->setFormat(font, size, color, align.empty() ? std::nullopt : std::optional(align));
    input->set_forceCase(caseMode);
    input->set_filterMode(filterMode);
    border.apply(*input);
    input->drawFrame();
    if (!data.elementsNamed("param").empty()) setWidgetParams(input, getParams(data));
    if (H > 0 && input->get_height() != H) input->resize(input->get_width(), H);
    return input;
}

// Null comes back both when there is no such asset and when the asset is not a VxText, so callers
// can't tell the two apart.
std::shared_ptr<VxText> VxUI::getVxText(const std::string& key, bool recursive) const {
    return std::dynamic_pointer_cast<VxText>(getAsset(key, recursive));
}

}  // namespace vx
