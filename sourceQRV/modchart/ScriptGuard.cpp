#include "sourceQRV/modchart/ScriptGuard.h"

#include <time.h>
#include <lua.hpp>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <numeric>
#include <stdexcept>

#include "engine/core/TraceBounds.h"
#include "platform/app/QuitSignal.h"
#include "platform/runtime/NumberText.h"
#include "sourceQRV/modchart/LuaBridge.h"

namespace game {

double ScriptBudget::seconds = 1.0;
double ScriptBudget::frameSeconds = 1.0;
std::size_t ScriptBudget::frames = 120;
int ScriptBudget::depth = 200;
std::size_t ScriptBudget::bytes = std::size_t{256} << 20;
std::size_t ScriptBudget::sprites = 256;
std::size_t ScriptBudget::spriteBytes = std::size_t{128} << 20;
std::size_t ScriptBudget::tweens = 1024;

void ScriptBudget::reset() {
    seconds = 1.0;
    frameSeconds = 1.0;
    frames = 120;
    depth = 200;
    bytes = std::size_t{256} << 20;
    sprites = 256;
    spriteBytes = std::size_t{128} << 20;
    tweens = 1024;
}

namespace {

// The hook runs every this many instructions; it reads the wall clock each time.
constexpr int kHookInstructions = 1000;
// Bytes of source the compiler is handed at once.
constexpr std::size_t kCompilePiece = 1024;

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void readClocks(ScriptGuard& guard) {
    guard.wallRead = std::chrono::steady_clock::now();
    guard.cpuRead = threadSeconds();
}

// Whether the running call spent its processor time. Reading it is a system call, so it is
// read only once the wall clock ran past what was left of it at the last reading.
bool pastDeadline(ScriptGuard& guard) {
    const double wallSince = std::chrono::duration<double>(std::chrono::steady_clock::now() - guard.wallRead).count();
    if (wallSince < guard.deadline - guard.cpuRead) return false;
    readClocks(guard);
    return guard.cpuRead > guard.deadline;
}

void* budgetedAlloc(void* ud, void* ptr, std::size_t osize, std::size_t nsize) {
    auto* guard = static_cast<ScriptGuard*>(ud);
    const std::size_t old = ptr ? osize : 0;
    if (nsize == 0) {
        std::free(ptr);
        guard->used -= old;
        return nullptr;
    }
    if (nsize > old && guard->used - old + nsize > guard->limit) {
        if (guard->failure.empty())
            guard->failure =
                "the script used more than " + std::to_string(guard->limit >> 20) + " MB of memory and was stopped";
        return nullptr;
    }
    void* block = std::realloc(ptr, nsize);
    if (block) guard->used = guard->used - old + nsize;
    return block;
}

// Why the running call must stop now; empty while it may go on.
std::string stopReason(ScriptGuard& guard) {
    if (platform::quitRequested()) return "the game is quitting";
    if (guard.timed && pastDeadline(guard))
        return "\"" + guard.call + "\" ran for more than " + platform::numberText(ScriptBudget::seconds) +
               " s and was stopped";
    return {};
}

std::string tooDeep() {
    return "the script's calls nested too deeply (more than " + std::to_string(ScriptBudget::depth) +
           " calls through C inside each other) and it was stopped";
}

// Past the deadline (or once failed) every instruction raises, so a script that catches
// the error with pcall cannot go on running.
void budgetHook(lua_State* L, lua_Debug*) { enforceBudget(L); }

// Adds a finished outer call's time to the frame now running; the frame budget's message
// once the last frames together took more than it allows.
std::string spendFrameTime(ScriptGuard& guard, double seconds) {
    if (guard.frameTimes.empty()) return {};
    guard.frameTimes[guard.frameSlot] += seconds;
    const double spent = std::accumulate(guard.frameTimes.begin(), guard.frameTimes.end(), 0.0);
    if (spent <= ScriptBudget::frameSeconds) return {};
    return "the script's calls took more than " + platform::numberText(ScriptBudget::frameSeconds) + " s in " +
           std::to_string(ScriptBudget::frames) + " frames (its frame budget) and it was stopped";
}

// The error value on top of the stack as text, without converting it inside the state: one
// log line (vx::traceLine), so a long message is cut before it is copied.
std::string errorText(lua_State* L) {
    if (lua_type(L, -1) == LUA_TSTRING) {
        std::size_t len = 0;
        const char* text = lua_tolstring(L, -1, &len);
        return vx::traceLine(std::string_view(text, len));
    }
    if (lua_type(L, -1) == LUA_TNUMBER) return platform::numberText(lua_tonumber(L, -1));
    return "(error object is not a string)";
}

// An error outside any protected call: unwinds to the host instead of ending the process.
int panic(lua_State* L) { throw std::runtime_error("unprotected Lua error: " + errorText(L)); }

struct Run {
    const std::function<void(lua_State*)>* body;
};

// Leaves a host error's message on the stack and returns true when the body threw one
// (Lua's own errors pass through); its C++ objects are gone before the Lua error.
bool bodyThrew(lua_State* L, const Run& run) {
    try {
        (*run.body)(L);
        return false;
    } catch (const std::exception& e) {
        lua_pushstring(L, e.what());
    }
    return true;
}

struct Pieces {
    const char* next;
    std::size_t left;
};

const char* nextPiece(lua_State* L, void* data, std::size_t* size) {
    enforceBudget(L);
    auto* pieces = static_cast<Pieces*>(data);
    *size = std::min(pieces->left, kCompilePiece);
    const char* piece = pieces->next;
    pieces->next += *size;
    pieces->left -= *size;
    return *size ? piece : nullptr;
}

int runBody(lua_State* L) {
    const auto* run = static_cast<const Run*>(lua_touserdata(L, 1));
    lua_pop(L, 1);
    if (bodyThrew(L, *run)) return lua_error(L);
    return 0;
}

}  // namespace

lua_State* newGuardedState() {
    auto* guard = new ScriptGuard;
    guard->limit = ScriptBudget::bytes;
    lua_State* L = lua_newstate(budgetedAlloc, guard);
    if (!L) {
        delete guard;
        return nullptr;
    }
    lua_atpanic(L, panic);
    luaJIT_setmode(L, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
    lua_sethook(L, budgetHook, LUA_MASKCOUNT, kHookInstructions);
    return L;
}

void enforceBudget(lua_State* L) {
    ScriptGuard& guard = guardOf(L);
    if (guard.failure.empty()) guard.failure = stopReason(guard);
    if (guard.failure.empty()) return;
    lua_sethook(L, budgetHook, LUA_MASKCOUNT, 1);
    lua_pushstring(L, guard.failure.c_str());
    lua_error(L);
}

void enterC(lua_State* L) {
    ScriptGuard& guard = guardOf(L);
    if (guard.depth >= ScriptBudget::depth && guard.failure.empty()) guard.failure = tooDeep();
    enforceBudget(L);
    ++guard.depth;
}

void leaveC(lua_State* L) { --guardOf(L).depth; }

void beginScriptFrame(lua_State* L) {
    ScriptGuard& guard = guardOf(L);
    if (guard.frameTimes.size() != ScriptBudget::frames) {
        guard.frameTimes.assign(ScriptBudget::frames, 0.0);
        guard.frameSlot = 0;
        return;
    }
    if (guard.frameTimes.empty()) return;
    guard.frameSlot = (guard.frameSlot + 1) % guard.frameTimes.size();
    guard.frameTimes[guard.frameSlot] = 0;
}

ScriptGuard& guardOf(lua_State* L) {
    void* ud = nullptr;
    lua_getallocf(L, &ud);
    return *static_cast<ScriptGuard*>(ud);
}

void closeGuardedState(lua_State* L) {
    if (!L) return;
    ScriptGuard* guard = &guardOf(L);
    lua_close(L);
    delete guard;
}

void spendBudget(lua_State* L, const std::string& message) {
    if (L && guardOf(L).failure.empty()) guardOf(L).failure = message;
    throw ScriptError(message);
}

int loadGuarded(lua_State* L, const char* text, std::size_t size, const char* chunkName) {
    Pieces pieces{text, size};
    return lua_loadx(L, nextPiece, &pieces, chunkName, "t");
}

std::string protectedRun(lua_State* L, const std::string& call, const std::function<void(lua_State*)>& body) {
    ScriptGuard& guard = guardOf(L);
    if (!guard.failure.empty()) return guard.failure;
    // A call made from inside another keeps the outer call's deadline and name.
    const bool outer = !guard.timed;
    double started = 0;
    if (outer) {
        readClocks(guard);
        started = guard.cpuRead;
        guard.timed = true;
        guard.call = call;
        guard.patternSteps = 0;
        guard.deadline = started + ScriptBudget::seconds;
    } else if (guard.depth >= ScriptBudget::depth) {
        guard.failure = tooDeep();
        return guard.failure;
    }
    const int base = lua_gettop(L);
    Run run{&body};
    ++guard.depth;
    const int status = lua_cpcall(L, runBody, &run);
    --guard.depth;
    if (outer) {
        guard.timed = false;
        const std::string over = spendFrameTime(guard, threadSeconds() - started);
        if (guard.failure.empty()) guard.failure = over;
    }
    std::string message;
    if (status != 0) message = errorText(L);
    lua_settop(L, base);
    if (!guard.failure.empty()) return guard.failure;
    return message;
}

}  // namespace game
