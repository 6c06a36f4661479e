#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

struct lua_State;

namespace game {

// What one script may spend: processor time (of the thread running it, so that a busy machine
// changes nothing) per call into it and for all its calls in the last frames, calls through C
// inside each other, memory for its whole state, and what it keeps alive on the game's side
// (its sprites and their pixels, its running tweens).
struct ScriptBudget {
    static double seconds;
    static double frameSeconds;
    static std::size_t frames;
    static int depth;
    static std::size_t bytes;
    static std::size_t sprites;
    static std::size_t spriteBytes;
    static std::size_t tweens;
    // Back to one second a call, one second in 120 frames, 200 calls deep, 256 MB, 256
    // sprites holding 128 MB of pixels and 1024 tweens.
    static void reset();
};

// The budget bookkeeping of one Lua state (the user data of its allocator).
struct ScriptGuard {
    std::size_t used = 0;
    std::size_t limit = 0;
    // Set while a call runs; the count hook stops the script past its deadline, in seconds
    // of the thread's processor time.
    bool timed = false;
    double deadline = 0;
    // The thread's processor time when last read, and the wall clock just before: the
    // processor time cannot have run ahead of the wall clock since.
    double cpuRead = 0;
    std::chrono::steady_clock::time_point wallRead;
    // The running call, named in the time budget's message.
    std::string call;
    // Calls through C now running inside each other (library functions, callbacks, nested calls).
    int depth = 0;
    // Pattern matching steps bounded so far in the running call.
    double patternSteps = 0;
    // Seconds the calls took in each of the last frames (empty until the first frame), and
    // the slot of the frame now running.
    std::vector<double> frameTimes;
    std::size_t frameSlot = 0;
    // Set once a budget ran out: the script has failed and must not run again.
    std::string failure;
};

// A fresh Lua state on the budgeted allocator, interpreted only (compiled traces never
// reach the count hook), with the count hook and a panic handler that throws.
lua_State* newGuardedState();
void closeGuardedState(lua_State* L);
ScriptGuard& guardOf(lua_State* L);

// Raises the script's failure as a Lua error once a budget ran out: the running call passed
// its deadline, the game is quitting, or a check failed the script before. The count hook
// runs it, so does every C function the script calls when it returns, and the compiler at
// each piece of source.
void enforceBudget(lua_State* L);

// One more call through C inside the running ones; past ScriptBudget::depth the script fails
// ("nested too deeply") and the call raises instead. leaveC ends a call enterC admitted.
void enterC(lua_State* L);
void leaveC(lua_State* L);

// Starts the next frame of the frame budget: from the first, the time of every call into
// the script counts in the frame it ran in, and the calls of the last ScriptBudget::frames
// frames together may take ScriptBudget::frameSeconds.
void beginScriptFrame(lua_State* L);

// Marks the script as failed by a spent budget (`message` names it) and throws it as a
// ScriptError, so the running call ends and the script does not run again.
[[noreturn]] void spendBudget(lua_State* L, const std::string& message);

// Compiles Lua text (never bytecode) as luaL_loadbufferx does, handing the compiler a few KB at
// a time and enforcing the running call's budget (deadline, quit signal) at each piece, so a
// compile past it fails with the budget's message and the script with it. 0 with the function
// on the stack, else an error status with the message.
int loadGuarded(lua_State* L, const char* text, std::size_t size, const char* chunkName);

// Runs `body` (Lua API calls) as one protected call named `call`, under the time budgets (a
// call from inside another counts as a call through C and keeps the outer one's deadline).
// Empty on success, else the Lua error message (the guard's failure when a budget ran out).
std::string protectedRun(lua_State* L, const std::string& call, const std::function<void(lua_State*)>& body);

}  // namespace game
