#pragma once
#include <string>

struct lua_State;

namespace game {

// Where the running script stands, for a message: "the script <file>, line <n>", from the
// innermost function of a script file on the stack of `L` (a chunk the script loads has no
// file: its caller's place is given); "the script" when none runs.
std::string scriptPlace(lua_State* L);

}  // namespace game
