#include <gtest/gtest.h>

#include "engine/debug/console/ConsoleUtil.h"
#include "platform/runtime/Properties.h"

using namespace vx::debug;
using platform::Dynamic;

namespace {

class Probe : public platform::Object {
public:
    std::string className() const override { return "ConsoleProbe"; }
    double x = 0;
    int hits = 0;
    std::string label = "probe";
    std::shared_ptr<Probe> child;
};

void registerProbe() {
    platform::Properties::registerClass("ConsoleProbe");
    platform::Properties::addField<Probe>("ConsoleProbe", "x", &Probe::x);
    platform::Properties::addField<Probe>("ConsoleProbe", "hits", &Probe::hits);
    platform::Properties::addField<Probe>("ConsoleProbe", "label", &Probe::label);
    platform::Properties::add("ConsoleProbe", "child", [](platform::Object& o) {
        auto& p = static_cast<Probe&>(o);
        return p.child ? Dynamic(p.child) : Dynamic();
    });
    platform::Properties::add("ConsoleProbe", "hit", [](platform::Object& o) {
        auto self = std::static_pointer_cast<Probe>(o.shared_from_this());
        return Dynamic(std::make_shared<ConsoleFunction>([self](const platform::DynArray& args) {
            self->hits += args.empty() ? 1 : args[0].asInt();
            return Dynamic(self->hits);
        }));
    });
}

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerProbe();
        ConsoleUtil::init();
        probe = std::make_shared<Probe>();
        ConsoleUtil::registerObject("probe", Dynamic(probe));
        ConsoleUtil::registerFunction("twice", [](const platform::DynArray& a) { return Dynamic(a.at(0).asInt() * 2); });
    }
    void TearDown() override { ConsoleUtil::reset(); }
    std::shared_ptr<Probe> probe;
};

TEST_F(ConsoleTest, EvaluatesATableOfExpressions) {
    probe->x = 2.5;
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
            ADD_FAILURE() << c.command << " did not fail";
        } catch (const InterpError& e) {
            EXPECT_EQ(e.kind, c.kind) << c.command;
            EXPECT_EQ(e.field, c.field) << c.command;
        }
    }
}

TEST_F(ConsoleTest, ParseErrorsReachTheCaller) {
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
    EXPECT_EQ(globals, (std::vector<std::string>{"probe", "twice", "none"}));
    ConsoleUtil::runCommand("var local = 1");
    EXPECT_EQ(ConsoleUtil::interp->getGlobals().front(), "local");
}

TEST_F(ConsoleTest, FieldsForCompletion) {
    EXPECT_EQ(ConsoleUtil::getFields(Dynamic(probe)),
              (std::vector<std::string>{"child", "hit", "hits", "label", "x"}));
    Dynamic record = Dynamic::record();
    for (const char* name : {"b", "_a", "A", "c", "get_x", "set_x", "x", "get_y", "set_y", "__constructs__"})
        record.set(name, Dynamic(1));
    EXPECT_EQ(ConsoleUtil::getFields(record),
              (std::vector<std::string>{"A", "b", "c", "x", "y", "_a"}));
    EXPECT_TRUE(ConsoleUtil::getFields(Dynamic(5)).empty());
}

TEST(ConsoleUninitialised, RefusesToRun) {
    ConsoleUtil::reset();
    EXPECT_THROW(ConsoleUtil::runCommand("1"), std::logic_error);
}

}  // namespace
