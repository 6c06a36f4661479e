// The widgets' fields by name: each class's table, walked up to its parent's.
#include "engine/ui/widgets/VxUIWidgetProperties.h"

#include "engine/ui/widgets/VxUI9SliceSprite.h"
#include "engine/ui/widgets/VxUIBar.h"
#include "engine/ui/widgets/VxUIButton.h"
#include "engine/ui/widgets/VxUICheckBox.h"
#include "engine/ui/widgets/VxUIDropDownMenu.h"
#include "engine/ui/widgets/VxUIInputText.h"
#include "engine/ui/widgets/VxUILine.h"
#include "engine/ui/widgets/VxUIList.h"
#include "engine/ui/widgets/VxUINumericStepper.h"
#include "engine/ui/widgets/VxUIRadioGroup.h"
#include "engine/ui/widgets/VxUIRegion.h"
#include "engine/ui/widgets/VxUITabMenu.h"
#include "engine/ui/widgets/VxUIText.h"
#include "engine/ui/widgets/VxUITileTest.h"
#include "platform/runtime/IntMath.h"
#include "platform/runtime/Properties.h"

namespace vx {

namespace {

using platform::Dynamic;
using platform::Properties;

template <class C, class Get, class Set>
void prop(const char* cls, const char* name, Get get, Set set) {
    Properties::addAccessors<C>(cls, name, get, set);
}

// "name" and "broadcastToVxUI" of a widget class.
template <class C>
void widget(const char* cls, const char* parent) {
    Properties::registerClass(cls, parent);
    prop<C>(cls, "name", [](C& w) { return w.name; }, [](C& w, const Dynamic& v) { w.name = v.asString(); });
    prop<C>(cls, "broadcastToVxUI", [](C& w) { return w.broadcastToVxUI; },
            [](C& w, const Dynamic& v) { w.broadcastToVxUI = v.asBool(); });
}

// "params" through the class's own setter.
template <class C>
void params(const char* cls) {
    prop<C>(cls, "params", [](C& w) { return w.params; }, [](C& w, const Dynamic& v) { w.set_params(v); });
}

int whole(const Dynamic& v) { return v.asInt(); }

}  // namespace

void registerWidgetProperties() {
    if (Properties::isRegistered("VxUIButton")) return;
    widget<VxUISprite>("VxUISprite", "VxSprite");
    Properties::registerClass("VxUI9SliceSprite", "VxUISprite");
    Properties::registerClass("VxUITileTest", "VxUISprite");
    Properties::registerClass("VxUILine", "VxUISprite");
    prop<VxUILine>("VxUILine", "length", [](VxUILine& l) { return l.length; },
                   [](VxUILine& l, const Dynamic& v) { l.set_length(v.asFloat()); });
    prop<VxUILine>("VxUILine", "thickness", [](VxUILine& l) { return l.thickness; },
                   [](VxUILine& l, const Dynamic& v) { l.set_thickness(v.asFloat()); });
    widget<VxUIRegion>("VxUIRegion", "VxSprite");

    using Typed = VxUITypedButton<VxText>;
    widget<Typed>("VxUITypedButton", "VxSprite");
    params<Typed>("VxUITypedButton");
    prop<Typed>("VxUITypedButton", "toggled", [](Typed& b) { return b.toggled; },
                [](Typed& b, const Dynamic& v) { b.set_toggled(v.asBool()); });
    prop<Typed>("VxUITypedButton", "has_toggle", [](Typed& b) { return b.has_toggle; },
                [](Typed& b, const Dynamic& v) { b.has_toggle = v.asBool(); });
    prop<Typed>("VxUITypedButton", "skipButtonUpdate", [](Typed& b) { return b.skipButtonUpdate; },
                [](Typed& b, const Dynamic& v) { b.set_skipButtonUpdate(v.asBool()); });
    Properties::registerClass("VxUIButton", "VxUITypedButton");
    Properties::registerClass("VxUISpriteButton", "VxSprite");

    widget<VxUIText>("VxUIText", "VxText");
    params<VxUIText>("VxUIText");
    prop<VxUIText>("VxUIText", "minimumHeight", [](VxUIText& t) { return t.minimumHeight; },
                   [](VxUIText& t, const Dynamic& v) { t.set_minimumHeight(v.asFloat()); });

    Properties::registerClass("VxInputText", "VxText");
    params<VxInputText>("VxInputText");
    prop<VxInputText>("VxInputText", "hasFocus", [](VxInputText& t) { return t.hasFocus; },
                      [](VxInputText& t, const Dynamic& v) { t.set_hasFocus(v.asBool()); });
    prop<VxInputText>("VxInputText", "caretIndex", [](VxInputText& t) { return t.caretIndex; },
                      [](VxInputText& t, const Dynamic& v) { t.set_caretIndex(whole(v)); });
    prop<VxInputText>("VxInputText", "maxLength", [](VxInputText& t) { return t.maxLength; },
                      [](VxInputText& t, const Dynamic& v) { t.set_maxLength(whole(v)); });
    prop<VxInputText>("VxInputText", "filterMode", [](VxInputText& t) { return t.filterMode; },
                      [](VxInputText& t, const Dynamic& v) { t.set_filterMode(whole(v)); });
    prop<VxInputText>("VxInputText", "forceCase", [](VxInputText& t) { return t.forceCase; },
                      [](VxInputText& t, const Dynamic& v) { t.set_forceCase(whole(v)); });
    prop<VxInputText>("VxInputText", "passwordMode", [](VxInputText& t) { return t.get_passwordMode(); },
                      [](VxInputText& t, const Dynamic& v) { t.set_passwordMode(v.asBool()); });
    widget<VxUIInputText>("VxUIInputText", "VxInputText");

    widget<VxUIGroup>("VxUIGroup", "VxSprite");
    Properties::registerClass("VxUICheckBox", "VxUIGroup");
    params<VxUICheckBox>("VxUICheckBox");
    prop<VxUICheckBox>("VxUICheckBox", "checked", [](VxUICheckBox& c) { return c.checked; },
                       [](VxUICheckBox& c, const Dynamic& v) { c.set_checked(v.asBool()); });
    prop<VxUICheckBox>("VxUICheckBox", "text", [](VxUICheckBox& c) { return c.get_text(); },
                       [](VxUICheckBox& c, const Dynamic& v) { c.set_text(v.asString()); });
    prop<VxUICheckBox>("VxUICheckBox", "skipButtonUpdate", [](VxUICheckBox& c) { return c.skipButtonUpdate; },
                       [](VxUICheckBox& c, const Dynamic& v) { c.set_skipButtonUpdate(v.asBool()); });

    Properties::registerClass("VxUIRadioGroup", "VxUIGroup");
    params<VxUIRadioGroup>("VxUIRadioGroup");
    prop<VxUIRadioGroup>("VxUIRadioGroup", "selectedIndex", [](VxUIRadioGroup& r) { return r.get_selectedIndex(); },
                         [](VxUIRadioGroup& r, const Dynamic& v) { r.set_selectedIndex(whole(v)); });
    prop<VxUIRadioGroup>("VxUIRadioGroup", "selectedId", [](VxUIRadioGroup& r) { return r.get_selectedId().value_or(""); },
                         [](VxUIRadioGroup& r, const Dynamic& v) { r.set_selectedId(v.asString()); });
    prop<VxUIRadioGroup>("VxUIRadioGroup", "clickable", [](VxUIRadioGroup& r) { return r.get_clickable(); },
                         [](VxUIRadioGroup& r, const Dynamic& v) { r.set_clickable(v.asBool()); });

    using Stepper = VxUINumericStepper;
    Properties::registerClass("VxUINumericStepper", "VxUIGroup");
    params<Stepper>("VxUINumericStepper");
    prop<Stepper>("VxUINumericStepper", "value", [](Stepper& s) { return s.value; },
                  [](Stepper& s, const Dynamic& v) { s.set_value(v.asFloat()); });
    prop<Stepper>("VxUINumericStepper", "min", [](Stepper& s) { return s.min; },
                  [](Stepper& s, const Dynamic& v) { s.set_min(v.asFloat()); });
    prop<Stepper>("VxUINumericStepper", "max", [](Stepper& s) { return s.max; },
                  [](Stepper& s, const Dynamic& v) { s.set_max(v.asFloat()); });
    prop<Stepper>("VxUINumericStepper", "stepSize", [](Stepper& s) { return s.stepSize; },
                  [](Stepper& s, const Dynamic& v) { s.stepSize = v.asFloat(); });
    prop<Stepper>("VxUINumericStepper", "decimals", [](Stepper& s) { return s.decimals; },
                  [](Stepper& s, const Dynamic& v) { s.set_decimals(whole(v)); });
    prop<Stepper>("VxUINumericStepper", "isPercent", [](Stepper& s) { return s.isPercent; },
                  [](Stepper& s, const Dynamic& v) { s.set_isPercent(v.asBool()); });

    Properties::registerClass("VxUIDropDownMenu", "VxUIGroup");
    params<VxUIDropDownMenu>("VxUIDropDownMenu");
    prop<VxUIDropDownMenu>("VxUIDropDownMenu", "selectedId", [](VxUIDropDownMenu& d) { return d.get_selectedId(); },
                           [](VxUIDropDownMenu& d, const Dynamic& v) { d.set_selectedId(v.asString()); });
    prop<VxUIDropDownMenu>("VxUIDropDownMenu", "selectedLabel",
                           [](VxUIDropDownMenu& d) { return d.get_selectedLabel(); },
                           [](VxUIDropDownMenu& d, const Dynamic& v) { d.set_selectedLabel(v.asString()); });
    Properties::registerClass("VxUIDropDownHeader", "VxUIGroup");

    Properties::registerClass("VxUITabMenu", "VxUIGroup");
    prop<VxUITabMenu>("VxUITabMenu", "selected_tab", [](VxUITabMenu& t) { return t.get_selected_tab(); },
                      [](VxUITabMenu& t, const Dynamic& v) { t.set_selected_tab(whole(v)); });
    prop<VxUITabMenu>("VxUITabMenu", "selected_tab_id", [](VxUITabMenu& t) { return t.get_selected_tab_id(); },
                      [](VxUITabMenu& t, const Dynamic& v) { t.set_selected_tab_id(v.asString()); });

    Properties::registerClass("VxUIList", "VxUIGroup");
    prop<VxUIList>("VxUIList", "scrollIndex", [](VxUIList& l) { return l.scrollIndex; },
                   [](VxUIList& l, const Dynamic& v) { l.set_scrollIndex(whole(v)); });
    prop<VxUIList>("VxUIList", "moreString", [](VxUIList& l) { return l.moreString; },
                   [](VxUIList& l, const Dynamic& v) { l.set_moreString(v.asString()); });

    widget<VxUIBar>("VxUIBar", "VxBar");
    params<VxUIBar>("VxUIBar");
}

}  // namespace vx
