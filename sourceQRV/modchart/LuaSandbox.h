#pragma once
#include <cstddef>
#include <string>

struct lua_State;

namespace game {

// Bytes of Lua text parsed at once (a script file, or a chunk it loads, a reader's pieces
// gathered); the compile also runs under the time budget (loadGuarded).
constexpr std::size_t kMaxChunkBytes = std::size_t{4} << 20;

// A fresh budgeted Lua state (ScriptGuard) that offers scripts only: base (without dofile,
// loadfile, newproxy or bytecode loading), coroutine, string (its pattern matching bounded),
// table, math, bit and os.time/clock/date/difftime, every function guarded (ScriptCalls,
// LibraryLimits). Null when it cannot be made; closed by closeGuardedState.
lua_State* newSandboxState();

// Compiles a script as text (never bytecode) and runs its top level, each as one protected call
// with a call's budget. Empty on success, else the error message.
std::string runScriptText(lua_State* L, const std::string& text, const std::string& chunkName);

}  // namespace game
