#pragma once

struct lua_State;

namespace game {

// Most steps (10^9) Lua's pattern matching may take, by a bound on its backtracking, in one
// call and in all the calls of one call into the script.
constexpr double kPatternSteps = 1e9;

// Guards string.find, match, gmatch and gsub (which also serve the methods of strings) with a
// check that first bounds the work of the call: the starting positions, times the
// text's length for each repetition, backreference or balance item in the pattern, times
// two for each optional item, times the items. A call whose bound, alone or added to the
// bounds before it, passes kPatternSteps raises a Lua error instead of running, as the time
// budget cannot stop a running match.
void boundPatternMatching(lua_State* L);

}  // namespace game
