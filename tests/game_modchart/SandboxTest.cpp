/*
 * Feeds short Lua scripts to the sandbox and judges it by the text runScriptText returns: an empty
 * string means the script ran to its end, anything else is its error. The fixture holds one state
 * in L, and tests that need a fresh one close it and assign a new one before running on. The
 * limits are static fields of ScriptBudget, so a changed value outlives the state and the test;
 * the tests that change them end with ScriptBudget::reset(). Scripts leave results in Lua globals,
 * which the C++ side reads back through LUA_GLOBALSINDEX and then pops.
 */
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <lua.hpp>

#include <filesystem>
#include <fstream>
#include <optional>

#include "sourceQRV/modchart/LuaSandbox.h"
#include "sourceQRV/modchart/ScriptGuard.h"
#include "tests/support/TempFolder.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// A process spinning on the processor this thread runs on, the thread held to it while the
// process lives: the thread gets about half of its wall time, as on a machine loaded with at
// least as many busy processes as it has cores.
class BusyNeighbour {
public:
    BusyNeighbour() {
        // The old mask is saved first, because the destructor gives it back to the thread.
        sched_getaffinity(0, sizeof kept_, &kept_);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        sched_setaffinity(0, sizeof one, &one);
        // Forked after the pinning: a child inherits the affinity mask, so it spins on the same
        // processor as the test thread and the two have to share it. The child stays in its empty
        // loop and does not return into the test; it ends by the signal the destructor sends.
        child_ = fork();
        if (child_ == 0)
            for (;;) asm volatile("");
    }
    ~BusyNeighbour() {
        // A failed fork leaves -1 here, and kill(-1, ...) would signal every process the user is
        // allowed to signal, so a child is ended only when there is one.
        if (child_ > 0) {
            kill(child_, SIGKILL);
            // Reaps the child, which would otherwise stay a zombie until the test program ends.
            waitpid(child_, nullptr, 0);
        }
        sched_setaffinity(0, sizeof kept_, &kept_);
    }
    // A copy would kill and reap the same child a second time, when its process id may already
    // belong to another process.
    BusyNeighbour(const BusyNeighbour&) = delete;
    BusyNeighbour& operator=(const BusyNeighbour&) = delete;

private:
    cpu_set_t kept_;
    pid_t child_ = -1;
};

class SandboxTest : public ::testing::Test {
protected:
    void SetUp() override { L = newSandboxState(); }
    // Closes whatever state L holds by then, so a test that makes a new state must close the old
    // one and store the new one in L.
    void TearDown() override { closeGuardedState(L); }
    // The last argument is the chunk's name, which Lua puts in front of its messages: an error on
    // the second line starts with "test.lua:2".
    std::string run(const std::string& script) { return runScriptText(L, script, "test.lua"); }
    lua_State* L = nullptr;
};

TEST_F(SandboxTest, EscapesFailWithALuaErrorAndChangeNothing) {
    const vx::test::TempFolder temp("vexo-sandbox");
    const fs::path victim = temp.path() / "victim.txt";
    std::ofstream(victim) << "keep";
    const std::string path = victim.string();
    // PATH stands for the victim file and is filled in below. The snippets try to reach files,
    // processes, the environment, native code, bytecode and the debug and jit libraries; one that
    // got through would return an empty error or change the file.
    const char* escapes[] = {
        "io.open('PATH', 'w')",
        "os.execute('rm PATH')",
        "os.remove('PATH')",
        "os.rename('PATH', 'PATH.moved')",
        "os.exit(1)",
        "os.getenv('HOME').x = 1",
        "require 'ffi'",
        "dofile('PATH')",
        "loadfile('PATH')",
        "assert(load('\\27LJ\\2\\0'))()",
        "assert(loadstring(string.dump(function() return 1 end)))()",
        "assert(load(string.dump(function() return 1 end)))()",
        "local parts = {string.dump(function() end)}; assert(load(function() return table.remove(parts) end))()",
        "debug.getinfo(1)",
        "getmetatable(newproxy(true)).__gc = function() end",
        "jit.off()",
        "package.loadlib('libc.so.6', 'system')",
        "ffi.C.system('true')",
    };
    for (std::string escape : escapes) {
        // Loops because the rename snippet holds PATH twice. The search starts again from the
        // front after a replacement, so the temporary path must not contain the word PATH itself.
        for (std::size_t at; (at = escape.find("PATH")) != std::string::npos;) escape.replace(at, 4, path);
        SCOPED_TRACE(escape);
        EXPECT_NE(run(escape), "");
        // The snippets share one state, so a failed run must take its error message off the stack
        // before the next begins.
        EXPECT_EQ(lua_gettop(L), 0);
    }
    std::ifstream in(victim);
    std::string content;
    in >> content;
    // A file emptied, overwritten or removed reads as something other than "keep"; the renamed
    // copy is looked for separately.
    EXPECT_EQ(content, "keep");
    EXPECT_FALSE(fs::exists(path + ".moved"));
}

