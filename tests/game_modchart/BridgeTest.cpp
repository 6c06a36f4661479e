/*
 * Feeds short Lua scripts to a sandboxed state and checks what crosses between Lua and the host,
 * in both directions. A script calls the host callbacks registered in SetUp; echo keeps its
 * arguments in `received`, where a test sees what the host got, and hands the first one back,
 * which a test can read again from a Lua global. A value that cannot be converted ends as a
 * ScriptError, seen as the message of a pcall or as the result of readingError. The last test
 * needs no state and checks how ModchartState turns texts into typed values.
 */
#include <gtest/gtest.h>
#include <lua.hpp>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "sourceQRV/modchart/LuaBridge.h"
#include "sourceQRV/modchart/LuaSandbox.h"
#include "sourceQRV/modchart/ModchartState.h"
#include "sourceQRV/modchart/ScriptGuard.h"
#include "sourceQRV/modchart/ScriptLog.h"

namespace game::test {
namespace {

using platform::Dynamic;

// The state is made anew for each test, so no global, and no memory counted by the guard, carries
// over.
class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ScriptLog::reset();
        L = newSandboxState();
        // The callback captures the fixture, so the state must not outlive it; TearDown closes it
        // first. A call without arguments returns null, which the script gets as nil.
        Lua_helper::add_callback(L, "echo", [this](const LuaArgs& args) -> Dynamic {
            received = args;
            return args.empty() ? Dynamic() : args[0];
        });
        Lua_helper::add_callback(L, "fail",
                                 [](const LuaArgs&) -> Dynamic { throw ScriptError("the host's own words"); });
        // An exception that is no ScriptError, to show that a standard one becomes a Lua error as
        // well.
        Lua_helper::add_callback(L, "crash", [](const LuaArgs&) -> Dynamic { throw std::out_of_range("vector"); });
    }
    void TearDown() override { closeGuardedState(L); }
    // The result is the error text, empty when the script ran to its end.
    std::string run(const std::string& script) { return runScriptText(L, script, "bridge.lua"); }
    Dynamic global(const char* name) {
        lua_getfield(L, LUA_GLOBALSINDEX, name);
        // fromLua leaves the value where it is, so it is popped here to keep the stack balanced.
        Dynamic value = Convert::fromLua(L, -1);
        lua_pop(L, 1);
        return value;
    }
    // Runs `script`, then reads its global v as the game reads a value; the error of either.
    std::string readingError(const std::string& script) {
        // A script that failed may not have set v, so its own error is returned and nothing is
        // converted.
        if (std::string error = run(script); !error.empty()) return error;
        try {
            lua_getfield(L, LUA_GLOBALSINDEX, "v");
            Convert::fromLua(L, -1);
        } catch (const ScriptError& e) {
            // A conversion can stop with tables still on the stack; dropping everything gives the
            // next case an empty one.
            lua_settop(L, 0);
            return e.what();
        }
        lua_settop(L, 0);
        return "";
    }
    lua_State* L = nullptr;
    // Holds the arguments of the last call that reached echo. A refused call leaves it untouched,
    // so a test that expects a refusal has to start with it empty.
    LuaArgs received;
};

TEST_F(BridgeTest, TablesArriveAsArraysOrRecords) {
    ASSERT_EQ(run("echo({10, 20, 30})"), "");
    ASSERT_EQ(received.size(), 1u);
    ASSERT_TRUE(received[0].isArray());
    EXPECT_EQ(received[0].size(), 3u);
    // Lua counts from 1 and the host array from 0, so the third entry is read at 2.
    EXPECT_EQ(received[0].at(2).asFloat(), 30);

    // The highest key sets the length: keys 1 and 3 give three places, with null in the gap.
    ASSERT_EQ(run("echo({[1] = 'a', [3] = 'c'}, 'second')"), "");
    ASSERT_TRUE(received[0].isArray());
    EXPECT_EQ(received[0].size(), 3u);
    EXPECT_TRUE(received[0].at(1).isNull());
    EXPECT_EQ(received[1].asString(), "second");

    ASSERT_EQ(run("echo({x = 1, nested = {true}})"), "");
    ASSERT_TRUE(received[0].isRecord());
    EXPECT_EQ(received[0].get("x").asFloat(), 1);
    EXPECT_TRUE(received[0].get("nested").at(0).asBool());

    // A key that is no whole number makes the table a record, whose entries are found under the
    // text of their keys.
    ASSERT_EQ(run("echo({[1.5] = 'half', [0] = 'zero'})"), "");
    EXPECT_EQ(received[0].get("1.5").asString(), "half");
    ASSERT_EQ(run("echo({[true] = 'yes', [1e20] = 'big', ['a\\0b'] = 'nul', [{}] = 'table'})"), "")
        << "keys named by their text";
    // The key that is itself a table counts among the four, but its text is not looked up.
    EXPECT_EQ(received[0].size(), 4u);
    EXPECT_EQ(received[0].get("true").asString(), "yes");
    EXPECT_EQ(received[0].get("1e+20").asString(), "big");
    // The length is given because a plain C string would end at the zero byte, leaving just "a".
    EXPECT_EQ(received[0].get(std::string("a\0b", 3)).asString(), "nul");

    ASSERT_EQ(run("echo({[0] = 'z', [-3] = 'n', [2] = 'b'})"), "") << "keys below 1 are dropped";
    EXPECT_EQ(received[0].size(), 2u);
}

