/*
 * Carries calls and values between Lua scripts and the host. add_callback stores a callable by
 * name and sets a Lua global whose closure runs trampoline, then dispatch, then callback_handler,
 * which converts the arguments, runs the callable and pushes its result. Conversion from Lua
 * recurses through readValue and tableFromLua, which share one Reading that holds the remaining
 * allowance and the tables being read. Host exceptions are caught in dispatch and turned into Lua
 * errors only after its C++ objects are destroyed.
 */
#include "sourceQRV/modchart/LuaBridge.h"

#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "engine/core/Trace.h"
#include "platform/runtime/IntMath.h"
#include "platform/runtime/NumberText.h"
#include "sourceQRV/modchart/ScriptCalls.h"
#include "sourceQRV/modchart/ScriptGuard.h"
#include "sourceQRV/modchart/ScriptLog.h"

namespace game {

using platform::Dynamic;

namespace {

// Tables nested at most this deep in one conversion from Lua.
constexpr int kMaxDepth = 100;

// The error text in callback_handler spells this number out, so change both together.
constexpr std::size_t kMaxArguments = 5;

const char* const kUnsupported = "return value not supported\n";

// Only whole megabytes are shortened: 16 << 20 reads "16 MB", while 4096 reads "4096 bytes".
std::string bytesText(std::size_t bytes) {
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + " MB";
    return std::to_string(bytes) + " bytes";
}

// The memory the script's state has left; text copied out of it is held to that too.
std::size_t memoryLeft(lua_State* L) {
    // Use can stand at or above the limit; the test keeps the unsigned subtraction from wrapping
    // to a huge allowance.
    const ScriptGuard& guard = guardOf(L);
    return guard.used < guard.limit ? guard.limit - guard.used : 0;
}

// One conversion's walk: the tables above the one being read, the values and text left.
struct Reading {
    Reading(lua_State* L, const ConvertLimits& limits)
        : limits(limits), valuesLeft(limits.values), textLeft(limits.textBytes), memoryLeft(game::memoryLeft(L)) {}

    const ConvertLimits& limits;
    // Holds only the tables still open above the current one, so a table met twice side by side is
    // converted twice, and only a real cycle is refused.
    std::vector<const void*> path;
    std::size_t valuesLeft;
    std::size_t textLeft;
    std::size_t memoryLeft;