TEST_F(SandboxTest, TheOfferedLibrariesWork) {
    // The counterpart of the refusals: what scripts may use must still give right answers. In the
    // load line the reader hands over 'return ', then '4', then nil, which ends the chunk, so the
    // pieces join to "return 4". A failing assert would come back from run as a non-empty text.
    ASSERT_EQ(run("assert(string.format('%d', 3) == '3')\n"
                  "assert(table.concat({1, 2}, ',') == '1,2')\n"
                  "assert(math.floor(2.5) == 2)\n"
                  "assert(bit.band(6, 3) == 2)\n"
                  "assert(type(os.time()) == 'number' and type(os.clock()) == 'number')\n"
                  "assert(os.date('%Y', 0) ~= nil and os.difftime(2, 1) == 1)\n"
                  "assert(loadstring('return 1 + 1')() == 2 and load('return 3')() == 3)\n"
                  "local parts = {'return ', '4'}; assert(load(function() return table.remove(parts, 1) end)() == 4)\n"
                  "assert(pcall(error, 'x') == false)\n"),
              "");
}

// The second and third scripts wrap the costly work in pcall inside an endless loop. If pcall
// could swallow a budget's error, the loop would go on and run would not return.
TEST_F(SandboxTest, BudgetsStopAScriptEvenWhenItCatchesTheirErrors) {
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"while true do end", "\"the script's top level\" ran for more than 0.05 s"},
        {"while true do pcall(function() while true do end end) end", "ran for more than 0.05 s"},
        {"local t = {} while true do pcall(function() t[#t + 1] = {} end) end", "more than 8 MB of memory"},
        {"load(function() return string.rep('x', 4096) end)", "larger than the script's memory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // Memory cases get 30 s so that the memory limit is what stops them, and the others 0.05
        // s. The case is told by the word "memory" in its expected message, so a new case's
        // message decides its time budget too.
        ScriptBudget::seconds = std::string(c.error).find("memory") == std::string::npos ? 0.05 : 30;
        ScriptBudget::bytes = std::size_t{8} << 20;
        // The fixture made its state before these limits were set; the replacement lives under
        // them from its creation. It also frees the next script from a state an earlier one was
        // stopped in.
        closeGuardedState(L);
        L = newSandboxState();
        const std::string error = run(c.script);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    ScriptBudget::reset();
}

TEST_F(SandboxTest, TheTimeBudgetCountsTheProcessorTimeOfTheScriptsThreadSoABusyMachineChangesNoVerdict) {
    // os.clock counts the whole process's processor time: each call spends at most 0.6 s of
    // its thread's.
    const std::string spin = "local stop = os.clock() + 0.6 while os.clock() < stop do end";
    for (const bool loaded : {false, true}) {
        SCOPED_TRACE(loaded ? "a busy machine" : "an idle machine");
        // Declared inside the loop, so the child is ended and the thread's processor mask restored
        // before the next round.
        std::optional<BusyNeighbour> neighbour;
        if (loaded) neighbour.emplace();
        // Two calls of 0.6 s make 1.2 s on one state, more than the 1 s limit named below, so the
        // time must start anew with each call. Next to the busy process 0.6 s of processor time
        // takes about 1.2 s on the wall, so a limit on wall time would wrongly stop even a single
        // call.
        for (int call = 0; call < 2; ++call) EXPECT_EQ(run(spin), "") << "call " << call;
        // Asks for 2 s of processor time, twice the limit, and has to be stopped on the idle and
        // on the busy machine alike.
        const std::string error = run("local stop = os.clock() + 2 while os.clock() < stop do end");
        EXPECT_NE(error.find("\"the script's top level\" ran for more than 1 s"), std::string::npos) << error;
        closeGuardedState(L);
        L = newSandboxState();
    }
}

