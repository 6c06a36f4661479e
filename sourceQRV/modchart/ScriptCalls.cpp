#include "sourceQRV/modchart/ScriptCalls.h"

#include <cstring>

#include "sourceQRV/modchart/ScriptGuard.h"

namespace game {

namespace {

int guarded(lua_State* L);

// The message handler of a guarded call. An error the wrapped function raised itself names
// no position (its caller is the wrapper): it gets the script's, and the name the script
// called it by. Levels: 1 the function that raised, 2 the wrapper, 3 the wrapper's caller.
int keepPlace(lua_State* L) {
    lua_Debug wrapper, raiser;
    if (lua_type(L, 1) != LUA_TSTRING || !lua_getstack(L, 2, &wrapper) || !lua_getstack(L, 1, &raiser)) return 1;
    lua_getinfo(L, "fn", &wrapper);
    if (lua_tocfunction(L, -1) != guarded || !lua_getupvalue(L, -1, 1)) lua_pushnil(L);
    lua_getinfo(L, "f", &raiser);
    const bool itself = lua_rawequal(L, -1, -2);
    lua_settop(L, 1);
    if (!itself) return 1;
    luaL_where(L, 3);
    if (wrapper.name) {
        lua_pushfstring(L, "to '%s'", wrapper.name);
        luaL_gsub(L, lua_tostring(L, 1), "to '?'", lua_tostring(L, -1));
        lua_remove(L, -2);
    } else {
        lua_pushvalue(L, 1);
    }
    lua_concat(L, 2);
    return 1;
}

// Upvalues: the wrapped function, the message handler, the argument check (or nil).
int guarded(lua_State* L) {
    if (const lua_CFunction check = lua_tocfunction(L, lua_upvalueindex(3))) check(L);
    enterC(L);
    lua_pushvalue(L, lua_upvalueindex(2));
    lua_insert(L, 1);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 2);
    const int status = lua_pcall(L, lua_gettop(L) - 2, LUA_MULTRET, 1);
    leaveC(L);
    if (status != 0) return lua_error(L);
    enforceBudget(L);
    lua_remove(L, 1);
    return lua_gettop(L);
}

// A function of coroutine.wrap. Upvalues: the guarded resume and the coroutine.
int resumeWrapped(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_pushvalue(L, lua_upvalueindex(2));
    lua_insert(L, 2);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    if (!lua_toboolean(L, 1)) {
        lua_settop(L, 2);
        return lua_error(L);
    }
    return lua_gettop(L) - 1;
}

// coroutine.wrap(f). Upvalue: the guarded resume.
int wrapCoroutine(lua_State* L) {
    luaL_checktype(L, 1, LUA_TFUNCTION);
    lua_State* thread = lua_newthread(L);
    lua_pushvalue(L, 1);
    lua_xmove(L, thread, 1);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, -2);
    lua_pushcclosure(L, resumeWrapped, 2);
    return 1;
}

bool isGuarded(lua_State* L, int index) { return lua_tocfunction(L, index) == guarded; }

bool leftAsIs(const char* table, const char* name) {
    static const char* const globals[] = {"error", "assert", "getfenv", "setfenv"};
    if (!table) {
        for (const char* left : globals)
            if (std::strcmp(name, left) == 0) return true;
        return false;
    }
    return std::strcmp(table, LUA_COLIBNAME) == 0 && std::strcmp(name, "yield") == 0;
}

// Guards the functions of the table on top (`table` names it; null for the globals).
void guardTable(lua_State* L, const char* table) {
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        const bool named = lua_type(L, -2) == LUA_TSTRING;
        if (named && lua_isfunction(L, -1) && !isGuarded(L, -1) && !leftAsIs(table, lua_tostring(L, -2))) {
            guardTop(L, nullptr);
            lua_pushvalue(L, -2);
            lua_insert(L, -2);
            lua_rawset(L, -4);
            continue;
        }
        lua_pop(L, 1);
    }
}

}  // namespace

void guardTop(lua_State* L, lua_CFunction check) {
    lua_pushcfunction(L, keepPlace);
    if (check)
        lua_pushcfunction(L, check);
    else
        lua_pushnil(L);
    lua_pushcclosure(L, guarded, 3);
}

void guardField(lua_State* L, const char* name, lua_CFunction check) {
    lua_getfield(L, -1, name);
    guardTop(L, check);
    lua_setfield(L, -2, name);
}

void guardLibraries(lua_State* L) {
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    guardTable(L, nullptr);
    for (const char* library :
         {LUA_STRLIBNAME, LUA_TABLIBNAME, LUA_MATHLIBNAME, LUA_BITLIBNAME, LUA_OSLIBNAME, LUA_COLIBNAME}) {
        lua_getfield(L, -1, library);
        if (lua_istable(L, -1)) guardTable(L, library);
        lua_pop(L, 1);
    }
    lua_getfield(L, -1, LUA_COLIBNAME);
    lua_getfield(L, -1, "resume");
    lua_pushcclosure(L, wrapCoroutine, 1);
    guardTop(L, nullptr);
    lua_setfield(L, -2, "wrap");
    lua_pop(L, 2);
}

}  // namespace game
