/*
 * Runs command texts through ConsoleUtil and checks the value that comes back or the error thrown.
 * The fixture registers a probe object and a function twice before each test and resets the static
 * console after it, so names and variables last for one test. Text that cannot be parsed, or nests
 * too deeply, ends in ConsoleParseError; a command that fails while it is evaluated ends in
 * InterpError, which carries a kind and, for a failed access, the name concerned.
 */
#include <gtest/gtest.h>

#include "ConsoleProbe.h"
#include "engine/debug/console/ConsoleUtil.h"

using namespace vx::debug;
using platform::Dynamic;

namespace {

using consoleTest::Probe;
using consoleTest::registerProbe;

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerProbe();
        // Must come before the two registrations, which put their names into the interpreter.
        ConsoleUtil::init();
        probe = std::make_shared<Probe>();
        // The console shares this object rather than copying it, so what a command writes can be
        // read back through the fixture's pointer.
        ConsoleUtil::registerObject("probe", Dynamic(probe));
        ConsoleUtil::registerFunction("twice", [](const platform::DynArray& a) { return Dynamic(a.at(0).asInt() * 2); });
    }
    void TearDown() override { ConsoleUtil::reset(); }
    std::shared_ptr<Probe> probe;
};

TEST_F(ConsoleTest, EvaluatesATableOfExpressions) {
    probe->x = 2.5;
    // The rows run in order on one probe and build on each other: hit() makes hits 1 and hit(4)
    // then makes it 5. An assignment yields the value assigned, the integer 10, whereas reading x
    // afterwards gives a double. Division does not truncate, and a remainder takes the sign of its
    // left side.
    struct Case {
        const char* command;
        Dynamic expected;
    } cases[] = {
        {"1 + 2 * 3", Dynamic(7)},
        {"(1 + 2) * 3;", Dynamic(9)},
        {"7 / 2", Dynamic(3.5)},
        {"-4 % 3", Dynamic(-1)},
        {"'a' + 1", Dynamic("a1")},
        {"probe.x", Dynamic(2.5)},
        {"probe.label", Dynamic("probe")},
        {"probe.x * 2 == 5", Dynamic(true)},
        {"twice(21)", Dynamic(42)},
        {"probe.hit()", Dynamic(1)},
        {"probe.hit(4)", Dynamic(5)},
        {"probe.x = 10", Dynamic(10)},
        {"probe.x", Dynamic(10.0)},
        {"var n = 3; n = n + 1; n", Dynamic(4)},
        {"[1, 2, 3].length", Dynamic(3)},
        {"!true || 1 < 2", Dynamic(true)},
    };
    for (const Case& c : cases) EXPECT_EQ(ConsoleUtil::runCommand(c.command), c.expected) << c.command;
    EXPECT_EQ(probe->x, 10.0);
    EXPECT_EQ(probe->hits, 5);
}

TEST_F(ConsoleTest, InvalidAccessNamesTheField) {
    // The field is the name at which access failed. Reading probe.child works and gives none, so
    // the error names x. Calling probe.x() fails likewise, since x is there but is a number.
    struct Case {
        const char* command;
        const char* kind;
        const char* field;
    } cases[] = {
        {"probe.child.x", "EInvalidAccess", "x"},
        {"probe.child.x = 1", "EInvalidAccess", "x"},
        {"nothing", "EUnknownVariable", "nothing"},
        {"probe.x()", "EInvalidAccess", "x"},
        {"probe.missing = 1", "EInvalidAccess", "missing"},
    };
    for (const Case& c : cases) {
        try {
            ConsoleUtil::runCommand(c.command);
            // Reached only if the command did not throw; an exception of another type passes the
            // handler and fails the test.
            ADD_FAILURE() << c.command << " did not fail";
        } catch (const InterpError& e) {
            EXPECT_EQ(e.kind, c.kind) << c.command;
            EXPECT_EQ(e.field, c.field) << c.command;
        }
    }
}

TEST_F(ConsoleTest, ParseErrorsReachTheCaller) {
    // The name a is not registered, yet "a # b" is a parse error and not an unknown variable: the
    // text is parsed before anything is evaluated. Assigning to a literal is refused at that stage
    // too.
    for (const char* bad : {"1 +", "probe.", "'open", "(1", "3 = 4", "a # b"})
        EXPECT_THROW(ConsoleUtil::runCommand(bad), ConsoleParseError) << bad;
    // Only the last semicolon is dropped: the empty statement between is skipped.
    EXPECT_EQ(ConsoleUtil::runCommand("1;;"), Dynamic(1));
}