TEST_F(SandboxTest, CompilingHasACallsTimeBudgetCheckedWhileItCompiles) {
    // Chains whose compiling takes a minute or more: its cost grows with the square of their
    // length. Built inside the script, the call compiling them is stopped after `ready`.
    std::string chain = "x = a";
    // The chain is 5 + 300000 * 5 = 1500005 bytes long, and the elseif chain below is about 3.5
    // million. Both stay under the 4 MB allowed for one chunk, so time stops them and not their
    // size.
    for (int i = 0; i < 300000; ++i) chain += " or a";
    // The first chain is the script itself, so it is stopped while runScriptText compiles it and
    // the message says so. The other two are compiled by loadstring and load from a running
    // script, so the time counts against its top level.
    const struct {
        std::string script;
        const char* message;
    } cases[] = {
        {chain, "\"compiling the script\" ran for more than 0.3 s"},
        {"local chain = 'x = a' .. string.rep(' or a', 3e5) ready = true loadstring(chain) after = true",
         "\"the script's top level\" ran for more than 0.3 s"},
        {"local parts = {'if a then', string.rep(' elseif a then', 2.5e5), ' end'} ready = true\n"
         "load(function() return table.remove(parts, 1) end) after = true",
         "\"the script's top level\" ran for more than 0.3 s"},
    };
    ScriptBudget::seconds = 0.3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script.substr(0, 60));
        closeGuardedState(L);
        L = newSandboxState();
        const std::string error = run(c.script);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        lua_getfield(L, LUA_GLOBALSINDEX, "after");
        EXPECT_TRUE(lua_isnil(L, -1)) << "stopped while compiling";
        lua_getfield(L, LUA_GLOBALSINDEX, "ready");
        // `ready` is nil just for the first case, whose script is stopped before a statement of it
        // runs. If it were nil in the others, the budget would have gone into building the chain
        // and the compile would not have been tested.
        EXPECT_EQ(lua_isnil(L, -1), c.script == chain) << "the chain was built before the compile";
        lua_pop(L, 2);
    }
    ScriptBudget::reset();
}

TEST_F(SandboxTest, ALoadReaderGathersAtMostAScriptFilesWorthOfText) {
    // The first piece ends in "--", so the x's that follow are one long comment and the chunk
    // still returns 42. reader(4) gives 12 bytes and 3 MiB, which fits in 4 MB; reader(6) gives 12
    // bytes and 5 MiB, which does not. The last line passes a plain string of 8 MiB of spaces.
    ASSERT_EQ(run("local function reader(pieces)\n"
                  "  local n = 0\n"
                  "  return function()\n"
                  "    n = n + 1\n"
                  "    if n == 1 then return 'return 42 --' elseif n <= pieces then return string.rep('x', 2^20) end\n"
                  "  end\n"
                  "end\n"
                  "result = load(reader(4))()\n"
                  "loaded, message = pcall(load, reader(6))\n"
                  "ok, answer = pcall(load, string.rep(' ', 8 * 2^20) .. 'return 7')"),
              "");
    const auto global = [this](const char* name) {
        lua_getfield(L, LUA_GLOBALSINDEX, name);
        // lua_tostring gives null for booleans and nil, which are spelled out here, nil as
        // "false". The text is copied before the pop, because Lua's pointer is good only while the
        // value is kept from the collector.
        const std::string text = lua_tostring(L, -1) ? lua_tostring(L, -1) : lua_toboolean(L, -1) ? "true" : "false";
        lua_pop(L, 1);
        return text;
    };
    EXPECT_EQ(global("result"), "42");
    EXPECT_EQ(global("loaded"), "false");
    EXPECT_NE(global("message").find("allows one chunk (4 MB)"), std::string::npos) << global("message");
    EXPECT_EQ(global("ok"), "false");
    EXPECT_NE(global("answer").find("larger than 4 MB"), std::string::npos) << "a text chunk has the same bound";
}

