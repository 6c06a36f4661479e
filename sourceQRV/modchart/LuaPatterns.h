#pragma once

struct lua_State;

namespace game {

// Most steps (10^9) one call into Lua's pattern matching may take, by a bound on its
// backtracking.
constexpr double kPatternSteps = 1e9;

// Replaces string.find, match, gmatch and gsub (which also serve the methods of strings)
// with versions that first bound the work of the call: the starting positions, times the
// text's length for each repetition, backreference or balance item in the pattern, times
// two for each optional item, times the items. A call whose bound passes kPatternSteps
// raises a Lua error instead of running, as the time budget cannot stop a running match.
void boundPatternMatching(lua_State* L);

}  // namespace game
