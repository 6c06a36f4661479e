// Song scripts: each input is compiled as a song's script in the sandbox and run through the
// hooks of one frame (globals written, hooks called, globals read back), with a callback
// that hands values back and one that fails, under budgets small enough to keep it fast.
#include <lua.hpp>

#include <string>

#include "sourceQRV/modchart/LuaBridge.h"
#include "sourceQRV/modchart/LuaSandbox.h"
#include "sourceQRV/modchart/ScriptGuard.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

using platform::Dynamic;

void registerCallbacks(lua_State* L) {
    game::Lua_helper::add_callback(L, "echo", [](const game::LuaArgs& args) -> Dynamic {
        return args.empty() ? Dynamic() : args[0];
    });
    game::Lua_helper::add_callback(L, "fail", [](const game::LuaArgs&) -> Dynamic {
        throw game::ScriptError("refused");
    });
}

// One hook call as the song screen makes it: the global function, if any, with arguments.
void callHook(lua_State* L, const char* name, const Dynamic& arg) {
    (void)game::protectedRun(L, name, [&](lua_State* S) {
        lua_getfield(S, LUA_GLOBALSINDEX, name);
        if (!lua_isfunction(S, -1)) return;
        game::Convert::toLua(S, arg);
        lua_call(S, 1, 1);
    });
}

void readBack(lua_State* L, const char* name) {
    (void)game::protectedRun(L, name, [&](lua_State* S) {
        lua_getfield(S, LUA_GLOBALSINDEX, name);
        (void)game::Convert::fromLua(S, -1);
    });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietTraces();
    game::ScriptBudget::seconds = 0.05;
    game::ScriptBudget::bytes = std::size_t{64} << 20;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    lua_State* L = game::newSandboxState();
    if (!L) return 0;
    if (game::runScriptText(L, fuzz::text(data, size), "fuzz.lua").empty()) {
        (void)game::protectedRun(L, "registering", registerCallbacks);
        callHook(L, "start", Dynamic("Fuzz"));
        (void)game::protectedRun(L, "songPos", [](lua_State* S) {
            lua_pushnumber(S, 1000);
            lua_setfield(S, LUA_GLOBALSINDEX, "songPos");
        });
        callHook(L, "update", Dynamic(1.0 / 120));
        for (const char* name : {"cameraAngle", "camHudAngle", "showOnlyStrums", "followXOffset"}) readBack(L, name);
        callHook(L, "beatHit", Dynamic(1));
        callHook(L, "keyPressed", Dynamic("left"));
    }
    game::closeGuardedState(L);
    return 0;
}