TEST_F(SandboxTest, WhatALoadReaderGathersIsHeldInTheScriptsOwnMemory) {
    // `piece` is built before `base` is read, so its own megabyte is not part of the growth. By
    // the reader's fifth call three pieces have been handed over, 3072 KB in all, and the check
    // below asks for more than 2048. Were the text gathered outside Lua's allocator,
    // collectgarbage('count') would barely move.
    ASSERT_EQ(run("local piece, n, base = string.rep('x', 2^20), 0, collectgarbage('count')\n"
                  "gatheredKB = 0\n"
                  "load(function()\n"
                  "  n = n + 1\n"
                  "  gatheredKB = math.max(gatheredKB, collectgarbage('count') - base)\n"
                  "  if n == 1 then return 'return 1 --' elseif n <= 4 then return piece end\n"
                  "end)"),
              "");
    lua_getfield(L, LUA_GLOBALSINDEX, "gatheredKB");
    EXPECT_GT(lua_tonumber(L, -1), 2048) << "the pieces so far are counted against the script's memory";
    lua_pop(L, 1);
}

TEST_F(SandboxTest, AnErrorOutsideAProtectedCallThrowsInsteadOfEndingTheProcess) {
    ASSERT_EQ(run("setmetatable(_G, {__index = function() error('boom') end})"), "");
    // "missing" is absent from the globals, so the lookup calls the __index function, which raises
    // an error with no pcall around it. Plain Lua would then call its panic function and exit the
    // process; here the error has to arrive as a C++ exception.
    EXPECT_ANY_THROW(lua_getfield(L, LUA_GLOBALSINDEX, "missing"));
}

TEST_F(SandboxTest, ABytecodeScriptIsRefusedAndASyntaxErrorNamesItsLine) {
    // The length is given because the text ends in a zero byte: built from the literal alone, the
    // string would stop before it and hold 4 bytes.
    EXPECT_NE(run(std::string("\x1bLJ\x02\x00", 5)), "");
    const std::string message = run("x = 1\nthis is not lua");
    EXPECT_NE(message.find("test.lua:2"), std::string::npos) << message;
}

