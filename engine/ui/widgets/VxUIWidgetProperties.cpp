// The widgets' fields by name: each class's table, walked up to its parent's.
#include "engine/ui/widgets/VxUIWidgetProperties.h"

#include "engine/sprite/VxSpriteProperties.h"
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

// Binds a getter and a setter written against C to a name in the table of cls. Nothing here ties
// the text cls to the type C, so the two must be kept matching by hand at each call.
template <class C, class Get, class Set>
void prop(const char* cls, const char* name, Get get, Set set) {
    Properties::addAccessors<C>(cls, name, get, set);
}

// "name" and "broadcastToVxUI" of a widget class.
template <class C>
void widget(const char* cls, const char* parent) {
    // The class is registered before its fields are added to its table. This helper is for classes
    // whose parent table does not already supply these two fields; children of VxUISprite or
    // VxUIGroup use a bare registerClass and reach them through the parent.
    Properties::registerClass(cls, parent);
    prop<C>(cls, "name", [](C& w) { return w.name; }, [](C& w, const Dynamic& v) { w.name = v.asString(); });
    prop<C>(cls, "broadcastToVxUI", [](C& w) { return w.broadcastToVxUI; },
            [](C& w, const Dynamic& v) { w.broadcastToVxUI = v.asBool(); });
}

// "params" through the class's own setter.
template <class C>
void params(const char* cls) {
    // Reading returns the stored value, but writing calls set_params, so whatever the class does
    // with new parameters also happens on a write by name.
    prop<C>(cls, "params", [](C& w) { return w.params; }, [](C& w, const Dynamic& v) { w.set_params(v); });
}

// Short form for the setters below that take an int, including the colours, which are cast to
// unsigned afterwards.
int whole(const Dynamic& v) { return v.asInt(); }

// Null for a text that is not there.
Dynamic textOrNull(const std::optional<std::string>& text) { return text ? Dynamic(*text) : Dynamic(); }

// A read-only field holding an object.
template <class C, class Get>
void object(const char* cls, const char* name, Get get) {
    // Only a getter is given, so the part can be fetched by name but not replaced. The table hands
    // over a plain platform object, hence the cast; an object of another class reads as null
    // instead of being used as a C.
    Properties::add(cls, name, [get](platform::Object& o) -> Dynamic {
        auto* self = dynamic_cast<C*>(&o);
        return self ? Dynamic(get(*self)) : Dynamic();
    });
}

// Typed buttons are a template, so there is no single C++ class to cast to as prop does.
// withUIButton finds the concrete button, and the generic lambdas passed in are compiled for each
// type it offers. Every field goes into the VxUITypedButton table, which the concrete button
// classes reach as their parent.
template <class Get, class Set>
void button(const char* name, Get get, Set set) {
    Properties::add(
        "VxUITypedButton", name,
        [get](platform::Object& o) {
            // The result is carried out through this variable because the getter runs inside the
            // visiting lambda; if that lambda is not called, the field reads as null.
            Dynamic out;
            withUIButton(o, [&](auto& b) { out = get(b); });
            return out;
        },
        [set](platform::Object& o, const Dynamic& v) { withUIButton(o, [&](auto& b) { set(b, v); }); });
}

}  // namespace

