#include "engine/sprite/VxSpriteProperties.h"

#include "engine/core/VxProperties.h"
#include "engine/sprite/VxSprite.h"
#include "platform/runtime/Factory.h"
#include "platform/runtime/Properties.h"

namespace vx {

namespace {

using platform::Dynamic;
using platform::Object;
using platform::Properties;

VxSprite* sprite(Object& o) { return dynamic_cast<VxSprite*>(&o); }

template <class Get, class Set>
void addRouted(const char* name, Get get, Set set) {
    Properties::addAccessors<VxSprite>("VxSprite", name, get, set);
}

void addPoint(const char* name, VxPoint::Ptr VxSprite::*member) {
    Properties::add("VxSprite", name, [member](Object& o) -> Dynamic {
        auto* self = sprite(o);
        return self ? Dynamic(std::make_shared<VxPointRef>(self->*member)) : Dynamic();
    });
}

void registerPointRef() {
    Properties::registerClass("VxPointRef");
    auto point = [](Object& o) { return static_cast<VxPointRef&>(o).point; };
    Properties::add(
        "VxPointRef", "x", [point](Object& o) { return Dynamic(point(o)->x()); },
        [point](Object& o, const Dynamic& v) { point(o)->set_x(v.asFloat()); });
    Properties::add(
        "VxPointRef", "y", [point](Object& o) { return Dynamic(point(o)->y()); },
        [point](Object& o, const Dynamic& v) { point(o)->set_y(v.asFloat()); });
}

}  // namespace

void registerSpriteClass() {
    static platform::RegistrationMark registered;
    if (registered.current()) return;
    if (Properties::isRegistered("VxSprite")) return registered.set();
    registered.set();
    registerCoreProperties();
    registerPointRef();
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
    addPoint("scale", &VxSprite::scale);
    addPoint("offset", &VxSprite::offset);
    addPoint("origin", &VxSprite::origin);
    platform::Factory::addWithArgs("vx.VxSprite", [](const std::vector<Dynamic>& args) -> std::shared_ptr<Object> {
        auto arg = [&](std::size_t i) { return i < args.size() ? args[i] : Dynamic(); };
        std::optional<VxGraphicAsset> graphic;
        if (arg(2).isString()) graphic = VxGraphicAsset(arg(2).asString());
        return VxSprite::create(arg(0).asFloat(), arg(1).asFloat(), graphic);
    });
}

}  // namespace vx
