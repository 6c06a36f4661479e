/*
 * Checks the registry that creates objects from class names. A name matches either in full or by
 * its last dotted segment, and constructors come in two kinds, with and without an argument list.
 * The registry is static and shared by the tests, so the fixture fills it before each one and
 * empties it afterwards.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Factory.h"

using namespace platform;

namespace {

// Keeps the arguments it was built from, so a test can see what reached the constructor.
struct Screen : Object {
    std::string source;
    Dynamic next;
    std::string className() const override { return "Screen"; }
};

class FactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Factory::clear();
        Factory::add("vx.VxSprite", [] { return std::make_shared<Object>(); });
        // The size checks matter because this constructor is also called with an empty list when
        // no arguments are given.
        Factory::addWithArgs("states.Screen", [](const std::vector<Dynamic>& args) {
            auto s = std::make_shared<Screen>();
            s->source = args.size() > 0 ? args[0].asString() : "none";
            s->next = args.size() > 1 ? args[1] : Dynamic();
            return s;
        });
    }
    void TearDown() override { Factory::clear(); }
};

}  // namespace

TEST_F(FactoryTest, FindsByFullOrSimpleName) {
    // The last name has a package that was never registered and still resolves through its final
    // segment.
    for (const char* name : {"vx.VxSprite", "VxSprite", "other.pkg.VxSprite"}) {
        EXPECT_TRUE(Factory::has(name)) << name;
        EXPECT_NE(Factory::create(name), nullptr) << name;
        EXPECT_EQ(Factory::fullName(name), "vx.VxSprite");
    }
    // The whole segment must match: a mere ending of VxSprite is not enough.
    EXPECT_FALSE(Factory::has("Sprite"));
    EXPECT_EQ(Factory::create("Unknown"), nullptr);
    EXPECT_EQ(Factory::fullName("Unknown"), "");
}

TEST_F(FactoryTest, ArgumentListsReachTheConstructor) {
    auto s = std::dynamic_pointer_cast<Screen>(Factory::create("Screen", {Dynamic("video"), Dynamic(3)}));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->source, "video");
    EXPECT_EQ(s->next.asInt(), 3);

    // Without a no-argument constructor the list constructor gets an empty list.
    auto empty = std::dynamic_pointer_cast<Screen>(Factory::create("states.Screen"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->source, "none");

    // Arguments for a class that only has a no-argument constructor are refused.
    EXPECT_EQ(Factory::create("VxSprite", {Dynamic(1)}), nullptr);
    // An empty list counts as no arguments, so the no-argument constructor accepts it.
    EXPECT_NE(Factory::create("VxSprite", {}), nullptr);
}

// Registration order decides, not the alphabet: b.Thing was added first. An exact full name still
// reaches the second entry.
TEST_F(FactoryTest, SimpleNameFindsFirstOfTwo) {
    Factory::add("b.Thing", [] { return std::make_shared<Screen>(); });
    Factory::add("a.Thing", [] { return std::make_shared<Object>(); });
    EXPECT_EQ(Factory::fullName("Thing"), "b.Thing");
    EXPECT_EQ(Factory::fullName("a.Thing"), "a.Thing");
}