// Fills the tables from parent to child: each parent that gets its table here is registered ahead
// of its children. VxSprite, VxText and VxBar are named as parents but get no table in this
// function. Fields that a child shares with its parent are listed once, at the parent.
void registerWidgetProperties() {
    // VxUIButton is registered partway through the function, yet its presence counts as everything
    // being done. New entries belong below this check, or they would be added again on each call.
    if (Properties::isRegistered("VxUIButton")) return;
    widget<VxUISprite>("VxUISprite", "VxSprite");
    // Written through the setter, unlike the axis below, so the sprite's own handling of a new
    // ratio runs.
    prop<VxUISprite>("VxUISprite", "resize_ratio", [](VxUISprite& s) { return s.resize_ratio; },
                     [](VxUISprite& s, const Dynamic& v) { s.set_resize_ratio(v.asFloat()); });
    // Bound straight to the member, with no setter in between: a write changes the stored axis and
    // does not itself resize the sprite.
    Properties::addField("VxUISprite", "resize_ratio_axis", &VxUISprite::resize_ratio_axis);
    // Written, it keeps a copy of the given point; null leaves the anchor as it was.
    Properties::add(
        "VxUISprite", "resize_point",
        [](platform::Object& o) -> Dynamic {
            auto* s = dynamic_cast<VxUISprite*>(&o);
            return s ? Dynamic(VxPointRef::of(s->resize_point)) : Dynamic();
        },
        [](platform::Object& o, const Dynamic& v) {
            // A value that is not a point becomes a null pointer here, so writing a number or a
            // text has the same effect as writing null.
            auto ref = v.objectAs<VxPointRef>();
            if (auto* s = dynamic_cast<VxUISprite*>(&o)) s->set_resize_point(ref ? ref->point : nullptr);
        });
    Properties::addField("VxUISprite", "recycled", &VxUISprite::recycled);
    // The owner is held weakly. Reading locks the reference and gives null once the owner is gone,
    // and writing does not keep the owner alive, so whoever sets it must hold it elsewhere.
    prop<VxUISprite>("VxUISprite", "ptr_owner", [](VxUISprite& s) { return s.ptr_owner.lock(); },
                     [](VxUISprite& s, const Dynamic& v) { s.ptr_owner = v.objectRef(); });
    // Nothing is added for this class itself; the registration links its name to the parent, where
    // lookups find resize_ratio, name and the rest.
    Properties::registerClass("VxUI9SliceSprite", "VxUISprite");
    Properties::registerClass("VxUITileTest", "VxUISprite");
    Properties::addField("VxUITileTest", "tileWidth", &VxUITileTest::tileWidth);
    Properties::addField("VxUITileTest", "tileHeight", &VxUITileTest::tileHeight);
    Properties::addField("VxUITileTest", "floorToEven", &VxUITileTest::floorToEven);
    Properties::addField("VxUITileTest", "baseTileSize", &VxUITileTest::baseTileSize);
    // The tile counts come from methods, not members, so they are added by hand with a getter
    // alone and cannot be written.
    Properties::add("VxUITileTest", "widthInTiles", [](platform::Object& o) -> Dynamic {
        auto* t = dynamic_cast<VxUITileTest*>(&o);
        return t ? Dynamic(t->widthInTiles()) : Dynamic();
    });
    Properties::add("VxUITileTest", "heightInTiles", [](platform::Object& o) -> Dynamic {
        auto* t = dynamic_cast<VxUITileTest*>(&o);
        return t ? Dynamic(t->heightInTiles()) : Dynamic();
    });
    Properties::registerClass("VxUILine", "VxUISprite");
    // The axis crosses as the enum's number, since scripts and data have no LineAxis type.
    prop<VxUILine>("VxUILine", "axis", [](VxUILine& l) { return int(l.axis); },
                   [](VxUILine& l, const Dynamic& v) {
                       // Any number other than the one for VERTICAL turns into HORIZONTAL, so the
                       // line never receives an enum value outside the two.
                       l.set_axis(v.asInt() == int(LineAxis::VERTICAL) ? LineAxis::VERTICAL : LineAxis::HORIZONTAL);
                   });
    // Length and thickness are read from the members but written through setters, so the line can
    // react to the change; assigning the members directly would skip that.
    prop<VxUILine>("VxUILine", "length", [](VxUILine& l) { return l.length; },
                   [](VxUILine& l, const Dynamic& v) { l.set_length(v.asFloat()); });
    prop<VxUILine>("VxUILine", "thickness", [](VxUILine& l) { return l.thickness; },
                   [](VxUILine& l, const Dynamic& v) { l.set_thickness(v.asFloat()); });
    // The parent is VxSprite and not VxUISprite, so the resize fields are out of reach for a
    // region and the two common widget fields have to be added here.
    widget<VxUIRegion>("VxUIRegion", "VxSprite");

    // Must come before the button calls, which add to this table by its name.
    Properties::registerClass("VxUITypedButton", "VxSprite");
    // The two common widget fields are repeated through button because the widget helper needs one
    // fixed C++ class, which the template does not have.
    button("name", [](auto& b) { return Dynamic(b.name); }, [](auto& b, const Dynamic& v) { b.name = v.asString(); });
    button("broadcastToVxUI", [](auto& b) { return Dynamic(b.broadcastToVxUI); },
           [](auto& b, const Dynamic& v) { b.broadcastToVxUI = v.asBool(); });
    button("params", [](auto& b) { return b.params; }, [](auto& b, const Dynamic& v) { b.set_params(v); });
    // Goes through set_toggled, the virtual setter, so a button class that overrides it also sees
    // writes by name.
    button("toggled", [](auto& b) { return Dynamic(b.toggled); },
           [](auto& b, const Dynamic& v) { b.set_toggled(v.asBool()); });
    // A plain assignment: it stores whether the button can toggle and leaves both the toggled
    // state and the loaded skin as they are.
    button("has_toggle", [](auto& b) { return Dynamic(b.has_toggle); },
           [](auto& b, const Dynamic& v) { b.has_toggle = v.asBool(); });
    button("skipButtonUpdate", [](auto& b) { return Dynamic(b.skipButtonUpdate); },
           [](auto& b, const Dynamic& v) { b.set_skipButtonUpdate(v.asBool()); });
    // Both button classes add no fields of their own and share the table above. Removing the first
    // of these names would also defeat the check at the top of the function, which looks for it.
    Properties::registerClass("VxUIButton", "VxUITypedButton");
    Properties::registerClass("VxUISpriteButton", "VxUITypedButton");

    // The parent is the engine's text class, so the common widget fields and params are added at
    // this level.
    widget<VxUIText>("VxUIText", "VxText");
    params<VxUIText>("VxUIText");
    prop<VxUIText>("VxUIText", "minimumHeight", [](VxUIText& t) { return t.minimumHeight; },
                   [](VxUIText& t, const Dynamic& v) { t.set_minimumHeight(v.asFloat()); });

    // Registered without the widget helper: name and broadcastToVxUI are not part of this table
    // and come in with VxUIInputText below.
    Properties::registerClass("VxInputText", "VxText");
    params<VxInputText>("VxInputText");
    prop<VxInputText>("VxInputText", "hasFocus", [](VxInputText& t) { return t.hasFocus; },
                      [](VxInputText& t, const Dynamic& v) { t.set_hasFocus(v.asBool()); });
    // Caret, length, filter and case settings are all written through setters as whole numbers;
    // the modes are passed on as plain ints with no range check at this point.
    prop<VxInputText>("VxInputText", "caretIndex", [](VxInputText& t) { return t.caretIndex; },
                      [](VxInputText& t, const Dynamic& v) { t.set_caretIndex(whole(v)); });
    prop<VxInputText>("VxInputText", "maxLength", [](VxInputText& t) { return t.maxLength; },
                      [](VxInputText& t, const Dynamic& v) { t.set_maxLength(whole(v)); });
    prop<VxInputText>("VxInputText", "filterMode", [](VxInputText& t) { return t.filterMode; },
                      [](VxInputText& t, const Dynamic& v) { t.set_filterMode(whole(v)); });
    prop<VxInputText>("VxInputText", "forceCase", [](VxInputText& t) { return t.forceCase; },
                      [](VxInputText& t, const Dynamic& v) { t.set_forceCase(whole(v)); });
    // Read through a method rather than a member, unlike its neighbours, so the value is whatever
    // the field reports at that moment.
    prop<VxInputText>("VxInputText", "passwordMode", [](VxInputText& t) { return t.get_passwordMode(); },
                      [](VxInputText& t, const Dynamic& v) { t.set_passwordMode(v.asBool()); });
    // The pattern is optional: an unset one reads as null, which keeps it apart from an empty
    // text.
    prop<VxInputText>("VxInputText", "customFilterPattern",
                      [](VxInputText& t) { return t.customFilterPattern ? Dynamic(*t.customFilterPattern) : Dynamic(); },
                      [](VxInputText& t, const Dynamic& v) { t.set_customFilterPattern(v.asString()); });
    prop<VxInputText>("VxInputText", "lines", [](VxInputText& t) { return t.lines; },
                      [](VxInputText& t, const Dynamic& v) { t.set_lines(whole(v)); });
    // Colours cross as signed ints and are cast back on writing. An opaque black 0xFF000000 reads
    // as -16777216, and writing -16777216 gives 0xFF000000 again, so code that compares colours by
    // name must expect negative numbers.
    prop<VxInputText>("VxInputText", "caretColor", [](VxInputText& t) { return int(t.caretColor); },
                      [](VxInputText& t, const Dynamic& v) { t.set_caretColor(uint32_t(whole(v))); });
    prop<VxInputText>("VxInputText", "caretWidth", [](VxInputText& t) { return t.caretWidth; },
                      [](VxInputText& t, const Dynamic& v) { t.set_caretWidth(whole(v)); });
    prop<VxInputText>("VxInputText", "backgroundColor", [](VxInputText& t) { return int(t.backgroundColor); },
                      [](VxInputText& t, const Dynamic& v) { t.set_backgroundColor(uint32_t(whole(v))); });
    prop<VxInputText>("VxInputText", "fieldBorderColor", [](VxInputText& t) { return int(t.fieldBorderColor); },
                      [](VxInputText& t, const Dynamic& v) { t.set_fieldBorderColor(uint32_t(whole(v))); });
    prop<VxInputText>("VxInputText", "fieldBorderThickness", [](VxInputText& t) { return t.fieldBorderThickness; },
                      [](VxInputText& t, const Dynamic& v) { t.set_fieldBorderThickness(whole(v)); });
    // These two are bound to the members themselves, so a write runs no setter, in contrast to the
    // colour and border fields above.
    Properties::addField("VxInputText", "background", &VxInputText::background);
    Properties::addField("VxInputText", "lastScroll", &VxInputText::lastScroll);
    // The field's helper sprites are exposed for reading only; a caller can change a sprite it
    // gets back, but cannot swap in another.
    object<VxInputText>("VxInputText", "backgroundSprite", [](VxInputText& t) { return t.backgroundSprite; });
    object<VxInputText>("VxInputText", "fieldBorderSprite", [](VxInputText& t) { return t.fieldBorderSprite; });
    object<VxInputText>("VxInputText", "caret", [](VxInputText& t) { return t.caret; });
    // Adds only the two common widget fields; the caret, filter and border fields are found by
    // walking up to VxInputText, which is why that table is registered first.
    widget<VxUIInputText>("VxUIInputText", "VxInputText");

    // Base table of the composite widgets that follow. They inherit the common widget fields from
    // here, so they need only registerClass.
    widget<VxUIGroup>("VxUIGroup", "VxSprite");
    Properties::registerClass("VxUICheckBox", "VxUIGroup");
    // params is added per class and not once on the group, because the helper calls set_params on
    // the concrete type it is given.
    params<VxUICheckBox>("VxUICheckBox");
    prop<VxUICheckBox>("VxUICheckBox", "checked", [](VxUICheckBox& c) { return c.checked; },
                       [](VxUICheckBox& c, const Dynamic& v) { c.set_checked(v.asBool()); });
    // The text is fetched and set through methods, so the property does not depend on how the box
    // stores its label.
    prop<VxUICheckBox>("VxUICheckBox", "text", [](VxUICheckBox& c) { return c.get_text(); },
                       [](VxUICheckBox& c, const Dynamic& v) { c.set_text(v.asString()); });
    prop<VxUICheckBox>("VxUICheckBox", "skipButtonUpdate", [](VxUICheckBox& c) { return c.skipButtonUpdate; },
                       [](VxUICheckBox& c, const Dynamic& v) { c.set_skipButtonUpdate(v.asBool()); });
    prop<VxUICheckBox>("VxUICheckBox", "textX", [](VxUICheckBox& c) { return c.textX; },
                       [](VxUICheckBox& c, const Dynamic& v) { c.set_textX(v.asFloat()); });
    prop<VxUICheckBox>("VxUICheckBox", "textY", [](VxUICheckBox& c) { return c.textY; },
                       [](VxUICheckBox& c, const Dynamic& v) { c.set_textY(v.asFloat()); });
    // Four plain members without setters: a write stores the value and triggers no layout by
    // itself. textX and textY above differ in that they go through setters.
    Properties::addField("VxUICheckBox", "max_width", &VxUICheckBox::max_width);
    Properties::addField("VxUICheckBox", "textIsClickable", &VxUICheckBox::textIsClickable);
    Properties::addField("VxUICheckBox", "checkbox_dirty", &VxUICheckBox::checkbox_dirty);
    Properties::addField("VxUICheckBox", "box_space", &VxUICheckBox::box_space);
    object<VxUICheckBox>("VxUICheckBox", "box", [](VxUICheckBox& c) { return c.box; });
    object<VxUICheckBox>("VxUICheckBox", "mark", [](VxUICheckBox& c) { return c.mark; });
    object<VxUICheckBox>("VxUICheckBox", "button", [](VxUICheckBox& c) { return c.button; });

    Properties::registerClass("VxUIRadioGroup", "VxUIGroup");
    params<VxUIRadioGroup>("VxUIRadioGroup");
    // The selection can be addressed by index, id or label. Each has its own getter and setter
    // method, so a write by name takes the same path as a call from code.
    prop<VxUIRadioGroup>("VxUIRadioGroup", "selectedIndex", [](VxUIRadioGroup& r) { return r.get_selectedIndex(); },
                         [](VxUIRadioGroup& r, const Dynamic& v) { r.set_selectedIndex(whole(v)); });
    // The id is an optional text, and an absent one reads as null rather than as an empty string.
    // The label below follows the same rule.
    prop<VxUIRadioGroup>(
        "VxUIRadioGroup", "selectedId", [](VxUIRadioGroup& r) { return textOrNull(r.get_selectedId()); },
        [](VxUIRadioGroup& r, const Dynamic& v) { r.set_selectedId(v.asString()); });
    prop<VxUIRadioGroup>("VxUIRadioGroup", "clickable", [](VxUIRadioGroup& r) { return r.get_clickable(); },
                         [](VxUIRadioGroup& r, const Dynamic& v) { r.set_clickable(v.asBool()); });
    prop<VxUIRadioGroup>(
        "VxUIRadioGroup", "selectedLabel", [](VxUIRadioGroup& r) { return textOrNull(r.get_selectedLabel()); },
        [](VxUIRadioGroup& r, const Dynamic& v) { r.set_selectedLabel(v.asString()); });
    prop<VxUIRadioGroup>("VxUIRadioGroup", "skipButtonUpdate", [](VxUIRadioGroup& r) { return r.skipButtonUpdate; },
                         [](VxUIRadioGroup& r, const Dynamic& v) { r.set_skipButtonUpdate(v.asBool()); });
    // Derived from the group's contents through a method, so it has no setter; the count changes
    // only when the group itself does.
    Properties::add("VxUIRadioGroup", "numRadios", [](platform::Object& o) -> Dynamic {
        auto* r = dynamic_cast<VxUIRadioGroup*>(&o);
        return r ? Dynamic(r->get_numRadios()) : Dynamic();
    });
    Properties::addField("VxUIRadioGroup", "fixedSize", &VxUIRadioGroup::fixedSize);

    using Stepper = VxUINumericStepper;
    Properties::registerClass("VxUINumericStepper", "VxUIGroup");
    params<Stepper>("VxUINumericStepper");
    // Value, minimum and maximum are three separate writes, each through its own setter. Nothing
    // here orders or combines them, so a caller that sets several decides the order in which the
    // setters run.
    prop<Stepper>("VxUINumericStepper", "value", [](Stepper& s) { return s.value; },
                  [](Stepper& s, const Dynamic& v) { s.set_value(v.asFloat()); });
    prop<Stepper>("VxUINumericStepper", "min", [](Stepper& s) { return s.min; },
                  [](Stepper& s, const Dynamic& v) { s.set_min(v.asFloat()); });
    prop<Stepper>("VxUINumericStepper", "max", [](Stepper& s) { return s.max; },
                  [](Stepper& s, const Dynamic& v) { s.set_max(v.asFloat()); });
    // The exception among the stepper's numbers: it is assigned directly, so no setter runs and
    // the new step is simply there when it is next used.
    prop<Stepper>("VxUINumericStepper", "stepSize", [](Stepper& s) { return s.stepSize; },
                  [](Stepper& s, const Dynamic& v) { s.stepSize = v.asFloat(); });
    prop<Stepper>("VxUINumericStepper", "decimals", [](Stepper& s) { return s.decimals; },
                  [](Stepper& s, const Dynamic& v) { s.set_decimals(whole(v)); });
    prop<Stepper>("VxUINumericStepper", "isPercent", [](Stepper& s) { return s.isPercent; },
                  [](Stepper& s, const Dynamic& v) { s.set_isPercent(v.asBool()); });
    // Takes the same numbers as the widget's constants, such as STACK_HORIZONTAL, which the
    // factory uses as its default.
    prop<Stepper>("VxUINumericStepper", "stack", [](Stepper& s) { return s.stack; },
                  [](Stepper& s, const Dynamic& v) { s.set_stack(whole(v)); });
    prop<Stepper>("VxUINumericStepper", "skipButtonUpdate", [](Stepper& s) { return s.skipButtonUpdate; },
                  [](Stepper& s, const Dynamic& v) { s.set_skipButtonUpdate(v.asBool()); });
    // The parts are given out as objects, so their own fields can be reached through them, while
    // the stepper keeps control of which objects it uses.
    object<Stepper>("VxUINumericStepper", "button_plus", [](Stepper& s) { return s.button_plus; });
    object<Stepper>("VxUINumericStepper", "button_minus", [](Stepper& s) { return s.button_minus; });
    object<Stepper>("VxUINumericStepper", "text_field", [](Stepper& s) { return s.text_field; });

    Properties::registerClass("VxUIDropDownMenu", "VxUIGroup");
    params<VxUIDropDownMenu>("VxUIDropDownMenu");
    // Returned as the menu gives it, without the null conversion that the radio group's id needs.
    prop<VxUIDropDownMenu>("VxUIDropDownMenu", "selectedId", [](VxUIDropDownMenu& d) { return d.get_selectedId(); },
                           [](VxUIDropDownMenu& d, const Dynamic& v) { d.set_selectedId(v.asString()); });
    prop<VxUIDropDownMenu>("VxUIDropDownMenu", "selectedLabel",
                           [](VxUIDropDownMenu& d) { return d.get_selectedLabel(); },
                           [](VxUIDropDownMenu& d, const Dynamic& v) { d.set_selectedLabel(v.asString()); });
    // Has no fields of its own here; name and broadcastToVxUI come from the group.
    Properties::registerClass("VxUIDropDownHeader", "VxUIGroup");

    Properties::registerClass("VxUITabMenu", "VxUIGroup");
    // The same selection by position or by id, each through its own setter. No params entry is
    // made for the tab menu, unlike the check box, radio group, stepper and drop-down menu.
    prop<VxUITabMenu>("VxUITabMenu", "selected_tab", [](VxUITabMenu& t) { return t.get_selected_tab(); },
                      [](VxUITabMenu& t, const Dynamic& v) { t.set_selected_tab(whole(v)); });
    prop<VxUITabMenu>("VxUITabMenu", "selected_tab_id", [](VxUITabMenu& t) { return t.get_selected_tab_id(); },
                      [](VxUITabMenu& t, const Dynamic& v) { t.set_selected_tab_id(v.asString()); });
    Properties::add("VxUITabMenu", "numTabs", [](platform::Object& o) -> Dynamic {
        auto* t = dynamic_cast<VxUITabMenu*>(&o);
        return t ? Dynamic(t->get_numTabs()) : Dynamic();
    });

    Properties::registerClass("VxUIList", "VxUIGroup");
    // Index, text, stacking and spacing go through setters, so the list can lay itself out again;
    // writing the members directly would bypass that.
    prop<VxUIList>("VxUIList", "scrollIndex", [](VxUIList& l) { return l.scrollIndex; },
                   [](VxUIList& l, const Dynamic& v) { l.set_scrollIndex(whole(v)); });
    prop<VxUIList>("VxUIList", "moreString", [](VxUIList& l) { return l.moreString; },
                   [](VxUIList& l, const Dynamic& v) { l.set_moreString(v.asString()); });
    prop<VxUIList>("VxUIList", "stacking", [](VxUIList& l) { return l.stacking; },
                   [](VxUIList& l, const Dynamic& v) { l.set_stacking(whole(v)); });
    prop<VxUIList>("VxUIList", "spacing", [](VxUIList& l) { return l.spacing; },
                   [](VxUIList& l, const Dynamic& v) { l.set_spacing(v.asFloat()); });
    // The two counters are bound to the members without a setter, so writing one changes the
    // number but does not scroll the list.
    Properties::addField("VxUIList", "amountPrevious", &VxUIList::amountPrevious);
    Properties::addField("VxUIList", "amountNext", &VxUIList::amountNext);
    object<VxUIList>("VxUIList", "prevButton", [](VxUIList& l) { return l.prevButton; });
    object<VxUIList>("VxUIList", "nextButton", [](VxUIList& l) { return l.nextButton; });
    // A point is wrapped in a VxPointRef to travel as a dynamic value, the same form that
    // resize_point uses. There is no setter, so the offset cannot be replaced by name.
    object<VxUIList>("VxUIList", "prevButtonOffset", [](VxUIList& l) { return VxPointRef::of(l.prevButtonOffset); });
    object<VxUIList>("VxUIList", "nextButtonOffset", [](VxUIList& l) { return VxPointRef::of(l.nextButtonOffset); });

    // The parent is the engine's bar, not a UI widget, so the common fields and params are added
    // here; all other bar fields are left to the VxBar table.
    widget<VxUIBar>("VxUIBar", "VxBar");
    params<VxUIBar>("VxUIBar");
}

}  // namespace vx