TEST_F(ConsoleTest, RegistersOnlyAcceptedValues) {
    ConsoleUtil::registerObject("three", Dynamic(3));
    ConsoleUtil::registerObject("flag", Dynamic(true));
    ConsoleUtil::registerObject("none", Dynamic());
    ConsoleUtil::registerFunction("notAFunction", Dynamic("text"));
    auto globals = ConsoleUtil::interp->getGlobals();
    // The number, the flag and the text given as a function are dropped without an error, while a
    // null object keeps its name. Names come in the order they were registered.
    EXPECT_EQ(globals, (std::vector<std::string>{"probe", "twice", "none"}));
    ConsoleUtil::runCommand("var local = 1");
    // Variables declared by a command are listed ahead of registered names.
    EXPECT_EQ(ConsoleUtil::interp->getGlobals().front(), "local");
}

TEST_F(ConsoleTest, FieldsForCompletion) {
    EXPECT_EQ(ConsoleUtil::getFields(Dynamic(probe)),
              (std::vector<std::string>{"child", "hit", "hits", "label", "x"}));
    Dynamic record = Dynamic::record();
    // Accessors fold into their property: get_x and set_x add nothing to x, and y appears though
    // only its accessors exist. Names starting with one underscore go last, and __constructs__ is
    // left out.
    for (const char* name : {"b", "_a", "A", "c", "get_x", "set_x", "x", "get_y", "set_y", "__constructs__"})
        record.set(name, Dynamic(1));
    EXPECT_EQ(ConsoleUtil::getFields(record),
              (std::vector<std::string>{"A", "b", "c", "x", "y", "_a"}));
    EXPECT_TRUE(ConsoleUtil::getFields(Dynamic(5)).empty());
}

std::string repeat(const std::string& part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += part;
    return out;
}

TEST_F(ConsoleTest, RefusesCommandsNestedTooDeeply) {
    const int deep = 20000;
    // Each command grows deep in its own way: groups, signs, operator chains, member access,
    // arrays, assignments and calls. The chains count as well, because every further link wraps
    // the one before it.
    const std::string commands[] = {
        repeat("(", deep) + "1" + repeat(")", deep),
        repeat("-", deep) + "1",
        "1" + repeat(" + 1", deep),
        "probe" + repeat(".child", deep),
        repeat("[", deep) + repeat("]", deep),
        repeat("x = ", deep) + "1",
        "twice" + repeat("(1)", deep),
    };
    for (const std::string& command : commands) {
        try {
            ConsoleUtil::runCommand(command);
            ADD_FAILURE() << command.substr(0, 20) << "... ran";
        } catch (const ConsoleParseError& e) {
            EXPECT_STREQ(e.what(), "Command nested too deeply (more than 500 levels)") << command.substr(0, 20);
        }
    }
    // 400 levels stay under the limit of 500, so ordinary nesting still runs.
    EXPECT_EQ(ConsoleUtil::runCommand(repeat("(", 400) + "7" + repeat(")", 400)), Dynamic(7));
    EXPECT_EQ(ConsoleUtil::runCommand("0" + repeat(" + 1", 400)), Dynamic(400));
}

TEST_F(ConsoleTest, RefusesTextsBeyondTheBudget) {
    // Sixteen characters doubled 30 times would be 2^34 bytes, so the budget has to stop the
    // command on the way.
    const std::string doubling = "var s = '0123456789abcdef';" + repeat(" s = s + s;", 30);
    // Arrays holding one array twice spell out twice its text: 60 levels would be 2^60 bytes.
    const std::string sharing = "var a = [1];" + repeat(" a = [a, a];", 60) + " a + ''";
    for (const std::string& command : {doubling, sharing}) {
        try {
            ConsoleUtil::runCommand(command);
            ADD_FAILURE() << command.substr(0, 30) << "... ran";
        } catch (const InterpError& e) {
            EXPECT_EQ(e.kind, "ETooLong");
        }
    }
    // Sharing as such is allowed; only the length of the text counts.
    EXPECT_EQ(ConsoleUtil::runCommand("var b = [1]; b = [b, b]; b + ''"), Dynamic("[[1],[1]]"));
    // Here a is the nested array of the refused command, whose assignments remain in place.
    ConsoleUtil::log(ConsoleUtil::runCommand("a"));  // returns at once: the value is handed over, never spelt out
}

TEST_F(ConsoleTest, ListsWhatAnIteratorYields) {
    const std::vector<int> values{3, 1, 2};
    Dynamic array = ConsoleUtil::interp->toArray(values.begin(), values.end());
    ASSERT_EQ(array.size(), 3u);
    EXPECT_EQ(array.at(0), Dynamic(3));
    EXPECT_EQ(array.at(2), Dynamic(2));
    EXPECT_EQ(ConsoleUtil::interp->toArray(values.end(), values.end()).size(), 0u);
}

// A plain TEST, as the fixture would initialise the console. The reset may find nothing to clear
// and must cope with that.
TEST(ConsoleUninitialised, RefusesToRun) {
    ConsoleUtil::reset();
    EXPECT_THROW(ConsoleUtil::runCommand("1"), std::logic_error);
}

}  // namespace