    // Compares before subtracting, since valuesLeft is unsigned and would wrap.
    void spend(std::size_t count) {
        if (count > valuesLeft)
            throw ScriptError("a table with more than " + std::to_string(limits.values) +
                              " values cannot be converted");
        valuesLeft -= count;
    }
    // Both allowances are checked before the string is built, so refused text is never copied.
    std::string text(const char* s, std::size_t len) {
        if (len > textLeft)
            throw ScriptError("a value holding more than " + bytesText(limits.textBytes) +
                              " of text cannot be converted");
        if (len > memoryLeft)
            throw ScriptError("a value holding more text than the script's memory has left cannot be converted");
        textLeft -= len;
        memoryLeft -= len;
        return std::string(s, len);
    }
};

Dynamic readValue(lua_State* L, int index, Reading& reading);

// Keep these types in step with the cases of readValue, so that refused calls log the same
// arguments a conversion would.
bool hasHostValue(int type) {
    switch (type) {
        case LUA_TNIL:
        case LUA_TBOOLEAN:
        case LUA_TNUMBER:
        case LUA_TSTRING:
        case LUA_TTABLE:
            return true;
        default:
            return false;
    }
}

// The field name of the key below the value on top: the converted key as text
// (a number in its shortest form, a boolean as true or false).
std::string keyText(lua_State* L, Reading& reading) {
    switch (lua_type(L, -2)) {
        case LUA_TNUMBER:
            // The number is read without lua_tolstring, which would turn the key into a string in
            // place and confuse the lua_next walk that still needs it.
            return platform::numberText(lua_tonumber(L, -2));
        case LUA_TSTRING: {
            std::size_t len = 0;
            const char* s = lua_tolstring(L, -2, &len);
            return reading.text(s, len);
        }
        default:
            return readValue(L, -2, reading).asString();
    }
}

// True when no key is other than a whole number, so an empty table becomes an array. `index` must
// be absolute, because the walk pushes onto the stack.
bool isArrayTable(lua_State* L, int index) {
    lua_pushnil(L);
    while (lua_next(L, index) != 0) {
        const bool whole = lua_type(L, -2) == LUA_TNUMBER && std::floor(lua_tonumber(L, -2)) == lua_tonumber(L, -2);
        lua_pop(L, 1);
        if (!whole) {
            // lua_next removes the last key only when the walk runs to its end; leaving early has
            // to pop it here.
            lua_pop(L, 1);
            return false;
        }
    }
    return true;
}

Dynamic tableFromLua(lua_State* L, int index, Reading& reading) {
    // Made absolute because the pushes below shift relative positions: with 7 values on the stack,
    // -1 becomes 7.
    if (index < 0) index = lua_gettop(L) + index + 1;
    const void* table = lua_topointer(L, index);
    if (std::find(reading.path.begin(), reading.path.end(), table) != reading.path.end())
        throw ScriptError("a table that contains itself cannot be converted");
    if (static_cast<int>(reading.path.size()) >= kMaxDepth)
        throw ScriptError("tables nested more than " + std::to_string(kMaxDepth) + " deep cannot be converted");
    // Each nested table leaves its parent's key and value on the stack, so every level asks for
    // room of its own.
    if (!lua_checkstack(L, 3)) throw ScriptError("no Lua stack left to convert a table");
    reading.path.push_back(table);
    const bool array = isArrayTable(L, index);
    Dynamic out = array ? Dynamic::array() : Dynamic::record();
    lua_pushnil(L);
    while (lua_next(L, index) != 0) {
        Dynamic value = readValue(L, -1, reading);
        if (array) {
            // Keys below 1 have no place in an array; they are dropped. An array counts its
            // slots, holes included, each once.
            const double key = lua_tonumber(L, -2);
            if (key >= 1 && key <= 1 << 24) {
                auto items = out.arrayRef();
                const auto slot = static_cast<std::size_t>(key) - 1;
                if (items->size() <= slot) {
                    // Paid for before the resize, so one large key cannot allocate past the limit.
                    // Keys 1, 2 and 5 cost 5 slots in whatever order they come; 3 and 4 stay null.
                    reading.spend(slot + 1 - items->size());
                    items->resize(slot + 1);
                }
                (*items)[slot] = std::move(value);
            } else {
                reading.spend(1);
            }
        } else {
            reading.spend(1);
            out.set(keyText(L, reading), std::move(value));
        }
        // Drops the value but leaves the key, which lua_next needs to find the next entry.
        lua_pop(L, 1);
    }
    reading.path.pop_back();
    return out;
}

Dynamic readValue(lua_State* L, int index, Reading& reading) {
    switch (lua_type(L, index)) {
        case LUA_TNIL:
            return {};
        case LUA_TBOOLEAN:
            return Dynamic(lua_toboolean(L, index) != 0);
        // Lua numbers arrive as Float even when whole, which is why ArgReader::text formats floats
        // itself.
        case LUA_TNUMBER:
            return Dynamic(static_cast<double>(lua_tonumber(L, index)));
        case LUA_TSTRING: {
            std::size_t len = 0;
            const char* s = lua_tolstring(L, index, &len);
            return Dynamic(reading.text(s, len));
        }
        case LUA_TTABLE:
            return tableFromLua(L, index, reading);
        default:
            ScriptLog::write(kUnsupported);
            return {};
    }
}

// Runs the callback; on a host error leaves its message on the stack and returns -1.
// Every C++ object of the call is gone before the trampoline raises the Lua error.
int dispatch(lua_State* L) {
    try {
        const std::string name = lua_tostring(L, lua_upvalueindex(1));
        return Lua_helper::callback_handler(L, name);
    } catch (const std::exception& e) {
        // The guard around the trampoline puts the script's position before it. The host's
        // own message, not a fixed text: a modder needs the cause.
        lua_pushstring(L, e.what());
    } catch (...) {
        lua_pushstring(L, "unknown host error");
    }
    return -1;
}

// Holds no C++ object of its own, because lua_error does not return and may jump past destructors.
int trampoline(lua_State* L) {
    const int results = dispatch(L);
    if (results < 0) return lua_error(L);
    return results;
}

}  // namespace

Dynamic Convert::fromLua(lua_State* L, int index, const ConvertLimits& limits) {
    // A fresh Reading for each call gives each callback argument its own full allowance.
    Reading reading(L, limits);
    return readValue(L, index, reading);
}

bool Convert::toLua(lua_State* L, const Dynamic& value) {
    luaL_checkstack(L, 3, "a value nested too deeply for the Lua stack");
    switch (value.type()) {
        case Dynamic::Type::Null:
            lua_pushnil(L);
            return true;
        case Dynamic::Type::Bool:
            lua_pushboolean(L, value.asBool() ? 1 : 0);
            return true;
        case Dynamic::Type::Int:
            lua_pushinteger(L, value.asInt());
            return true;
        case Dynamic::Type::Float:
            lua_pushnumber(L, value.asFloat());
            return true;
        case Dynamic::Type::String:
            lua_pushlstring(L, value.str().data(), value.str().size());
            return true;
        case Dynamic::Type::Array: {
            const auto items = value.arrayRef();
            lua_createtable(L, static_cast<int>(items->size()), 0);
            for (std::size_t i = 0; i < items->size(); ++i) {
                lua_pushinteger(L, static_cast<lua_Integer>(i + 1));
                // A refused item has pushed nothing, so nil stands in for it: lua_settable needs a
                // key and a value, and later items keep their positions.
                if (!toLua(L, (*items)[i])) lua_pushnil(L);
                lua_settable(L, -3);
            }
            return true;
        }
        case Dynamic::Type::Map:
        case Dynamic::Type::Record: {
            const auto members = value.membersRef();
            lua_createtable(L, 0, static_cast<int>(members->size()));
            for (const auto& [key, item] : members->entries()) {
                // Nothing was pushed for a refused member, so the table is still on top and the
                // member is left out.
                if (!toLua(L, item)) continue;
                lua_setfield(L, -2, key.c_str());
            }
            return true;
        }
        default:
            ScriptLog::write("brindle value not supported\n");
            return false;
    }
}

std::unordered_map<std::string, LuaCallable>& Lua_helper::callbacks() {
    // One table serves all Lua states, so adding a name again replaces the callable for each of
    // them, closures already made included.
    static std::unordered_map<std::string, LuaCallable> table;
    return table;
}

void Lua_helper::add_callback(lua_State* L, const std::string& name, LuaCallable callable) {
    callbacks()[name] = std::move(callable);
    lua_pushstring(L, name.c_str());
    lua_pushcclosure(L, trampoline, 1);
    // Has to come before lua_setfield, which pops the function and stores it as the global.
    guardTop(L);
    lua_setfield(L, LUA_GLOBALSINDEX, name.c_str());
}

int Lua_helper::callback_handler(lua_State* L, const std::string& name) {
    const auto found = callbacks().find(name);
    // An unknown name returns no results, which a script reads as nil.
    if (found == callbacks().end()) return 0;
    const int count = lua_gettop(L);
    if (static_cast<std::size_t>(count) > kMaxArguments) {
        // Refused before anything is copied; an argument of a type with no host value is
        // still told, as its conversion would.
        for (int i = 1; i <= count; ++i)
            if (!hasHostValue(lua_type(L, i))) ScriptLog::write(kUnsupported);
        throw ScriptError("> 5 arguments is not supported");
    }
    LuaArgs args;
    args.reserve(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) args.push_back(Convert::fromLua(L, i, kArgumentLimits));
    const Dynamic result = found->second(args);
    if (result.isNull()) return 0;
    return Convert::toLua(L, result) ? 1 : 0;
}

const Dynamic& ArgReader::at(std::size_t i) const {
    // Static, so the reference returned for a missing argument stays valid after the call.
    static const Dynamic missing;
    return i < args_.size() ? args_[i] : missing;
}

int ArgReader::integer(std::size_t i) const { return platform::toInt32(at(i).asFloat()); }

double ArgReader::number(std::size_t i) const { return at(i).asFloat(); }

// The fraction goes first, so 0.9 is false and -1 is true.
bool ArgReader::flag(std::size_t i) const { return integer(i) != 0; }

std::optional<std::string> ArgReader::text(std::size_t i) const {
    const Dynamic& value = at(i);
    if (value.isNull()) return std::nullopt;
    if (value.isFloat()) return platform::numberText(value.asFloat());
    return value.asString();
}

}  // namespace game
