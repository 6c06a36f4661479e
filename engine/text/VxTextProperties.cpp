#include "engine/text/VxTextProperties.h"

#include "engine/sprite/VxSpriteProperties.h"
#include "engine/text/VxText.h"
#include "platform/runtime/Properties.h"

namespace vx {

namespace {

using platform::Dynamic;
using platform::Object;
using platform::Properties;

template <class Get, class Set>
void addRouted(const char* name, Get get, Set set) {
    Properties::addAccessors<VxText>("VxText", name, get, set);
}

}  // namespace

void registerTextClass() {
    if (Properties::isRegistered("VxText")) return;
    registerSpriteClass();
    Properties::registerClass("VxText", "VxSprite");
    addRouted("text", [](VxText& t) { return t.text; }, [](VxText& t, const Dynamic& v) { t.set_text(v.asString()); });
    addRouted("size", [](VxText& t) { return t.get_size(); }, [](VxText& t, const Dynamic& v) { t.set_size(v.asInt()); });
    addRouted("font", [](VxText& t) { return t.get_font(); }, [](VxText& t, const Dynamic& v) { t.set_font(v.asString()); });
    addRouted("bold", [](VxText& t) { return t.get_bold(); }, [](VxText& t, const Dynamic& v) { t.set_bold(v.asBool()); });
    addRouted("italic", [](VxText& t) { return t.get_italic(); },
              [](VxText& t, const Dynamic& v) { t.set_italic(v.asBool()); });
    addRouted("wordWrap", [](VxText& t) { return t.get_wordWrap(); },
              [](VxText& t, const Dynamic& v) { t.set_wordWrap(v.asBool()); });
    addRouted("autoSize", [](VxText& t) { return t.get_autoSize(); },
              [](VxText& t, const Dynamic& v) { t.set_autoSize(v.asBool()); });
    addRouted("alignment", [](VxText& t) { return t.get_alignment(); },
              [](VxText& t, const Dynamic& v) { t.set_alignment(v.asString()); });
    addRouted("fieldWidth", [](VxText& t) { return t.get_fieldWidth(); },
              [](VxText& t, const Dynamic& v) { t.set_fieldWidth(v.asFloat()); });
    addRouted("borderSize", [](VxText& t) { return t.borderSize; },
              [](VxText& t, const Dynamic& v) { t.set_borderSize(v.asFloat()); });
    addRouted("borderQuality", [](VxText& t) { return t.borderQuality; },
              [](VxText& t, const Dynamic& v) { t.set_borderQuality(v.asFloat()); });
    addRouted("borderColor", [](VxText& t) { return static_cast<int>(t.borderColor); },
              [](VxText& t, const Dynamic& v) { t.set_borderColor(static_cast<uint32_t>(v.asInt())); });
}

}  // namespace vx
