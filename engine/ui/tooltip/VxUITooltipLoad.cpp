// Tooltip definitions of widget nodes, and the font and border readers they use.
#include "engine/ui/interfaces/IVxUIState.h"
#include "engine/ui/layout/VxUI.h"
#include "engine/ui/tooltip/VxUITooltipManager.h"
#include "engine/ui/util/UXmlReaders.h"

namespace vx {
// fromXML() has read "size" as a plain number; here it is read again through _loadHeight(), 8 when
// absent. set_size() also writes format.size, so the size that fontSize() fits to the font file
// must be stored after it.
FontDef VxUI::_loadFontDef(const Xml& data) const {
    FontDef def = FontDef::fromXML(data);
    const int size = wholePart(_loadHeight(data, 8, "size"));
    def.set_size(size);
    def.format.size = fontSize(def.file.empty() ? std::nullopt : std::optional<std::string>(def.file), size);
    return def;
}

BorderDef VxUI::_loadBorder(const Xml& data) const {
    BorderDef def = BorderDef::fromXML(data);
    // Replaces the plain number fromXML() took from "border_size": the text is resolved with 1 as
    // the default, rounded as "floor" asks and cut to a whole number.
    def.size = wholePart(doRound(_getDataSize("h", U::xml_str(data, "border_size", true), 1), getRound(data, "floor")));
    return def;
}

void VxUI::_loadTooltip(const Widget& thing, const Xml& data) const {
    const Xml node = firstNamed(data, "tooltip");
    if (!node || !thing) return;
    // Read first, so a fault in the node stops the loading also when nothing takes the tooltip.
    auto info = _loadTooltipData(node);
    const auto screen = getLeafUIState();
    const auto manager = screen ? screen->get_tooltips() : nullptr;
    // No UI screen open, or one without tooltips: nothing to register with.
    if (!manager) return;
    manager->add(tooltipTarget(thing), std::move(info));
}

// Merges the node with "default:tooltip", then with the definition that "use_def" names on the
// merged node. The text and style readers write through info.style untested, so a new TooltipInfo
// must already have a style.
TooltipInfo::Ptr VxUI::_loadTooltipData(const Xml& tooltip) const {
    auto info = std::make_shared<TooltipInfo>();
    Xml node = tooltip;
    if (const Xml definition = getDefinition("default:tooltip")) node = consolidateData(node, definition, true);
    if (node.exists("use_def"))
        if (const Xml definition = getDefinition(U::xml_str(node, "use_def", true)))
            node = consolidateData(node, definition, true);
    // The tooltip's own text goes to the title. A title child, read later, replaces offset, font,
    // width and border, but an empty text does not overwrite: "Save" here stays when the title
    // child has no text.
    if (node.exists("text")) _loadTooltipText(node, "text", *info);
    if (const Xml title = firstNamed(node, "title")) _loadTooltipText(title, "text", *info);
    if (const Xml body = firstNamed(node, "body")) _loadTooltipText(body, "text", *info);
    info->anchor = _loadAnchor(node);
    _loadTooltipStyle(node, *info);
    return info;
}

void VxUI::_loadTooltipText(const Xml& textNode, const std::string& attribute, TooltipInfo& info) const {
    if (!textNode.isElement() && !textNode.isDocument())
        throw platform::XmlError("Bad node type, expected Element but found " + textNode.kindName());
    // Name, text and offset are taken before the "use_def" merge below, so the definition named
    // there can give font, border, colour and width, but not the words or their place.
    const std::string nodeName = textNode.isDocument() ? "Document" : textNode.name();
    const std::string text = _loadString(textNode, attribute);
    auto offset = std::make_shared<VxPoint>(_loadWidth(textNode, 0, "x"), _loadHeight(textNode, 0, "y"));
    Xml node = textNode;
    if (node.exists("use_def"))
        if (const Xml definition = getDefinition(U::xml_str(node, "use_def", true)))
            node = consolidateData(node, definition);
    auto border = std::make_shared<BorderDef>(_loadBorder(node));
    auto font = std::make_shared<FontDef>(_loadFontDef(node));
    // _loadFontDef() leaves opaque white where no colour is given; tooltip text defaults to opaque
    // black, so the colour is read again.
    font->format.color = U::xml_color(node, "color", false, 0xFF000000u);
    const int32_t width = wholePart(_loadWidth(node, -1, "width"));
    TooltipStyle& style = *info.style;
    if (nodeName == "body") {
        if (!text.empty()) info.body = text;
        style.bodyOffset = offset;
        style.bodyFormat = font;
        style.bodyWidth = width;
        style.bodyBorder = border;
    } else if (nodeName == "title" || nodeName == "tooltip") {
        if (!text.empty()) info.title = text;
        style.titleOffset = offset;
        style.titleFormat = font;
        style.titleWidth = width;
        style.titleBorder = border;
    }
}

void VxUI::_loadTooltipStyle(const Xml& node, TooltipInfo& info) const {
    TooltipStyle& style = *info.style;
    style.background = U::xml_color(node, "background");
    style.borderSize = U::xml_i(node, "border", -1);
    style.borderColor = U::xml_color(node, "border_color");
    // An empty attribute is stored as an empty asset, while an absent one leaves the field unset
    // for styleFix() to fill.
    if (const auto arrow = node.get("arrow")) style.arrow = VxGraphicAsset(arrow->empty() ? "" : U::xml_gfx(node, "arrow"));
    else style.arrow.reset();
    style.autoSizeHorizontal = U::xml_bool(node, "auto_size_horizontal", true);
    style.autoSizeVertical = U::xml_bool(node, "auto_size_vertical", true);
    // -1 means no common padding. With "pad_all" 5 all four sides are 5 and "pad_left" is not
    // read; without it each side is read alone and is 0 when absent.
    const int32_t all = wholePart(_loadHeight(node, -1, "pad_all"));
    if (all == -1) {
        style.leftPadding = wholePart(_loadWidth(node, 0, "pad_left"));
        style.rightPadding = wholePart(_loadWidth(node, 0, "pad_right"));
        style.topPadding = wholePart(_loadHeight(node, 0, "pad_top"));
        style.bottomPadding = wholePart(_loadHeight(node, 0, "pad_bottom"));
    } else {
        style.leftPadding = style.rightPadding = style.topPadding = style.bottomPadding = all;
    }
}

}  // namespace vx
