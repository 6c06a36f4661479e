// Placing widgets: position attributes, anchors, centring and alignment along an axis.
#include "engine/core/VxG.h"
#include "engine/ui/layout/VxUI.h"
#include "engine/ui/util/UStrings.h"
#include "engine/ui/util/UXmlReaders.h"

namespace vx {
namespace {

// `thing` centred on `on` along one axis.
double centredOn(double onPos, double onSize, double size) { return onPos + (onSize - size) * 0.5; }

}  // namespace

void VxUI::_loadPosition(const Xml& data, const Widget& thing) const {
    if (!thing) return;
    // These are offsets, added at the very end. The steps between choose a base position, and a
    // later step overrides an earlier one: anchor, then center_x and center_y, then the center_on
    // attributes.
    const double X = _loadX(data), Y = _loadY(data);
    const bool centerX = U::xml_bool(data, "center_x"), centerY = U::xml_bool(data, "center_y");
    const std::string centerOn = U::xml_str(data, "center_on"), centerOnX = U::xml_str(data, "center_on_x"),
                      centerOnY = U::xml_str(data, "center_on_y");
    const auto anchors = data.elementsNamed("anchor");
    if (!anchors.empty()) {
        const Xml& n = anchors.front();
        const std::string ax = U::xml_str(n, "x"), ay = U::xml_str(n, "y");
        // Only the first anchor node counts, and an axis without an attribute leaves the widget's
        // present coordinate as the base.
        if (!ax.empty() || !ay.empty()) {
            const Rounding round = getRound(n, "");
            double px = doRound(_getAnchorPos(thing, "x", ax), round), py = doRound(_getAnchorPos(thing, "y", ay), round);
            const std::string xFlush = U::xml_str(n, "x-flush", true), yFlush = U::xml_str(n, "y-flush", true);
            // The flush chooses which point of the widget lies on the anchor. An anchor at 800
            // with flush "right" puts a widget 100 wide at 700, so that its right edge touches
            // 800. Other words keep the left or top edge there.
            if (xFlush == "center") px -= thing->get_width() * 0.5;
            if (xFlush == "right") px -= thing->get_width();
            if (yFlush == "bottom" || yFlush == "down") py -= thing->get_height();
            if (yFlush == "center") py -= thing->get_height() * 0.5;
            if (!ax.empty()) thing->set_x(px);
            if (!ay.empty()) thing->set_y(py);
        }
    }
    // Centring uses the full game size, not the "screen" region that the anchors and percentages
    // refer to.
    if (centerX) thing->set_x((VxG::width - thing->get_width()) * 0.5);
    if (centerY) thing->set_y((VxG::height - thing->get_height()) * 0.5);
    // center_on sets both axes and shuts out center_on_x and center_on_y, even when the widget it
    // names does not exist.
    if (!centerOn.empty()) {
        if (const Widget o = getAsset(centerOn)) {
            thing->set_x(centredOn(o->x, o->get_width(), thing->get_width()));
            thing->set_y(centredOn(o->y, o->get_height(), thing->get_height()));
        }
    } else {
        if (const Widget o = centerOnX.empty() ? nullptr : getAsset(centerOnX))
            thing->set_x(centredOn(o->x, o->get_width(), thing->get_width()));
        if (const Widget o = centerOnY.empty() ? nullptr : getAsset(centerOnY))
            thing->set_y(centredOn(o->y, o->get_height(), thing->get_height()));
    }
    // Since this adds to the current position, a second call moves a widget again on an axis with
    // no anchor or centring; callers that repeat the placement must reset the position first.
    thing->set_x(thing->x + X);
    thing->set_y(thing->y + Y);
}

// With no anchor node the result is null and the offsets are discarded. Attributes the node leaves
// out default to right and top, with flush left and top.
Anchor::Ptr VxUI::_loadAnchor(const Xml& data) const {
    const double xOffset = _loadX(data), yOffset = _loadY(data);
    const auto anchors = data.elementsNamed("anchor");
    if (anchors.empty()) return nullptr;
    const Xml& n = anchors.front();
    return std::make_shared<Anchor>(xOffset, yOffset, U::xml_str(n, "x", true, "right"),
                                    U::xml_str(n, "y", true, "top"), U::xml_str(n, "x-flush", true, "left"),
                                    U::xml_str(n, "y-flush", true, "top"));
}

void VxUI::_alignThing(const Xml& data, bool /*onLoad*/) {
    const auto objectLists = data.elementsNamed("objects");
    // A missing objects node or an unknown axis throws instead of being skipped, so a mistake here
    // stops the loading of the layout.
    if (objectLists.empty()) throw std::runtime_error("VxUI._alignThing(): <objects> node not found!");
    for (const Xml& objects : objectLists) {
        const auto ids = ustr::split(U::xml_str(objects, "value", true), ",");
        const std::string axis = U::xml_str(data, "axis", true);
        if (axis != "horizontal" && axis != "vertical")
            throw std::runtime_error("VxUI._alignThing(): axis must be \"horizontal\" or \"vertical\"!");
        const bool horizontal = axis == "horizontal";
        const std::string target = horizontal ? "w" : "h";
        const double spacing = _getDataSize(target, U::xml_str(data, "spacing", true), -1);
        const bool resize = U::xml_bool(data, "resize"), grow = U::xml_bool(data, "grow", true),
                   shrink = U::xml_bool(data, "shrink", true);
        // The point holds the start and end of the span along the chosen axis, not a position; -1
        // marks an end that is missing or could not be resolved.
        VxPoint bounds(-1, -1);
        if (const auto boundNodes = data.elementsNamed("bounds"); !boundNodes.empty()) {
            const Xml& b = boundNodes.front();
            bounds.set(_getDataSize(target, U::xml_str(b, horizontal ? "left" : "top", true), -1),
                       _getDataSize(target, U::xml_str(b, horizontal ? "right" : "bottom", true), -1));
        }
        // Widgets are spread only when both ends are known and the end lies beyond the start.
        if (bounds.x() != -1 && bounds.y() != -1 && bounds.y() > bounds.x())
            _doAlign(ids, axis, spacing, resize, bounds, grow, shrink);
        // Positioning runs after the spreading and builds on it: an x of 5 without an anchor
        // shifts each listed widget by 5 from its aligned place.
        if (!data.elementsNamed("anchor").empty() || data.exists("x") || data.exists("y"))
            for (const auto& id : ids)
                if (const Widget widget = getAsset(id)) _loadPosition(data, widget);
    }
}

void VxUI::_doAlign(const std::vector<std::string>& objects, const std::string& axis, double spacing, bool resize,
                    const VxPoint& bounds, bool allowGrow, bool allowShrink) {
    const bool vertical = axis == "vertical";
    auto sizeOf = [vertical](const Widget& w) { return vertical ? w->get_height() : w->get_width(); };
    const double span = bounds.y() - bounds.x();
    const double n = double(objects.size());
    double total = 0;
    for (const auto& id : objects)
        if (const Widget w = getAsset(id)) total += sizeOf(w);
    // Without resize the free space is shared: three widgets of 60 in a span of 300 leave 120, so
    // the gap is 60 and they start at 0, 120 and 240. With resize the gap is fixed and the size
    // follows: a spacing of 15 gives (300 - 30) / 3 = 90.
    double gap, size = 0;
    if (!resize) {
        // A lone widget has no gap to share.
        gap = objects.size() > 1 ? (span - total) / (n - 1) : 0;
    } else {
        gap = spacing;
        size = (span - (n - 1) * spacing) / n;
    }
    // Gap and size are cut to whole pixels, so any remainder stays at the far end: a span of 100
    // shared by three without spacing gives 33 each and leaves 1 over.
    gap = wholePart(gap);
    size = wholePart(size);
    double pos = bounds.x();
    for (const auto& id : objects) {
        const Widget w = getAsset(id);
        if (!w) continue;
        if (!resize) {
            // Without resize this variable is reloaded for each widget, so the step at the end of
            // the loop follows the widget's own size.
            size = sizeOf(w);
        } else if (isResizable(w)) {
            // The dimension kept by the resize decides whether growing or shrinking is allowed.
            const double kept = vertical ? w->get_width() : w->get_height();
            // A new size equal to the kept dimension is never blocked, whichever of grow and
            // shrink is turned off.
            const bool blocked = (size > kept && !allowGrow) || (size < kept && !allowShrink);
            if (!blocked) {
                if (vertical)
                    resizeWidget(w, w->get_width(), size);
                else
                    resizeWidget(w, size, w->get_height());
            }
        }
        if (vertical)
            w->set_y(pos);
        else
            w->set_x(pos);
        // With resize the step uses the common size even for a widget that kept its own, so the
        // starting points stay evenly spaced.
        pos += size + gap;
    }
}

// The widget is handed back, null included, so the call can be chained. Centring is against the
// full game size.
VxUI::Widget VxUI::_center(const Widget& thing, bool x, bool y) {
    if (!thing) return thing;
    if (x) thing->set_x((VxG::width - thing->get_width()) * 0.5);
    if (y) thing->set_y((VxG::height - thing->get_height()) * 0.5);
    return thing;
}

void VxUI::_delta(const Widget& thing, double dx, double dy) {
    // A null widget is ignored, so callers can pass the result of a failed lookup.
    if (!thing) return;
    thing->set_x(thing->x + dx);
    thing->set_y(thing->y + dy);
}

}  // namespace vx
