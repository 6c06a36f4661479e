#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

struct lua_State;

namespace game {

// What one script may spend: wall time per call into it, memory for its whole state, and
// what it keeps alive on the game's side (its sprites and their pixels, its running tweens).
struct ScriptBudget {
    static double seconds;
    static std::size_t bytes;
    static std::size_t sprites;
    static std::size_t spriteBytes;
    static std::size_t tweens;
    // Back to one second, 256 MB, 256 sprites holding 128 MB of pixels and 1024 tweens.
    static void reset();
};

// The budget bookkeeping of one Lua state (the user data of its allocator).
struct ScriptGuard {
    std::size_t used = 0;
    std::size_t limit = 0;
    // Set while a call runs; the count hook stops the script past it.
    bool timed = false;
    std::chrono::steady_clock::time_point deadline;
    // The running call, named in the time budget's message.
    std::string call;
    // Set once a budget ran out: the script has failed and must not run again.
    std::string failure;
};

// A fresh Lua state on the budgeted allocator, interpreted only (compiled traces never
// reach the count hook), with the count hook and a panic handler that throws.
lua_State* newGuardedState();
void closeGuardedState(lua_State* L);
ScriptGuard& guardOf(lua_State* L);

// Marks the script as failed by a spent budget (`message` names it) and throws it as a
// ScriptError, so the running call ends and the script does not run again.
[[noreturn]] void spendBudget(lua_State* L, const std::string& message);

// Runs `body` (Lua API calls) as one protected call named `call`, under the time budget.
// Empty on success, else the Lua error message (the guard's failure when a budget ran out).
std::string protectedRun(lua_State* L, const std::string& call, const std::function<void(lua_State*)>& body);

}  // namespace game
