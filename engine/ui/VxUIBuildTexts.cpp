// Builder of "text" nodes, and the text lookup by id.
#include "engine/ui/UXmlReaders.h"
#include "engine/ui/VxUI.h"
#include "engine/ui/VxUIText.h"

namespace vx {

// Reads all settings before making the widget, so a rejected node leaves no half-built text
// behind. Width falls back to 100; height falls back to -1, which stands for "not given".
std::shared_ptr<VxUIText> VxUI::_loadText(const Xml& data) {
    const std::string display = getText(data.get("text").value_or(""), U::xml_str(data, "context", true, "ui"), true,
                                        U::xml_str(data, "code", true, ""));
    const int32_t W = wholePart(_loadWidth(data, 100)), H = wholePart(_loadHeight(data, -1));
    const auto font = _loadFontFace(data);
    if (U::xml_bool(data, "input"))
        throw std::runtime_error(
            "VxUI._loadText(): <text> with input has been deprecated. Use <input_text> instead.");
    const std::string align = data.get("align").value_or("");
    const int size = wholePart(_loadHeight(data, 8, "size", "floor"));
    const uint32_t color = _loadColor(data);
    const BorderDef border = _loadBorder(data);
    auto text = VxSprite::create<VxUIText>(0, 0, W, display, size);
    text->setFormat(font, size, color, align.empty() ? std::nullopt : std::optional(align));
    border.apply(*text);
    text->drawFrame();
    if (!data.elementsNamed("param").empty()) text->set_params(getParams(data));
    // Only a positive height that differs from the current one resizes; with the -1 default the
    // text keeps its own height.
    if (H > 0 && text->get_height() != H) text->resize(text->get_width(), H);
    // The constructor already received this string; going through a single space makes the second
    // call a real change of text.
    text->set_text(" ");
    text->set_text(display);
    return text;
}

// Null both for an unknown id and for a widget of another kind.
std::shared_ptr<VxText> VxUI::getVxText(const std::string& key, bool recursive) const {
    return std::dynamic_pointer_cast<VxText>(getAsset(key, recursive));
}

}  // namespace vx
