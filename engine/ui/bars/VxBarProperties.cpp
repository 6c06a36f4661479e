/*
 * Makes the bar's values reachable by name, on top of what VxSprite registers. Some names run the
 * bar's setters and so redraw it, while others are tied straight to fields.
 */
#include "engine/ui/bars/VxBarProperties.h"

#include "engine/ui/bars/VxBar.h"
#include "platform/runtime/Properties.h"

namespace vx {

void registerBarClass() {
    using platform::Dynamic;
    using platform::Properties;
    // The VxBar constructor calls this for each bar, so only the first call may go on to register.
    if (Properties::isRegistered("VxBar")) return;
    Properties::registerClass("VxBar", "VxSprite");
    // A write by name clamps the value and can fire the end callbacks, just like a direct call.
    Properties::addAccessors<VxBar>(
        "VxBar", "value", [](VxBar& b) { return b.value; },
        [](VxBar& b, const Dynamic& v) { b.set_value(v.asFloat()); });
    Properties::addAccessors<VxBar>(
        "VxBar", "percent", [](VxBar& b) { return b.get_percent(); },
        [](VxBar& b, const Dynamic& v) { b.set_percent(v.asFloat()); });
    Properties::addAccessors<VxBar>(
        "VxBar", "numDivisions", [](VxBar& b) { return b.numDivisions; },
        [](VxBar& b, const Dynamic& v) { b.set_numDivisions(v.asInt()); });
    // These bypass setRange: writing max here does not bring range, pct or pxPerPercent up to
    // date.
    Properties::addField("VxBar", "min", &VxBar::min);
    Properties::addField("VxBar", "max", &VxBar::max);
    Properties::addField("VxBar", "range", &VxBar::range);
    Properties::addField("VxBar", "pct", &VxBar::pct);
    Properties::addField("VxBar", "pxPerPercent", &VxBar::pxPerPercent);
    Properties::addField("VxBar", "barWidth", &VxBar::barWidth);
    Properties::addField("VxBar", "barHeight", &VxBar::barHeight);
    Properties::addField("VxBar", "killOnEmpty", &VxBar::killOnEmpty);
    Properties::addField("VxBar", "fixedPosition", &VxBar::fixedPosition);
    Properties::addField("VxBar", "parentVariable", &VxBar::parentVariable);
}

}  // namespace vx