TEST_F(BridgeTest, TablesBeyondTheConversionsBoundsAreRefusedWithAScriptError) {
    // The bounds are met from both sides. Wrapping {} 99 times gives 100 tables inside each other,
    // which passes; one more wrap is refused. A table used three times side by side is no cycle.
    // Doubling 40 times needs 41 small tables in Lua but would unfold to 2^40 copies of the first,
    // so repeated tables have to count each time. A lone key of 16000000 counts its gaps, and 2^20
    // entries pass whether filled upwards or downwards.
    const struct {
        const char* script;
        const char* error;  // empty: converted
    } cases[] = {
        {"local t = {} t[1] = t; v = t", "a table that contains itself"},
        {"local t = {} t.a = {b = t}; v = t", "a table that contains itself"},
        {"local t = {} for i = 1, 99 do t = {t} end; v = t", ""},
        {"local t = {} for i = 1, 100 do t = {t} end; v = t", "nested more than 100 deep"},
        {"local t = {} for i = 1, 100000 do t = {t} end; v = t", "nested more than 100 deep"},
        {"local shared = {1} v = {shared, shared, {shared}}", ""},
        {"local t = {1} for i = 1, 40 do t = {t, t} end; v = t", "more than 1048576 values"},
        {"v = {[16000000] = 1}", "more than 1048576 values"},
        {"local t = {} for i = 1, 2^20 do t[i] = i end v = t", ""},
        {"local t = {} for i = 1, 2^20 + 1 do t[i] = i end v = t", "more than 1048576 values"},
        {"local t = {} for i = 2^20, 1, -1 do t[i] = i end v = t", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const std::string error = readingError(c.script);
        if (*c.error)
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        else
            EXPECT_EQ(error, "");
    }
}

TEST_F(BridgeTest, ResultsAndMissingArgumentsCross) {
    ASSERT_EQ(run("a = echo(2.5); b = echo('t'); c = echo(); d = echo(true); e = echo(print)"), "");
    EXPECT_EQ(global("a").asFloat(), 2.5);
    EXPECT_EQ(global("b").asString(), "t");
    EXPECT_TRUE(global("c").isNull());
    EXPECT_TRUE(global("d").asBool());
    EXPECT_TRUE(global("e").isNull()) << "functions do not cross";

    // The reader is tried on host values directly. Whole numbers drop the fraction towards zero,
    // so 2.9 gives 2 and -2.9 gives -2.
    const LuaArgs values{Dynamic(2.9), Dynamic(-2.9), Dynamic(0.5), Dynamic(true), Dynamic(0.0), Dynamic(1e20)};
    const ArgReader args(values);
    EXPECT_EQ(args.integer(0), 2);
    EXPECT_EQ(args.integer(1), -2);
    // 0.5 is not zero yet reads as false, as if cut to its whole part first.
    EXPECT_FALSE(args.flag(2));
    EXPECT_TRUE(args.flag(3));
    EXPECT_EQ(args.name(4), "0") << "a number id reads as its text";
    EXPECT_EQ(args.name(5), "1e+20");
    // Index 9 lies past the six values: it reads as 0 or as no text instead of failing.
    EXPECT_EQ(args.integer(9), 0);
    EXPECT_FALSE(args.text(9).has_value());
}

TEST_F(BridgeTest, EveryArgumentIsConvertedBeforeTheCountIsRefused) {
    std::vector<std::string> traces;
    // The sink refers to the local list, so the standard one is put back straight after the run,
    // ahead of an assertion that could leave the test early.
    vx::traceFunction() = [&](const std::string& line, const vx::TracePosition&) { traces.push_back(line); };
    const std::string error = run("ok, m = pcall(echo, 1, 2, 3, 4, 5, print)");
    vx::traceFunction() = vx::standardTrace;
    ASSERT_EQ(error, "");
    EXPECT_EQ(traces, std::vector<std::string>{"return value not supported"}) << "its line break ends the line";
    EXPECT_NE(global("m").asString().find("> 5 arguments is not supported"), std::string::npos);
    EXPECT_TRUE(received.empty()) << "the callable never runs";
}

TEST_F(BridgeTest, TextCopiedIntoTheHostIsCountedForEveryReference) {
    // Lua holds the 1 MB string once, but each reference becomes a copy in the host: 15 of them
    // fit in 16 MB, 17 do not. Keys count like values, and nesting adds up, as in the fifth case
    // with 2 + 3 + 12 = 17 references.
    const struct {
        const char* script;
        bool refused;
    } cases[] = {
        {"local s = string.rep('x', 2^20) v = {} for i = 1, 15 do v[i] = s end", false},
        {"local s = string.rep('x', 2^20) v = {} for i = 1, 17 do v[i] = s end", true},
        {"local s = string.rep('x', 2^20) v = {} for i = 1, 2^20 do v[i] = s end", true},
        {"local s = string.rep('x', 2^20) v = {} for i = 1, 17 do v[s .. i] = true end", true},
        {"local s = string.rep('x', 2^20) v = {{s, s}, {a = {s, s, s}}, s, s, s, s, s, s, s, s, s, s, s, s}", true},
        {"v = string.rep('x', 17 * 2^20)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const std::string error = readingError(c.script);
        if (c.refused)
            EXPECT_NE(error.find("a value holding more than 16 MB of text cannot be converted"), std::string::npos)
                << error.substr(0, 200);
        else
            EXPECT_EQ(error, "");
    }
}

// A callback's arguments are names, paths and numbers: each is refused past a few KB of text
// or a few hundred values, before it is copied, and text is also held to the script's memory.
TEST_F(BridgeTest, ACallbackArgumentIsBoundedBeforeItIsCopied) {
    // The limits are met exactly and then passed by one: 4096 bytes and 256 values are accepted,
    // 4097 and 257 refused. The text in a table is added up, so 8 times 1000 bytes is too much,
    // and a single entry at 2^20 counts its gaps.
    const struct {
        const char* script;
        const char* refusal;  // null: accepted
    } cases[] = {
        {"echo(string.rep('x', 4096))", nullptr},
        {"echo(string.rep('x', 4097))", "a value holding more than 4096 bytes of text cannot be converted"},
        {"echo('a', 'b', string.rep('x', 16 * 2^20))", "a value holding more than 4096 bytes of text"},
        {"local t = {} for i = 1, 256 do t[i] = i end echo(t)", nullptr},
        {"local t = {} for i = 1, 257 do t[i] = i end echo(t)",
         "a table with more than 256 values cannot be converted"},
        {"local t = {} t[2^20] = 1 echo(t)", "a table with more than 256 values"},
        {"local t = {} for i = 1, 8 do t[i] = string.rep('y', 1000) end echo(t)", "more than 4096 bytes of text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // An accepted case leaves its arguments here, which would fail the emptiness check of a
        // later refusal.
        received.clear();
        // The call sits in a function that returns nothing, so m is nil on success and the message
        // on refusal, while run itself reports no error.
        const std::string error = run(std::string("ok, m = pcall(function() ") + c.script + " end)");
        ASSERT_EQ(error, "");
        const std::string message = global("m").isNull() ? "" : global("m").asString();
        if (c.refusal) {
            EXPECT_NE(message.find(c.refusal), std::string::npos) << message.substr(0, 200);
            EXPECT_TRUE(received.empty());
            EXPECT_LT(message.size(), 300u) << "the refusal does not hold the text";
        } else {
            EXPECT_EQ(message, "");
            EXPECT_FALSE(received.empty());
        }
    }
    // With less memory left than the text, a value read is refused too.
    ASSERT_EQ(run("v = string.rep('x', 2^20) .. string.rep('y', 2^20)"), "");
    // The 2 MB text is well under the 16 MB bound, so it is the 1024 bytes left below the limit
    // that get it refused.
    guardOf(L).limit = guardOf(L).used + 1024;
    // The empty script leaves v as it was set above.
    EXPECT_EQ(readingError(""), "a value holding more text than the script's memory has left cannot be converted");
}

TEST_F(BridgeTest, MoreThanFiveArgumentsAreRefusedBeforeAnyIsConverted) {
    std::vector<std::string> traces;
    vx::traceFunction() = [&](const std::string& line, const vx::TracePosition&) { traces.push_back(line); };
    // Converted first, these would fail for a cycle or for their size, or could trace a line for
    // each of 7000 functions. Getting the message about the count instead shows that the count
    // decides.
    const char* scripts[] = {
        "local t = {} t[1] = t; ok, m = pcall(echo, t, 2, 3, 4, 5, 6)",
        "local t = {} for i = 1, 2^20 + 1 do t[i] = i end ok, m = pcall(echo, 1, 2, 3, 4, 5, t)",
        "local args = {} for i = 1, 7000 do args[i] = print end ok, m = pcall(echo, unpack(args))",
    };
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        traces.clear();
        ASSERT_EQ(run(script), "");
        EXPECT_NE(global("m").asString().find("> 5 arguments is not supported"), std::string::npos)
            << global("m").asString();
        EXPECT_TRUE(received.empty());
        EXPECT_LE(traces.size(), 1u) << "one line for the arguments with no host value";
    }
    vx::traceFunction() = vx::standardTrace;
}

TEST_F(BridgeTest, HostErrorsReachTheScriptAsLuaErrorsWithTheirMessage) {
    // The calls share one script, so the last echo shows that the state still works after three
    // errors.
    ASSERT_EQ(run("ok1, m1 = pcall(fail)\n"
                  "ok2, m2 = pcall(crash)\n"
                  "ok3, m3 = pcall(echo, 1, 2, 3, 4, 5, 6)\n"
                  "after = echo('still works')"),
              "");
    EXPECT_NE(global("m1").asString().find("the host's own words"), std::string::npos) << global("m1").asString();
    EXPECT_NE(global("m2").asString().find("vector"), std::string::npos);
    EXPECT_NE(global("m3").asString().find("> 5 arguments is not supported"), std::string::npos);
    EXPECT_EQ(global("after").asString(), "still works");
    // Neither the caught errors nor the reads above left a value behind.
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST(ModchartConvertTest, TextsReadAsTheRequestedType) {
    struct Case {
        Dynamic value;
        const char* type;
        Dynamic expected;
    };
    // A text is read as far as it makes sense: "12ab" gives 12, and " 2.5e1x" skips the space,
    // stops at the x and gives 25. Without a leading number the result is null, not 0. A value
    // that is no text keeps its kind whatever type is asked for, so 0.0 as a bool stays 0.0.
    const Case cases[] = {
        {Dynamic("true"), "bool", Dynamic(true)},     {Dynamic("yes"), "bool", Dynamic(false)},
        {Dynamic(0.0), "bool", Dynamic(0.0)},         {Dynamic("0x1F"), "int", Dynamic(31)},
        {Dynamic("12ab"), "int", Dynamic(12)},        {Dynamic("ab"), "int", Dynamic()},
        {Dynamic(" 2.5e1x"), "float", Dynamic(25.0)}, {Dynamic("word"), "string", Dynamic("word")},
        {Dynamic(3.0), "int", Dynamic(3.0)},          {Dynamic(true), "float", Dynamic(true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.asString() + " as " + c.type);
        EXPECT_EQ(ModchartState::convert(c.value, c.type), c.expected);
    }
    for (const Dynamic& yes : {Dynamic(true), Dynamic(1.0), Dynamic(-1.5)}) EXPECT_TRUE(ModchartState::truthy(yes));
    // Numbers behave as if judged by their whole part: -1.5 gives -1 and is true, 0.5 gives 0 and
    // is false. The text "1" is false although it reads as a number.
    for (const Dynamic& no : {Dynamic(false), Dynamic(0.5), Dynamic(), Dynamic("1")})
        EXPECT_FALSE(ModchartState::truthy(no));
}

}  // namespace
}  // namespace game::test
