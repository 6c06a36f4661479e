/*
 * Makes a text's values reachable by name through the runtime property table. One function does
 * it: it sees to the sprite class, enters VxText as its child, and then adds a getter and setter
 * pair per name. Writes go through the set_ methods rather than to the fields, so a change made by
 * name takes the same path as one made in code.
 */
#include "engine/text/VxTextProperties.h"

#include "engine/sprite/VxSpriteProperties.h"
#include "engine/text/VxText.h"
#include "platform/runtime/Properties.h"

namespace vx {

namespace {

using platform::Dynamic;
using platform::Properties;

}  // namespace

void registerTextClass() {
    if (Properties::isRegistered("VxText")) return;
    // Comes first so that the parent named in the next call is already registered.
    registerSpriteClass();
    Properties::registerClass("VxText", "VxSprite");
    // "text" has two setters and "font" takes an optional name: these two convert by hand.
    Properties::addAccessors<VxText>(
        "VxText", "text", [](VxText& t) { return t.text; },
        [](VxText& t, const Dynamic& v) { t.set_text(v.asString()); });
    Properties::addSetter<VxText>("VxText", "size", &VxText::get_size, &VxText::set_size);
    Properties::addAccessors<VxText>(
        "VxText", "font", [](VxText& t) { return t.get_font(); },
        [](VxText& t, const Dynamic& v) { t.set_font(v.asString()); });
    Properties::addSetter<VxText>("VxText", "bold", &VxText::get_bold, &VxText::set_bold);
    Properties::addSetter<VxText>("VxText", "italic", &VxText::get_italic, &VxText::set_italic);
    Properties::addSetter<VxText>("VxText", "wordWrap", &VxText::get_wordWrap, &VxText::set_wordWrap);
    Properties::addSetter<VxText>("VxText", "autoSize", &VxText::get_autoSize, &VxText::set_autoSize);
    Properties::addSetter<VxText>("VxText", "alignment", &VxText::get_alignment, &VxText::set_alignment);
    Properties::addSetter<VxText>("VxText", "fieldWidth", &VxText::get_fieldWidth, &VxText::set_fieldWidth);
    // The border values are read straight from their fields; only writing goes through a method.
    Properties::addSetter<VxText>("VxText", "borderSize", &VxText::borderSize, &VxText::set_borderSize);
    Properties::addSetter<VxText>("VxText", "borderQuality", &VxText::borderQuality, &VxText::set_borderQuality);
    Properties::addSetter<VxText>("VxText", "borderColor", &VxText::borderColor, &VxText::set_borderColor);
}

}  // namespace vx
