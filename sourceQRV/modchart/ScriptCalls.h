#pragma once
#include <lua.hpp>

namespace game {

// Every C function a script can reach runs inside one wrapper: the call counts as one call
// through C (enterC), an argument check may refuse (or complete) its arguments before any
// work, and the budget is enforced when it returns (enforceBudget). Its errors keep the
// script's position and the function's name.

// Replaces the function on top of the stack with its guarded form; `check`, when given,
// runs first on the call's arguments (it raises a Lua error to refuse and returns 0).
void guardTop(lua_State* L, lua_CFunction check = nullptr);
// The same for the field `name` of the table on top of the stack.
void guardField(lua_State* L, const char* name, lua_CFunction check);

// Guards every function of the globals and of the library tables among them that is not
// guarded yet, and makes coroutine.wrap's functions resume through the guarded resume.
// error, assert, getfenv, setfenv and coroutine.yield stay as they are: they call nothing,
// and a wrapper would move the stack levels they take or the yield across a C call.
void guardLibraries(lua_State* L);

}  // namespace game
