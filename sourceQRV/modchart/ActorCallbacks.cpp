/*
 * Gives a script the globals that move, scale, flip and animate actors. registerActorCallbacks
 * puts them in the Lua_helper registry; on a call, an ArgReader reads the converted arguments, the
 * actor is looked up by its id, and one field or method is used. The lookup is repeated on each
 * call, so no callback here holds on to an actor.
 */
#include "platform/runtime/IntMath.h"
#include "sourceQRV/characters/Character.h"
#include "sourceQRV/modchart/LuaBridge.h"
#include "sourceQRV/modchart/ModchartCallbacks.h"

namespace game {

using platform::Dynamic;

namespace {

// setActorX(value, id) and friends: the value read as `read` says, the id last.
void addSetter(lua_State* L, const char* name, const char* field, Dynamic (*read)(const ArgReader&)) {
    // The registry outlives this function and the closure keeps the bare `field` pointer, so pass
    // a string literal, as the calls below do.
    Lua_helper::add_callback(L, name, [field, read](const LuaArgs& a) -> Dynamic {
        const ArgReader args(a);
        setActorField(args.name(1), field, read(args));
        return {};
    });
}

void addGetter(lua_State* L, const char* name, const char* field) {
    Lua_helper::add_callback(L, name, [field](const LuaArgs& a) -> Dynamic {
        return getActorField(ArgReader(a).name(0), field);
    });
}

// setGraphicSize with the actor's hit-box scaled by the factors (0 keeps that side free).
void scaleActor(const std::string& id, double xFactor, std::optional<double> yFactor) {
    auto sprite = requireSprite(id);
    // Whole pixels only: a width of 75 at 0.5 gives 37.5 and becomes 37.
    const int width = platform::toInt32(sprite->get_width() * xFactor);
    const int height = yFactor ? platform::toInt32(sprite->get_height() * *yFactor) : 0;
    sprite->setGraphicSize(width, height);
}

}  // namespace

void registerActorCallbacks(lua_State* L) {
    // `integer` drops the fraction, so an x of 12.9 is set as 12; alpha needs `number`, or 0.5
    // would become 0.
    auto integer = [](const ArgReader& a) { return Dynamic(a.integer(0)); };
    auto number = [](const ArgReader& a) { return Dynamic(a.number(0)); };
    auto flag = [](const ArgReader& a) { return Dynamic(a.flag(0)); };
    addSetter(L, "setActorX", "x", integer);
    addSetter(L, "setActorY", "y", integer);
    addSetter(L, "setActorAngle", "angle", integer);
    addSetter(L, "setActorAlpha", "alpha", number);
    addSetter(L, "setActorFlipX", "flipX", flag);
    addSetter(L, "setActorFlipY", "flipY", flag);
    Lua_helper::add_callback(L, "setActorScale", [](const LuaArgs& a) -> Dynamic {
        const ArgReader args(a);
        scaleActor(args.name(1), args.number(0), std::nullopt);
        return {};
    });
    Lua_helper::add_callback(L, "setActorScaleXY", [](const LuaArgs& a) -> Dynamic {
        const ArgReader args(a);
        scaleActor(args.name(2), args.number(0), args.number(1));
        return {};
    });
    addGetter(L, "getActorX", "x");
    addGetter(L, "getActorY", "y");
    addGetter(L, "getActorAngle", "angle");
    addGetter(L, "getActorAlpha", "alpha");
    addGetter(L, "getActorWidth", "width");
    addGetter(L, "getActorHeight", "height");
    Lua_helper::add_callback(L, "playActorAnimation", [](const LuaArgs& a) -> Dynamic {
        const ArgReader args(a);
        // playAnim is called on a Character, so an actor of another type ends in a script error
        // here.
        auto character = std::dynamic_pointer_cast<Character>(requireActor(args.name(0)));
        if (!character) throw ScriptError("Null Function Pointer");
        character->playAnim(args.name(1), args.flag(2), args.flag(3));
        return {};
    });
}

}  // namespace game
