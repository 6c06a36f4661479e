#pragma once
#include <string>

struct lua_State;

namespace game {

// A fresh budgeted Lua state (ScriptGuard) that offers scripts only: base (without dofile,
// loadfile, newproxy or bytecode loading), string (its pattern matching bounded), table, math, bit and
// os.time/clock/date/difftime. Null when it cannot be made; closed by closeGuardedState.
lua_State* newSandboxState();

// Loads a script as text (never bytecode) and runs its top level as one protected,
// budgeted call. Empty on success, else the error message.
std::string runScriptText(lua_State* L, const std::string& text, const std::string& chunkName);

}  // namespace game
