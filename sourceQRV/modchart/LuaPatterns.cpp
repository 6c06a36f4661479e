#include "sourceQRV/modchart/LuaPatterns.h"

#include <lua.hpp>

#include <cmath>
#include <cstddef>
#include <string_view>

#include "sourceQRV/modchart/ScriptCalls.h"
#include "sourceQRV/modchart/ScriptGuard.h"

namespace game {

namespace {

struct PatternShape {
    bool anchored = false;
    double repeats = 0;    // items that may take any length of the text
    double optionals = 0;  // items that may take one character or none
    double items = 0;
};

// The end of the character class that starts at `at`.
std::size_t classEnd(std::string_view p, std::size_t at) {
    if (p[at] == '%') return std::min(at + 2, p.size());
    if (p[at] != '[') return at + 1;
    std::size_t i = at + 1;
    if (i < p.size() && p[i] == '^') ++i;
    // A ']' right after the opening (or its '^') is part of the set.
    if (i < p.size() && p[i] == ']') ++i;
    while (i < p.size() && p[i] != ']') i += p[i] == '%' ? 2 : 1;
    return std::min(i + 1, p.size());
}

PatternShape shapeOf(std::string_view p) {
    PatternShape shape;
    std::size_t i = 0;
    if (!p.empty() && p[0] == '^') {
        shape.anchored = true;
        i = 1;
    }
    while (i < p.size()) {
        const char c = p[i];
        if (c == '(' || c == ')' || (c == '$' && i + 1 == p.size())) {
            ++i;
            continue;
        }
        ++shape.items;
        if (c == '%' && i + 1 < p.size()) {
            const char kind = p[i + 1];
            if (kind == 'b') {
                ++shape.repeats;
                i = std::min(i + 4, p.size());
                continue;
            }
            if (kind == 'f') {
                i = i + 2 < p.size() ? classEnd(p, i + 2) : p.size();
                continue;
            }
            if (kind >= '0' && kind <= '9') {
                ++shape.repeats;
                i += 2;
                continue;
            }
        }
        i = classEnd(p, i);
        if (i < p.size() && (p[i] == '*' || p[i] == '+' || p[i] == '-')) {
            ++shape.repeats;
            ++i;
        } else if (i < p.size() && p[i] == '?') {
            ++shape.optionals;
            ++i;
        }
    }
    return shape;
}

// log2 of the bound on the steps of one call over a text of `length` bytes.
double stepsLog2(std::size_t length, std::string_view pattern, bool plain, bool anchorCounts) {
    const double positions = std::log2(static_cast<double>(length) + 1);
    if (plain) return positions + std::log2(static_cast<double>(pattern.size()) + 1);
    const PatternShape shape = shapeOf(pattern);
    const double starts = shape.anchored && anchorCounts ? 0 : positions;
    return starts + shape.repeats * positions + shape.optionals + std::log2(shape.items + 1);
}

enum class Kind { Find, Match, GMatch, GSub };

// Refuses the call when its bound, with the bounds of the calls before it in the running
// call into the script, passes kPatternSteps.
template <Kind kind>
int checkPattern(lua_State* L) {
    std::size_t length = 0, patternLength = 0;
    const char* text = lua_type(L, 1) == LUA_TSTRING || lua_type(L, 1) == LUA_TNUMBER ? lua_tolstring(L, 1, &length)
                                                                                        : nullptr;
    const char* pattern = lua_type(L, 2) == LUA_TSTRING || lua_type(L, 2) == LUA_TNUMBER
                              ? lua_tolstring(L, 2, &patternLength)
                              : nullptr;
    if (!text || !pattern) return 0;
    const bool plain = kind == Kind::Find && lua_toboolean(L, 4);
    // gmatch takes a leading '^' as a plain character.
    const double steps = stepsLog2(length, std::string_view(pattern, patternLength), plain, kind != Kind::GMatch);
    if (steps > std::log2(kPatternSteps))
        return luaL_error(L, "the pattern could take more than 10^9 steps on a text of %d bytes and was refused",
                          static_cast<int>(length));
    double& spent = guardOf(L).patternSteps;
    spent += std::exp2(steps);
    if (spent > kPatternSteps)
        return luaL_error(L,
                          "the pattern matching of this call into the script could take more than 10^9 steps in "
                          "all and was refused");
    return 0;
}

}  // namespace

void boundPatternMatching(lua_State* L) {
    lua_getfield(L, LUA_GLOBALSINDEX, LUA_STRLIBNAME);
    guardField(L, "find", checkPattern<Kind::Find>);
    guardField(L, "match", checkPattern<Kind::Match>);
    guardField(L, "gmatch", checkPattern<Kind::GMatch>);
    guardField(L, "gsub", checkPattern<Kind::GSub>);
    lua_pop(L, 1);
}

}  // namespace game
