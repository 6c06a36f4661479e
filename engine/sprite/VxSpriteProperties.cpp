#include "engine/sprite/VxSpriteProperties.h"

#include "engine/sprite/VxSprite.h"
#include "platform/runtime/Factory.h"
#include "platform/runtime/Properties.h"

namespace vx {

namespace {

using platform::Dynamic;
using platform::Object;
using platform::Properties;

template <class Get, class Set>
void addRouted(const char* name, Get get, Set set) {
    Properties::addAccessors<VxSprite>("VxSprite", name, get, set);
}

}  // namespace

void registerSpriteClass() {
    static platform::RegistrationMark registered;
    if (registered.current()) return;
    if (Properties::isRegistered("VxSprite")) return registered.set();
    registered.set();
    registerCoreProperties();
    Properties::registerClass("VxSprite", "VxObject");
    addRouted("alpha", [](VxSprite& s) { return s.alpha; }, [](VxSprite& s, const Dynamic& v) { s.set_alpha(v.asFloat()); });
    addRouted("color", [](VxSprite& s) { return static_cast<int>(s.color); },
              [](VxSprite& s, const Dynamic& v) { s.set_color(static_cast<uint32_t>(v.asInt())); });
    addRouted("flipX", [](VxSprite& s) { return s.flipX; }, [](VxSprite& s, const Dynamic& v) { s.set_flipX(v.asBool()); });
    addRouted("flipY", [](VxSprite& s) { return s.flipY; }, [](VxSprite& s, const Dynamic& v) { s.set_flipY(v.asBool()); });
    addRouted("facing", [](VxSprite& s) { return static_cast<int>(s.facing); },
              [](VxSprite& s, const Dynamic& v) { s.set_facing(v.asInt()); });
    addRouted("antialiasing", [](VxSprite& s) { return s.antialiasing; },
              [](VxSprite& s, const Dynamic& v) { s.set_antialiasing(v.asBool()); });
    addPointProperty("VxSprite", "scale", &VxSprite::scale);
    addPointProperty("VxSprite", "offset", &VxSprite::offset);
    addPointProperty("VxSprite", "origin", &VxSprite::origin);
    platform::Factory::addWithArgs("vx.VxSprite", [](const std::vector<Dynamic>& args) -> std::shared_ptr<Object> {
        auto arg = [&](std::size_t i) { return i < args.size() ? args[i] : Dynamic(); };
        std::optional<VxGraphicAsset> graphic;
        if (arg(2).isString()) graphic = VxGraphicAsset(arg(2).asString());
        return VxSprite::create(arg(0).asFloat(), arg(1).asFloat(), graphic);
    });
}

}  // namespace vx