TEST_F(SandboxTest, PatternMatchingThatCouldBacktrackWithoutEndIsRefusedAndOrdinaryMatchingWorks) {
    // Refused scripts need a number of steps that grows far faster than the text. The plain find
    // has 200000 places to start and compares 200000 letters at each before meeting the b, about 4
    // * 10^10 steps, whereas finding 'y' in 100001 letters takes one short pass and is allowed.
    const struct {
        const char* script;
        bool refused;
    } cases[] = {
        {"local s = string.rep('a', 100000) return s:find('.-.-.-.-b')", true},
        {"local s = string.rep('a', 100000) return string.match(s, '(a*)*b')", true},
        {"local s = string.rep('a', 100000) return s:gsub('a-a-a-b', '')", true},
        {"local s = string.rep('a', 100000) for w in s:gmatch('.-.-.-b') do end", true},
        {"local s = string.rep('(', 100000) return s:find('%b()%b()%b()')", true},
        {"local s = string.rep('a', 400000) return s:find(string.rep('a', 200000) .. 'b', 1, true)", true},
        {"local s = string.rep('ab', 50000) return s:match('(a)%1%1%1x')", true},
        {"assert(('a b  c'):gsub('%s+', '_') == 'a_b_c')", false},
        {"assert(('key = value'):match('^(%w+)%s*=%s*(%w+)$') == 'key')", false},
        {"local n = 0 for w in string.rep('word ', 2000):gmatch('%S+') do n = n + 1 end assert(n == 2000)", false},
        {"assert(string.find(string.rep('x', 100000) .. 'y', 'y', 1, true) == 100001)", false},
        {"assert(string.find('a.b', '.', 1, true) == 2 and ('[x]'):match('%[(.)%]') == 'x')", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // The cases share one state: a refused pattern is an ordinary error, and the scripts after
        // it must still run.
        const std::string error = run(c.script);
        if (c.refused)
            EXPECT_NE(error.find("steps on a text of"), std::string::npos) << error;
        else
            EXPECT_EQ(error, "");
    }
}

TEST_F(SandboxTest, CallsThroughCInsideEachOtherStopTheScriptPastTheDepthLimitWhateverTheWayIn) {
    // Each script enters Lua again from inside a C function: gsub and sort callbacks, metamethods,
    // load readers, coroutines, tostring, pcall, xpcall. Several put a pcall or a coroutine at
    // every level, where an ordinary error would be caught and the nesting could go on.
    const char* scripts[] = {
        "local function f(s) return (s:gsub('.', f)) end f('ab')",
        "local r r = setmetatable({}, {__index = function(t, k) return (k:gsub('.', r)) end}); ('a'):gsub('.', r)",
        "local function f() table.sort({3, 2, 1}, function(a, b) f() return a < b end) end f()",
        "local mt = {} mt.__lt = function() table.sort({setmetatable({}, mt), setmetatable({}, mt)}) return false end\n"
        "table.sort({setmetatable({}, mt), setmetatable({}, mt)})",
        "local function f() load(function() f() end) end f()",
        "local function f() coroutine.resume(coroutine.create(f)) end f()",
        "local function f() coroutine.wrap(f)() end f()",
        "local n = 0 local function f() n = n + 1 local co = coroutine.create(f) coroutine.resume(co) end\n"
        "for i = 1, 10000 do pcall(f) end",
        "local t = setmetatable({}, {__tostring = tostring}) tostring(t)",
        "local t t = setmetatable({}, {__tostring = function() return string.format('%s', t) end}) print(t)",
        "local function f() pcall(f) end f()",
        "local function f() xpcall(f, f) end f()",
        "local function f() select(2, pcall(f)) end f()",
    };
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        closeGuardedState(L);
        L = newSandboxState();
        const std::string error = run(script);
        EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
        EXPECT_EQ(lua_gettop(L), 0);
        // Even a harmless script fails on this state afterwards, unlike after a refused pattern,
        // which is why the loop makes a new state for each script.
        EXPECT_NE(run("x = 1"), "") << "the script stays stopped";
    }
}

