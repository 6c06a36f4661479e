#include "sourceQRV/modchart/LibraryLimits.h"

#include <lua.hpp>

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/TraceBounds.h"
#include "sourceQRV/modchart/ScriptCalls.h"
#include "sourceQRV/modchart/ScriptGuard.h"
#include "sourceQRV/modchart/ScriptLog.h"

namespace game {

namespace {

// Bytes a number takes as text at most ("%.14g").
constexpr double kNumberTextBytes = 24;

double memoryLeft(lua_State* L) {
    const ScriptGuard& guard = guardOf(L);
    return guard.used < guard.limit ? static_cast<double>(guard.limit - guard.used) : 0;
}

void refuseLarger(lua_State* L, double bytes, const char* what) {
    if (bytes > memoryLeft(L))
        luaL_error(L, "%s would take %f MB, more than the script's memory left", what, bytes / (1 << 20));
}

// table.insert(t, pos, value): pos in 1..#t+1.
int checkInsert(lua_State* L) {
    if (lua_gettop(L) != 3 || lua_type(L, 1) != LUA_TTABLE || !lua_isnumber(L, 2)) return 0;
    const double position = lua_tonumber(L, 2);
    const double size = static_cast<double>(lua_objlen(L, 1));
    luaL_argcheck(L, position >= 1 && position <= size + 1, 2, "position out of bounds");
    return 0;
}

// table.remove(t, pos): pos in 1..#t+1, or #t itself (0 for an empty table).
int checkRemove(lua_State* L) {
    if (lua_type(L, 1) != LUA_TTABLE || !lua_isnumber(L, 2)) return 0;
    const double position = lua_tonumber(L, 2);
    const double size = static_cast<double>(lua_objlen(L, 1));
    luaL_argcheck(L, position == size || (position >= 1 && position <= size + 1), 2, "position out of bounds");
    return 0;
}

// string.rep(s, n [, sep]).
int checkRep(lua_State* L) {
    if (!lua_isstring(L, 1) || !lua_isnumber(L, 2)) return 0;
    const double count = lua_tonumber(L, 2);
    if (!(count > 0)) return 0;
    std::size_t length = 0, separator = 0;
    lua_tolstring(L, 1, &length);
    if (lua_isstring(L, 3)) lua_tolstring(L, 3, &separator);
    refuseLarger(L, count * static_cast<double>(length + separator), "the repeated string");
    return 0;
}

// table.concat(t [, sep [, i [, j]]]): the texts of the range, up to the first value that
// is not one (the concatenation itself refuses it).
int checkConcat(lua_State* L) {
    if (lua_type(L, 1) != LUA_TTABLE) return 0;
    std::size_t separator = 0;
    if (lua_isstring(L, 2)) lua_tolstring(L, 2, &separator);
    const double first = lua_isnumber(L, 3) ? lua_tonumber(L, 3) : 1;
    const double last = lua_isnumber(L, 4) ? lua_tonumber(L, 4) : static_cast<double>(lua_objlen(L, 1));
    const double left = memoryLeft(L);
    double bytes = 0;
    // Keys past the int range are not the array's; the concatenation refuses them.
    for (double i = std::max(first, double{INT_MIN}); i <= std::min(last, double{INT_MAX}) && bytes <= left; ++i) {
        lua_rawgeti(L, 1, static_cast<int>(i));
        const int type = lua_type(L, -1);
        std::size_t length = 0;
        if (type == LUA_TSTRING) lua_tolstring(L, -1, &length);
        lua_pop(L, 1);
        if (type != LUA_TSTRING && type != LUA_TNUMBER) break;
        bytes += static_cast<double>(type == LUA_TSTRING ? length : kNumberTextBytes) + static_cast<double>(separator);
    }
    refuseLarger(L, bytes, "the concatenation");
    return 0;
}

// The order table.sort uses without an order function, with the budget enforced at each
// comparison (one may compare long texts).
int lessWithinBudget(lua_State* L) {
    enforceBudget(L);
    lua_pushboolean(L, lua_lessthan(L, 1, 2));
    return 1;
}

int checkSort(lua_State* L) {
    if (!lua_isnoneornil(L, 2)) return 0;
    lua_settop(L, 1);
    lua_pushcfunction(L, lessWithinBudget);
    return 0;
}

// print(...): the values' texts as tostring gives them, tab-separated. The texts are made
// first (a Lua error then leaves no C++ object behind); past what one line keeps, nothing
// more is copied, and the line says how much was left out.
int printToLog(lua_State* L) {
    const int count = lua_gettop(L);
    luaL_checkstack(L, count + 2, "too many values to print");
    lua_getfield(L, LUA_GLOBALSINDEX, "tostring");
    for (int i = 1; i <= count; ++i) {
        lua_pushvalue(L, count + 1);
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        if (!lua_isstring(L, -1)) return luaL_error(L, LUA_QL("tostring") " must return a string to " LUA_QL("print"));
    }
    constexpr std::size_t kept = vx::kTraceLineBytes + 1;
    std::string line;
    std::size_t total = 0;
    for (int i = 1; i <= count; ++i) {
        std::size_t length = 0;
        const char* text = lua_tolstring(L, count + 1 + i, &length);
        if (i > 1) {
            ++total;
            if (line.size() < kept) line += '\t';
        }
        line.append(text, std::min(length, kept - std::min(kept, line.size())));
        total += length;
    }
    ScriptLog::write(vx::traceLine(line, total - line.size()), false);
    return 0;
}

}  // namespace

void boundLibraryWork(lua_State* L) {
    lua_pushcfunction(L, printToLog);
    lua_setfield(L, LUA_GLOBALSINDEX, "print");
    lua_getfield(L, LUA_GLOBALSINDEX, LUA_TABLIBNAME);
    guardField(L, "insert", checkInsert);
    guardField(L, "remove", checkRemove);
    guardField(L, "concat", checkConcat);
    guardField(L, "sort", checkSort);
    lua_pop(L, 1);
    lua_getfield(L, LUA_GLOBALSINDEX, LUA_STRLIBNAME);
    guardField(L, "rep", checkRep);
    lua_pop(L, 1);
}

}  // namespace game
