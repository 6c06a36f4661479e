/*
 * Makes VxSprite usable by name, both for reading and writing its properties and for building one
 * from a list of dynamic arguments. The core properties are registered first, then the class with
 * its parent name, then its setters and points, and last the factory. A static mark ends repeated
 * calls early.
 */
#include "engine/sprite/VxSpriteProperties.h"

#include "engine/sprite/VxSprite.h"
#include "platform/runtime/Factory.h"
#include "platform/runtime/Properties.h"

namespace vx {

namespace {

using platform::Dynamic;
using platform::Properties;

}  // namespace

void registerSpriteClass() {
    static platform::RegistrationMark registered;
    if (registered.current()) return;
    // When the class name is already known, only the mark is set, so no setter or factory is added
    // a second time.
    if (Properties::isRegistered("VxSprite")) return registered.set();
    registered.set();
    registerCoreProperties();
    Properties::registerClass("VxSprite", "VxObject");
    Properties::addSetter<VxSprite>("VxSprite", "alpha", &VxSprite::alpha, &VxSprite::set_alpha);
    Properties::addSetter<VxSprite>("VxSprite", "color", &VxSprite::color, &VxSprite::set_color);
    Properties::addSetter<VxSprite>("VxSprite", "flipX", &VxSprite::flipX, &VxSprite::set_flipX);
    Properties::addSetter<VxSprite>("VxSprite", "flipY", &VxSprite::flipY, &VxSprite::set_flipY);
    Properties::addSetter<VxSprite>("VxSprite", "facing", &VxSprite::facing, &VxSprite::set_facing);
    Properties::addSetter<VxSprite>("VxSprite", "antialiasing", &VxSprite::antialiasing, &VxSprite::set_antialiasing);
    addPointProperty("VxSprite", "scale", &VxSprite::scale);
    addPointProperty("VxSprite", "offset", &VxSprite::offset);
    addPointProperty("VxSprite", "origin", &VxSprite::origin);
    platform::Factory::addWithArgs("vx.VxSprite",
                                   [](const std::vector<Dynamic>& args) -> std::shared_ptr<platform::Object> {
                                       // An index past the end gives a default Dynamic instead of
                                       // reading outside the vector. A third argument that is not
                                       // a string leaves graphic empty, and create receives no
                                       // graphic.
                                       auto arg = [&](std::size_t i) { return i < args.size() ? args[i] : Dynamic(); };
                                       std::optional<VxGraphicAsset> graphic;
                                       if (arg(2).isString()) graphic = VxGraphicAsset(arg(2).asString());
                                       return VxSprite::create(arg(0).asFloat(), arg(1).asFloat(), graphic);
                                   });
}

}  // namespace vx