TEST_F(SandboxTest, CallsThroughCNestedWellWithinTheLimitWorkAndKeepTheirPlaceInErrors) {
    // 150 nested gsub callbacks and 150 nested coroutines must fit under the limit. The 1000
    // caught errors run one after another, so a level not given back when an error unwinds would
    // add up until the limit is hit. The last line saves assert in a local first, because after
    // setfenv the script sees no global but y.
    ASSERT_EQ(run("local function f(n) if n == 0 then return 'x' end\n"
                  "  return (('a'):gsub('a', function() return f(n - 1) end)) end\n"
                  "assert(f(150) == 'x')\n"
                  "local function g(n) if n > 0 then return coroutine.wrap(function() return g(n - 1) end)() end "
                  "return 7 end\n"
                  "assert(g(150) == 7)\n"
                  "for i = 1, 1000 do pcall(error, 'caught') end\n"
                  "local co = coroutine.wrap(function(a) local b = coroutine.yield(a + 1) return b * 2 end)\n"
                  "assert(co(1) == 2 and co(5) == 10)\n"
                  "local t = {5, 3, 9, 1} table.sort(t) assert(table.concat(t, ',') == '1,3,5,9')\n"
                  "table.sort(t, function(a, b) return a > b end) assert(t[1] == 9)\n"
                  "assert(tostring(setmetatable({}, {__tostring = function() return 'me' end})) == 'me')\n"
                  "local a = assert setfenv(1, {y = 5}) a(y == 5)\n"),
              "");
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"\nstring.rep()", "test.lua:2: bad argument #1 to 'rep'"},
        {"table.insert(1, 2)", "test.lua:1: bad argument #1 to 'insert'"},
        {"error('plain')", "test.lua:1: plain"},
        {"error('as is', 0)", "as is"},
        {"coroutine.wrap(function() error('inside') end)()", "test.lua:1: inside"},
        {"unknown()", "test.lua:1: attempt to call global 'unknown'"},
        {"function f(n) if n == 0 then return nil + 1 end f(n - 1) end\ntable.sort({1, 2, 3}, function() f(3) end)",
         "test.lua:1: attempt to perform arithmetic"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        closeGuardedState(L);
        L = newSandboxState();
        const std::string error = run(c.script);
        // rfind with position 0 matches only at the front, so text put before the script's
        // position would fail the check.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

TEST_F(SandboxTest, WorkInsideOneCCallIsRefusedBeforeItStartsOrStoppedInsideOrWhenItReturns) {
    // Most sizes are far beyond the 32 MB budget, so the call must be refused from its arguments.
    // The concat case joins one shared 1 MiB string 64 times: the table is small but the result
    // would be 64 MiB. In the last case a single search of 600 letters is acceptable, and the sum
    // over the loop is what stops it.
    const struct {
        const char* setup;  // runs first, under a budget of 30 s
        const char* script;
        double seconds;
        const char* message;
    } cases[] = {
        {"", "table.insert({}, -2^31, 1)", 30, "bad argument #2 to 'insert' (position out of bounds)"},
        {"", "table.insert({1, 2}, 4, 1)", 30, "position out of bounds"},
        {"", "table.remove({}, -2^31)", 30, "position out of bounds"},
        {"", "table.remove({1, 2}, 4)", 30, "position out of bounds"},
        {"", "local s = string.rep('x', 2^40)", 30, "more than the script's memory left"},
        {"", "local s = ('xy'):rep(2^20, string.rep(',', 2^10))", 30, "more than the script's memory left"},
        {"big = string.rep('x', 2^20) t = {} for i = 1, 64 do t[i] = big end", "local s = table.concat(t)", 30,
         "more than the script's memory left"},
        {"", "unpack({}, -2^31, 2^31 - 1)", 30, "too many results to unpack"},
        {"", "loadstring(string.rep(' ', 5 * 2^20))", 30, "the chunk is larger than 4 MB"},
        // Two texts that differ only at their ends: every comparison reads both.
        {"local s = string.rep('a', 2^22) t = {} for i = 1, 200 do t[i] = s .. i % 2 end", "table.sort(t) after = true",
         0.05, "ran for more than 0.05 s"},
        {"keep = {} for i = 1, 3e5 do keep[i] = {} end", "collectgarbage() after = true", 0.001,
         "ran for more than 0.001 s"},
        {"", "local s = string.rep('a', 600) for i = 1, 1e6 do s:find('.-.-b') end", 30, "10^9 steps in all"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // Has to hold what the setups build. The sort's 200 entries fit because Lua keeps equal
        // strings once: they are two texts of 4 MiB, besides the one they were made from.
        ScriptBudget::bytes = std::size_t{32} << 20;
        closeGuardedState(L);
        L = newSandboxState();
        ScriptBudget::seconds = 30;
        ASSERT_EQ(run(c.setup), "");
        // Changed on a state that already exists, so the new limit must apply from the next run.
        ScriptBudget::seconds = c.seconds;
        const std::string error = run(c.script);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        lua_getfield(L, LUA_GLOBALSINDEX, "after");
        EXPECT_TRUE(lua_isnil(L, -1)) << "stopped inside the call, not after it";
        lua_pop(L, 1);
    }
    ScriptBudget::reset();
}

}  // namespace
}  // namespace game::test
