// Changing widgets after loading, size limits, resize ratios and points, and failure checks.
#include "engine/ui/layout/VxUI.h"
#include "engine/ui/util/UXmlReaders.h"
#include "platform/runtime/NumberParse.h"

namespace vx {

void VxUI::_changeThing(const Xml& data) {
    const Widget thing = getAsset(U::xml_name(data));
    if (!thing) return;
    // -1 marks a side the node doesn't mention, and such a side keeps its present size. A node
    // with only width 200, applied to a 100 by 30 widget, asks for 200 by 30.
    double newWidth = -1, newHeight = -1;
    if (data.exists("height")) newHeight = _loadHeight(data, 10);
    if (data.exists("width")) newWidth = _loadWidth(data, 10);
    // Texts change before the resize, so a side that isn't given is read from the widget as it
    // stands with its new text.
    changeTexts(data, thing);
    if (isResizable(thing) && (newWidth != -1 || newHeight != -1))
        resizeWidget(thing, newWidth != -1 ? newWidth : thing->get_width(),
                     newHeight != -1 ? newHeight : thing->get_height());
    // Params are applied even if the widget can't be resized or no size was given.
    _changeParamsThing(data);
}

// Looks the widget up by name itself, so it can also be used alone, without the size and text
// changes.
void VxUI::_changeParamsThing(const Xml& data) {
    const Widget thing = getAsset(U::xml_name(data));
    if (!thing || data.elementsNamed("param").empty()) return;
    setWidgetParams(thing, getParams(data));
}

// Each side is limited by itself, with no regard for proportions. The resize is one call with both
// sides, and a widget already within its limits is not touched.
void VxUI::_resizeThing(const Widget& thing, const SizeLimits& bounds) {
    if (!thing) return;
    double w = thing->get_width(), h = thing->get_height();
    bool changed = false;
    if (bounds.min_width && w < *bounds.min_width) {
        w = *bounds.min_width;
        changed = true;
    } else if (bounds.max_width && w > *bounds.max_width) {
        w = *bounds.max_width;
        changed = true;
    }
    if (bounds.min_height && h < *bounds.min_height) {
        h = *bounds.min_height;
        changed = true;
    } else if (bounds.max_height && h > *bounds.max_height) {
        h = *bounds.max_height;
        changed = true;
    }
    if (changed) resizeWidget(thing, w, h);
}

// The first attribute present wins: resize_ratio_x, then resize_ratio_y, then plain resize_ratio.
// The result packs two values, so resize_ratio_y="2" gives (2, 1) and a node with none of them
// gives (-1, defaultAxis).
VxPoint::Ptr VxUI::getResizeRatio(const Xml& data, int defaultAxis) {
    if (const std::string rx = U::xml_str(data, "resize_ratio_x", true); !rx.empty())
        return std::make_shared<VxPoint>(platform::parseFloat(rx), 0);
    if (const std::string ry = U::xml_str(data, "resize_ratio_y", true); !ry.empty())
        return std::make_shared<VxPoint>(platform::parseFloat(ry), 1);
    return std::make_shared<VxPoint>(U::xml_f(data, "resize_ratio", -1), defaultAxis);
}

VxPoint::Ptr VxUI::_loadCompass(const Xml& data, const std::string& att) {
    static const struct {
        // Unused name slots are null, which is why the search checks the pointer before comparing.
        const char* names[4];
        double x, y;
    } compass[] = {
        {{"nw", "ul"}, 0, 0},   {{"n", "u"}, 0.5, 0},   {{"ne", "ur"}, 1, 0},
        {{"w"}, 0, 0.5},        {{"c", "center", "m", "mid"}, 0.5, 0.5},
        {{"e", "r"}, 1, 0.5},   {{"sw", "ll"}, 0, 1},   {{"s"}, 0.5, 1},
        {{"se", "lr"}, 1, 1},
    };
    // Coordinates are fractions of the widget's size from its upper left corner: "e" is (1, 0.5).
    // An unknown name leaves (0, 0), the same as "nw".
    auto point = VxPoint::get(0, 0);
    const std::string value = U::xml_str(data, att, true, "nw");
    for (const auto& entry : compass)
        for (const char* name : entry.names)
            if (name && value == name) point->set(entry.x, entry.y);
    return point;
}

// True means the condition described by the node holds, which counts as a failure. A missing
// target or a value that is neither a percentage nor a number gives false.
bool VxUI::_checkFailure(const Xml& data) {
    const std::string target = U::xml_str(data, "target", true, ""), property = U::xml_str(data, "property", true, ""),
                      compare = U::xml_str(data, "compare", true, ""), value = U::xml_str(data, "value", true, "");
    const Widget thing = getAsset(target);
    if (!thing) return false;
    const bool onHeight = property == "h" || property == "height", onWidth = property == "w" || property == "width";
    const double e = onHeight ? thing->get_height() : onWidth ? thing->get_width() : 0;
    double v;
    // NaN signals that the value is not a percentage. A percentage is taken of the screen side
    // that matches the property: "50%" of a 600 high screen is 300.
    if (const double p = U::perc_to_float(value); std::isnan(p)) {
        if (!U::isStrNum(value)) return false;
        v = platform::parseFloat(value);
    } else {
        v = onHeight ? p * screenHeight() : onWidth ? p * screenWidth() : 0;
    }
    // An unknown comparison leaves the result false. For a height of 350 against 300, ">" is true
    // and by is 50.
    bool result = false;
    double by = 0;
    if (compare == "<") result = e < v, by = v - e;
    else if (compare == "<=") result = e <= v, by = v - e;
    else if (compare == "=" || compare == "==") result = e == v, by = 0;
    else if (compare == ">") result = e > v, by = e - v;
    else if (compare == ">=") result = e >= v, by = e - v;
    // failed_by is written only on a failure, so after a false result it still holds the amount
    // from an earlier check.
    if (result) failed_by = by;
    return result;
}

}  // namespace vx
