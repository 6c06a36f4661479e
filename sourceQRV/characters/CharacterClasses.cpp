/*
 * Makes the singers, stage sprites, icons and wiggle effect available by name, both to create and
 * to read or change. Properties receives each class with its parent and its named fields, while
 * Factory receives a function that turns a list of dynamic arguments into a constructed object.
 * Plain fields are bound straight to their members; the wiggle effect's values go through
 * accessors so that its setters run on a write. One guarded entry function performs all the
 * registrations in order, parents ahead of the classes that name them.
 */
#include "sourceQRV/characters/CharacterClasses.h"

#include <stdexcept>

#include "engine/sprite/VxSpriteProperties.h"
#include "platform/runtime/Factory.h"
#include "platform/runtime/Properties.h"
#include "sourceQRV/characters/BackgroundDancers.h"
#include "sourceQRV/characters/Boyfriend.h"
#include "sourceQRV/characters/HealthIcon.h"
#include "sourceQRV/characters/WiggleEffect.h"

namespace game {

namespace {

using platform::Dynamic;
using platform::Factory;
using platform::Object;
using platform::Properties;
using Args = std::vector<Dynamic>;

// An index past the end gives a null value, so callers by name may leave out trailing arguments.
Dynamic arg(const Args& args, std::size_t i) { return i < args.size() ? args[i] : Dynamic(); }

// A missing or null name reads as the default.
std::string nameArg(const Args& args, std::size_t i, const char* fallback) {
    Dynamic value = arg(args, i);
    return value.isNull() ? std::string(fallback) : value.asString();
}

void registerSingers() {
    Properties::registerClass("Character", "VxSprite");
    Properties::addField("Character", "animOffsets", &Character::animOffsets);
    Properties::addField("Character", "debugMode", &Character::debugMode);
    Properties::addField("Character", "isPlayer", &Character::isPlayer);
    // Writing this by name changes the string alone: the atlas and animations were chosen from it
    // in postConstruct and are not rebuilt. The dance and hold rules, which compare the name on
    // every call, do follow the new value.
    Properties::addField("Character", "curCharacter", &Character::curCharacter);
    Properties::addField("Character", "holdTimer", &Character::holdTimer);
    Properties::addField("Character", "danced", &Character::danced);
    Factory::addWithArgs("Character", [](const Args& args) -> std::shared_ptr<Object> {
        // Sprites are made through create, not make_shared, because their setup is in
        // postConstruct.
        return vx::VxSprite::create<Character>(arg(args, 0).asFloat(), arg(args, 1).asFloat(), nameArg(args, 2, "bf"),
                                               arg(args, 3).asBool());
    });
    Properties::registerClass("Boyfriend", "Character");
    Properties::addField("Boyfriend", "stunned", &Boyfriend::stunned);
    Factory::addWithArgs("Boyfriend", [](const Args& args) -> std::shared_ptr<Object> {
        // There is no fourth argument as for Character, since a Boyfriend is constructed as the
        // player in every case.
        return vx::VxSprite::create<Boyfriend>(arg(args, 0).asFloat(), arg(args, 1).asFloat(), nameArg(args, 2, "bf"));
    });
}

void registerStageExtras() {
    Properties::registerClass("HealthIcon", "VxSprite");
    Factory::addWithArgs("HealthIcon", [](const Args& args) -> std::shared_ptr<Object> {
        // The name comes first here, with no position ahead of it: an icon is constructed at (0,
        // 0).
        return vx::VxSprite::create<HealthIcon>(nameArg(args, 0, "bf"), arg(args, 1).asBool());
    });
    Properties::registerClass("BackgroundDancer", "VxSprite");
    Properties::addField("BackgroundDancer", "danceDir", &BackgroundDancer::danceDir);
    Factory::addWithArgs("BackgroundDancer", [](const Args& args) -> std::shared_ptr<Object> {
        return vx::VxSprite::create<BackgroundDancer>(arg(args, 0).asFloat(), arg(args, 1).asFloat());
    });
    Properties::registerClass("BackgroundGirls", "VxSprite");
    Properties::addField("BackgroundGirls", "danceDir", &BackgroundGirls::danceDir);
    Factory::addWithArgs("BackgroundGirls", [](const Args& args) -> std::shared_ptr<Object> {
        return vx::VxSprite::create<BackgroundGirls>(arg(args, 0).asFloat(), arg(args, 1).asFloat());
    });
}

void registerWiggle() {
    Properties::registerClass("WiggleEffect");
    // Registered with a getter and no setter. An object of another type reads as null instead of
    // being misread as a WiggleEffect.
    Properties::add("WiggleEffect", "shader", [](Object& o) {
        auto* effect = dynamic_cast<WiggleEffect*>(&o);
        return effect ? Dynamic(std::static_pointer_cast<Object>(effect->shader)) : Dynamic();
    });
    Properties::addAccessors<WiggleEffect>(
        "WiggleEffect", "effectType",
        [](WiggleEffect& e) { return std::string(vx::VxEnumNames<WiggleEffectType>::names[vx::enumIndex(e.effectType)]); },
        [](WiggleEffect& e, const Dynamic& v) {
            // A name outside the enumeration leaves the type as it is.
            try {
                // enumFromName reports an unknown name by throwing before the setter is reached,
                // so the empty handler below keeps the old type.
                e.set_effectType(vx::enumFromName<WiggleEffectType>(v.asString()));
            } catch (const std::invalid_argument&) {
            }
        });
    Properties::addAccessors<WiggleEffect>(
        "WiggleEffect", "waveSpeed", [](WiggleEffect& e) { return e.waveSpeed; },
        [](WiggleEffect& e, const Dynamic& v) { e.set_waveSpeed(v.asFloat()); });
    Properties::addAccessors<WiggleEffect>(
        "WiggleEffect", "waveFrequency", [](WiggleEffect& e) { return e.waveFrequency; },
        [](WiggleEffect& e, const Dynamic& v) { e.set_waveFrequency(v.asFloat()); });
    Properties::addAccessors<WiggleEffect>(
        "WiggleEffect", "waveAmplitude", [](WiggleEffect& e) { return e.waveAmplitude; },
        [](WiggleEffect& e, const Dynamic& v) { e.set_waveAmplitude(v.asFloat()); });
    // The effect and its shader are not created as sprites, so make_shared is enough and they take
    // no arguments.
    Factory::add("WiggleEffect", [] { return std::make_shared<WiggleEffect>(); });
    Factory::add("WiggleShader", [] { return std::make_shared<WiggleShader>(); });
}

}  // namespace

void registerCharacterClasses() {
    // The name "Character" stands for the whole set: it is registered first of the classes here,
    // and its presence makes later calls return.
    if (Properties::isRegistered("Character")) return;
    // The sprite class comes first because the singers, icons and dancers name "VxSprite" as their
    // parent.
    vx::registerSpriteClass();
    registerSingers();
    registerStageExtras();
    registerWiggle();
}

}  // namespace game
