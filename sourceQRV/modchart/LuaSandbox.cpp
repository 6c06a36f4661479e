/*
 * Builds the restricted Lua state a song's script runs in, then compiles and runs the script's
 * text there. newSandboxState opens the libraries inside one protected run and hands back either a
 * finished state or null. runScriptText compiles in one protected run and calls the chunk in a
 * second, carrying it between them as a registry reference.
 */
#include "sourceQRV/modchart/LuaSandbox.h"

#include <lua.hpp>

#include <string>

#include "sourceQRV/modchart/LibraryLimits.h"
#include "sourceQRV/modchart/LuaPatterns.h"
#include "sourceQRV/modchart/ScriptCalls.h"
#include "sourceQRV/modchart/ScriptGuard.h"

namespace game {

namespace {

// An error in the opener passes straight through lua_call, so this has to run inside a protected
// run, as openSandbox does.
void openLibrary(lua_State* L, lua_CFunction open, const char* name) {
    lua_pushcfunction(L, open);
    lua_pushstring(L, name);
    lua_call(L, 1, 0);
}

// load(chunk [, chunkname]) and loadstring(text [, chunkname]), text only. A reader's pieces
// are gathered on the Lua stack: a Lua error skips C++ destructors, and the text stays in
// the script's own memory.
int loadText(lua_State* L) {
    if (lua_type(L, 1) == LUA_TFUNCTION) {
        luaL_Buffer gathered;
        luaL_buffinit(L, &gathered);
        std::size_t total = 0;
        for (;;) {
            lua_pushvalue(L, 1);
            lua_call(L, 0, 1);
            if (lua_isnil(L, -1)) {
                lua_pop(L, 1);
                break;
            }
            if (lua_type(L, -1) != LUA_TSTRING) return luaL_error(L, "reader function must return a string");
            total += lua_objlen(L, -1);
            // Checked before the piece is added, so the buffer stays within the limit: 4194304
            // bytes in all pass, one more is refused.
            if (total > kMaxChunkBytes)
                return luaL_error(L, "the chunk is larger than the script's memory allows one chunk (%d MB)",
                                  static_cast<int>(kMaxChunkBytes >> 20));
            luaL_addvalue(&gathered);
        }
        luaL_pushresult(&gathered);
        // The gathered text takes the reader's place at index 1, where the code below reads it
        // like a string argument.
        lua_replace(L, 1);
    } else if (lua_type(L, 1) != LUA_TSTRING) {
        return luaL_argerror(L, 1, "string or function expected");
    }
    std::size_t size = 0;
    const char* text = lua_tolstring(L, 1, &size);
    if (size > kMaxChunkBytes) return luaL_error(L, "the chunk is larger than 4 MB");
    const char* chunkName = luaL_optstring(L, 2, "=(load)");
    if (loadGuarded(L, text, size, chunkName) == 0) return 1;
    // The error message is on top here; nil goes under it, so the script receives nil and the
    // message instead of a raised error.
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

void keepOnly(lua_State* L, const char* table, std::initializer_list<const char*> names) {
    lua_getfield(L, LUA_GLOBALSINDEX, table);
    lua_newtable(L);
    for (const char* name : names) {
        lua_getfield(L, -2, name);
        lua_setfield(L, -2, name);
    }
    lua_setfield(L, LUA_GLOBALSINDEX, table);
    lua_pop(L, 1);
}

// The pattern bounds need the string table to exist, and the loaders are replaced after
// luaopen_base has set its own. The guards come last, when the tables hold their final functions.
void openSandbox(lua_State* L) {
    openLibrary(L, luaopen_base, "");
    openLibrary(L, luaopen_string, LUA_STRLIBNAME);
    boundPatternMatching(L);
    openLibrary(L, luaopen_table, LUA_TABLIBNAME);
    openLibrary(L, luaopen_math, LUA_MATHLIBNAME);
    openLibrary(L, luaopen_bit, LUA_BITLIBNAME);
    openLibrary(L, luaopen_os, LUA_OSLIBNAME);
    keepOnly(L, LUA_OSLIBNAME, {"time", "clock", "date", "difftime"});
    // newproxy makes userdata with finalizers, which run where no budget reaches.
    for (const char* name : {"dofile", "loadfile", "newproxy"}) {
        lua_pushnil(L);
        lua_setfield(L, LUA_GLOBALSINDEX, name);
    }
    for (const char* name : {"load", "loadstring"}) {
        lua_pushcfunction(L, loadText);
        lua_setfield(L, LUA_GLOBALSINDEX, name);
    }
    boundLibraryWork(L);
    guardLibraries(L);
}

}  // namespace

lua_State* newSandboxState() {
    lua_State* L = newGuardedState();
    if (!L) return nullptr;
    if (protectedRun(L, "opening the libraries", openSandbox).empty()) return L;
    closeGuardedState(L);
    return nullptr;
}

std::string runScriptText(lua_State* L, const std::string& text, const std::string& chunkName) {
    // Lua takes a name after @ as a file name and starts its error messages with that file and the
    // line.
    const std::string name = "@" + chunkName;
    int chunk = LUA_NOREF;
    const std::string error = protectedRun(L, "compiling the script", [&](lua_State* S) {
        if (loadGuarded(S, text.data(), text.size(), name.c_str()) != 0) lua_error(S);
        enforceBudget(S);
        chunk = luaL_ref(S, LUA_REGISTRYINDEX);
    });
    if (!error.empty()) return error;
    return protectedRun(L, "the script's top level", [&](lua_State* S) {
        lua_rawgeti(S, LUA_REGISTRYINDEX, chunk);
        // The function is on the stack by now, so its reference can go before the call and is
        // released even when the script raises an error.
        luaL_unref(S, LUA_REGISTRYINDEX, chunk);
        lua_call(S, 0, 0);
    });
}

}  // namespace game
