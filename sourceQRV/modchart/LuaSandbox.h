#pragma once
#include <string>

struct lua_State;

namespace game {

// A fresh Lua state that offers scripts only: base (without dofile, loadfile or
// bytecode loading), string, table, math, bit and os.time/clock/date/difftime.
lua_State* newSandboxState();

// Loads a script as text (never bytecode) and runs its top level. Empty on success,
// else the error message.
std::string runScriptText(lua_State* L, const std::string& text, const std::string& chunkName);

}  // namespace game
