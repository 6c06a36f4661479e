/*
 * Checks reading and writing object members by name through a static table of classes, parents,
 * getters and setters. A lookup starts at the object's className and moves on to registered
 * parents, and a dotted path reads each part but the last to reach the object or record that holds
 * the final member. The fixture registers its classes before each test and clears the table
 * afterwards. Since the table goes by name, several tests use objects whose C++ type does not fit
 * the entry found.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/runtime/Properties.h"

using namespace platform;

namespace {

struct Point2 : Object {
    double x = 0, y = 0;
    std::string className() const override { return "Point2"; }
};

struct Base : Object {
    double alpha = 1;
    std::string className() const override { return "Base"; }
};

// The class name has a package while the fixture registers plain "Sprite", so lookups on this
// object also depend on matching the last segment.
struct Sprite : Base {
    std::shared_ptr<Point2> scale = std::make_shared<Point2>();
    Dynamic extra = Dynamic::record();
    int setterCalls = 0;
    int frame = 0;
    std::string className() const override { return "game.Sprite"; }
};

class PropertiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Properties::clear();
        Properties::registerClass("Point2");
        Properties::addField("Point2", "x", &Point2::x);
        Properties::addField("Point2", "y", &Point2::y);
        Properties::registerClass("Base");
        Properties::addField("Base", "alpha", &Base::alpha);
        Properties::registerClass("Sprite", "Base");
        // The setter counts its calls, which lets a test tell a routed write from a direct one to
        // the field.
        Properties::add(
            "Sprite", "frame", [](Object& o) { return Dynamic(static_cast<Sprite&>(o).frame); },
            [](Object& o, const Dynamic& v) {
                auto& s = static_cast<Sprite&>(o);
                s.frame = v.asInt();
                ++s.setterCalls;
            });
        // No setter makes the name itself read-only, yet the getter returns a reference to the
        // sprite's own Point2, so a write to scale.x still lands in the sprite.
        Properties::add("Sprite", "scale", [](Object& o) { return Dynamic(static_cast<Sprite&>(o).scale); });
        // Returned as a Dynamic that shares the record, so members added through the path appear
        // in the sprite's extra.
        Properties::add("Sprite", "extra", [](Object& o) { return static_cast<Sprite&>(o).extra; });
    }
    void TearDown() override { Properties::clear(); }
    Sprite sprite;
};

}  // namespace

TEST_F(PropertiesTest, SetterRoutesThroughRegisteredFunction) {
    // The setter converts with asInt, so 4.7 is stored as 4.
    EXPECT_TRUE(setProperty(sprite, "frame", 4.7));
    EXPECT_EQ(sprite.frame, 4);
    EXPECT_EQ(sprite.setterCalls, 1);
    EXPECT_EQ(getProperty(sprite, "frame").asInt(), 4);
}

TEST_F(PropertiesTest, LookupWalksToBaseClass) {
    EXPECT_TRUE(setProperty(sprite, "alpha", 0.25));
    EXPECT_EQ(sprite.alpha, 0.25);
    EXPECT_TRUE(hasProperty(sprite, "alpha"));
    Base base;
    EXPECT_FALSE(hasProperty(base, "frame"));  // no walking down
}

TEST_F(PropertiesTest, DottedPaths) {
    // For scale.x the table yields the Point2 and then sets x on it. For scale.x.deeper the second
    // step yields a number, which has no members, so the write fails. An object accepts just
    // registered names, whereas a record takes new ones.
    struct Case {
        const char* path;
        bool known;
    } cases[] = {
        {"scale.x", true},  {"scale.y", true},         {"extra.note", true},  // records take new members
        {"scale.z", false}, {"nothing.x", false},      {"frame.x", false},    // a number has no members
        {"scale.", false},  {"scale.x.deeper", false},
    };
    for (const auto& c : cases) EXPECT_EQ(setProperty(sprite, c.path, 3), c.known) << c.path;
    EXPECT_EQ(sprite.scale->x, 3);
    EXPECT_EQ(sprite.scale->y, 3);
    EXPECT_EQ(getProperty(sprite, "scale.x").asFloat(), 3);
    EXPECT_EQ(sprite.extra.get("note").asInt(), 3);
    EXPECT_EQ(getProperty(sprite, "extra.note").asInt(), 3);
    EXPECT_TRUE(hasProperty(sprite, "extra.note"));
    // A record accepts a new name on writing, but hasProperty reports just the members that are
    // there.
    EXPECT_FALSE(hasProperty(sprite, "extra.other"));
}

TEST_F(PropertiesTest, UnknownAndReadOnlyNamesFailQuietly) {
    EXPECT_TRUE(getProperty(sprite, "missing").isNull());
    EXPECT_FALSE(setProperty(sprite, "missing", 1));
    EXPECT_FALSE(setProperty(sprite, "scale", 1));  // no setter
    // Its class was never registered, so even a name known for Base finds nothing.
    struct Unregistered : Object {
        std::string className() const override { return "Unregistered"; }
    } other;
    EXPECT_TRUE(getProperty(other, "alpha").isNull());
}

TEST_F(PropertiesTest, FieldOnWrongObjectIsIgnored) {
    // A table entry reached with an object of an unrelated class must not touch it.
    Properties::registerClass("Point2Alias", "Point2");
    // Reports a registered class whose parent entry is Point2 without deriving from Point2 in C++.
    // The lookup therefore finds x, and the accessor must notice the type mismatch before it uses
    // the member pointer.
    struct Alias : Object {
        std::string className() const override { return "Point2Alias"; }
    } alias;
    EXPECT_TRUE(getProperty(alias, "x").isNull());
    // True means that a settable entry was found, not that a value was stored.
    EXPECT_TRUE(setProperty(alias, "x", 1));
}

TEST_F(PropertiesTest, RegistrationHappensOnce) {
    EXPECT_FALSE(Properties::registerClass("Sprite", "Other"));
    EXPECT_TRUE(Properties::isRegistered("Sprite"));
    EXPECT_TRUE(Properties::isRegistered("game.Sprite"));
    // A parent loop does not hang the lookup.
    Properties::registerClass("LoopA", "LoopB");
    // A parent may be named before it is registered, which is how two classes can end up naming
    // each other. The search must then stop and report nothing.
    Properties::registerClass("LoopB", "LoopA");
    EXPECT_EQ(Properties::find("LoopA", "x"), nullptr);
}

namespace {

// Setters of each kind of value; the width's is virtual.
struct Tinted : Object {
    uint32_t color = 0;
    bool shown = false;
    std::string label;
    double width = 0;
    std::string className() const override { return "Tinted"; }
    // The setters return the assigned value, so addSetter has to accept functions with a result,
    // and parameters taken by value or by reference.
    uint32_t set_color(uint32_t value) { return color = value; }
    bool set_shown(bool value) { return shown = value; }
    const std::string& set_label(const std::string& value) { return label = value; }
    virtual double set_width(double value) { return width = value; }
    double get_width() const { return width; }
};

struct DoubleWidth : Tinted {
    // Doubling makes it visible which version ran: 1.5 is stored as 3 here and as 1.5 in the base.
    double set_width(double value) override { return width = 2 * value; }
};

}  // namespace

TEST_F(PropertiesTest, SettersTakeTheValueAsTheirOwnTypeAndDispatchAsCalled) {
    // The reading side may be a field, as here, or a method, as for width below.
    Properties::addSetter<Tinted>("Tinted", "color", &Tinted::color, &Tinted::set_color);
    Properties::addSetter<Tinted>("Tinted", "shown", &Tinted::shown, &Tinted::set_shown);
    Properties::addSetter<Tinted>("Tinted", "label", &Tinted::label, &Tinted::set_label);
    Properties::addSetter<Tinted>("Tinted", "width", &Tinted::get_width, &Tinted::set_width);
    DoubleWidth tinted;
    // The colour exceeds the largest int, so it travels as the negative int with the same 32 bits,
    // and the setter's unsigned parameter restores it. Reading it back gives that negative int
    // again.
    EXPECT_TRUE(setProperty(tinted, "color", static_cast<int>(0xFF336699u)));
    EXPECT_TRUE(setProperty(tinted, "shown", true));
    EXPECT_TRUE(setProperty(tinted, "label", "top"));
    EXPECT_TRUE(setProperty(tinted, "width", 1.5));
    EXPECT_EQ(tinted.color, 0xFF336699u);
    EXPECT_TRUE(tinted.shown);
    EXPECT_EQ(tinted.label, "top");
    EXPECT_EQ(tinted.width, 3) << "the override's setter runs";
    EXPECT_EQ(getProperty(tinted, "color"), Dynamic(static_cast<int>(0xFF336699u)));
    EXPECT_EQ(getProperty(tinted, "shown"), Dynamic(true));
    EXPECT_EQ(getProperty(tinted, "label"), Dynamic("top"));
    EXPECT_EQ(getProperty(tinted, "width"), Dynamic(3.0));
    // Another class under the same name is left alone.
    struct Stranger : Object {
        std::string className() const override { return "Tinted"; }
    } stranger;
    EXPECT_TRUE(getProperty(stranger, "color").isNull());
    EXPECT_TRUE(setProperty(stranger, "color", 1));
}
