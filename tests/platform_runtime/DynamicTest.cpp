/*
 * Pins down how the value type Dynamic behaves. Containers are handles to shared storage, so a
 * write through one copy shows in the others, while scalars compare by value. Reading a value as
 * the wrong kind yields a default, but writing a member or element into a number throws. Later
 * tests cover member order, references to C++ objects, deep copies that keep internal sharing, and
 * text for an array that contains itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/runtime/Dynamic.h"

using namespace platform;

namespace {
// Supplies the class name that asString prints for an object reference.
struct Thing : Object {
    std::string className() const override { return "Thing"; }
};
}  // namespace

TEST(Dynamic, ContainersAreSharedByReference) {
    Dynamic scores = Dynamic::map();
    Dynamic store = Dynamic::record();
    store.set("scores", scores);
    // get hands back a handle to the same map, so this write is visible through scores, which
    // store only refers to.
    store.get("scores").set("week1", 500);
    EXPECT_EQ(scores.get("week1").asInt(), 500);

    Dynamic list = Dynamic::array();
    Dynamic alias = list;
    alias.push(1);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(list, alias);
    EXPECT_NE(list, Dynamic::array({1}));  // same contents, another array
}

TEST(Dynamic, LenientReaders) {
    // Each row gives one value and its four readings. asInt drops the fraction (-2.75 gives -2)
    // and keeps the low 32 bits, so 3e9 becomes 3000000000 - 4294967296 = -1294967296. Text is not
    // parsed, so "12" reads as 0, and in these rows asBool is true just for the boolean, not for 7
    // or 1.0.
    struct Case {
        Dynamic v;
        int asInt;
        double asFloat;
        bool asBool;
        const char* asString;
    } cases[] = {
        {Dynamic(), 0, 0.0, false, "null"},
        {Dynamic(true), 1, 1.0, true, "true"},
        {Dynamic(7), 7, 7.0, false, "7"},
        {Dynamic(-2.75), -2, -2.75, false, "-2.75"},
        {Dynamic(3e9), -1294967296, 3e9, false, "3000000000"},
        {Dynamic("12"), 0, 0.0, false, "12"},
        {Dynamic(1.0), 1, 1.0, false, "1"},
        {Dynamic::array({1, "a", Dynamic()}), 0, 0.0, false, "[1,a,null]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asString);
        EXPECT_EQ(c.v.asInt(), c.asInt);
        EXPECT_EQ(c.v.asFloat(), c.asFloat);
        EXPECT_EQ(c.v.asBool(), c.asBool);
        EXPECT_EQ(c.v.asString(), c.asString);
    }
    // The smallest int is spelled as a subtraction because 2147483648 does not fit an int literal.
    EXPECT_EQ(Dynamic(std::nan("")).asInt(), -2147483647 - 1);
    EXPECT_TRUE(Dynamic::record().get("missing").isNull());
    EXPECT_TRUE(Dynamic(5).get("x").isNull());
    EXPECT_TRUE(Dynamic::array({1}).at(3).isNull());
    // str returns text just for a value that holds text, where asString would convert the number
    // to digits.
    EXPECT_EQ(Dynamic(5).str(), "");
}

TEST(Dynamic, ScalarEqualityByValue) {
    EXPECT_EQ(Dynamic(2), Dynamic(2.0));
    EXPECT_EQ(Dynamic("a"), Dynamic(std::string("a")));
    // Int and float compare as numbers, but zero, false, empty text and null stay different from
    // one another.
    EXPECT_NE(Dynamic(0), Dynamic(false));
    EXPECT_NE(Dynamic(0), Dynamic());
    EXPECT_NE(Dynamic(""), Dynamic());
    EXPECT_EQ(Dynamic(), Dynamic(nullptr));
}

TEST(Dynamic, MembersKeepInsertionOrderThroughReplaceAndRemove) {
    Dynamic r = Dynamic::record();
    // The order goes from z,a,m,b to z,a,b when m is removed, then to z,a,b,m when it is set
    // again. Setting a keeps its slot and changes just the value.
    for (const char* k : {"z", "a", "m", "b"}) r.set(k, k);
    r.set("a", 1);  // replaced in place
    EXPECT_TRUE(r.remove("m"));
    EXPECT_FALSE(r.remove("m"));
    r.set("m", 2);  // appended again
    EXPECT_EQ(r.membersRef()->keys(), (std::vector<std::string>{"z", "a", "b", "m"}));
    EXPECT_EQ(r.get("a").asInt(), 1);
    EXPECT_EQ(r.get("b").str(), "b");
    EXPECT_EQ(r.get("m").asInt(), 2);
}

TEST(Dynamic, WritingIntoNonContainerThrows) {
    Dynamic n = 5;
    EXPECT_THROW(n.set("a", 1), std::logic_error);
    EXPECT_THROW(n.push(1), std::logic_error);
    // Removing from a non-container reports that nothing was removed, unlike the two writes above,
    // which throw.
    EXPECT_FALSE(n.remove("a"));
}

TEST(Dynamic, ObjectReferences) {
    auto thing = std::make_shared<Thing>();
    Dynamic d = thing;
    EXPECT_TRUE(d.isObject());
    EXPECT_EQ(d.objectAs<Thing>(), thing);
    EXPECT_EQ(d.asString(), "Thing");
    EXPECT_EQ(d, Dynamic(thing));
    EXPECT_TRUE(Dynamic(std::shared_ptr<Thing>()).isNull());  // a reference to nothing is null
}

TEST(Dynamic, DeepCopySeparatesContainersAndKeepsSharing) {
    auto thing = std::make_shared<Thing>();
    Dynamic shared = Dynamic::array({1});
    Dynamic root = Dynamic::record();
    root.set("a", shared);
    root.set("b", shared);
    root.set("obj", thing);
    Dynamic copy = root.deepCopy();

    EXPECT_TRUE(copy.isRecord());
    // Inside the copy, a and b must still be one array, so this push shows through b as well,
    // while the source array keeps its single element.
    copy.get("a").push(2);
    EXPECT_EQ(shared.size(), 1u);           // the original is untouched
    EXPECT_EQ(copy.get("b").size(), 2u);    // both members still name one array
    // Objects are carried over by reference: the copy points at the same Thing, not at a clone.
    EXPECT_EQ(copy.get("obj").objectRef(), thing);
    EXPECT_TRUE(Dynamic::map().deepCopy().isMap());
}

TEST(Dynamic, TextOfSelfContainingArrayEnds) {
    Dynamic a = Dynamic::array({1});
    a.push(a);
    EXPECT_EQ(a.asString(), "[1,...]");
    a.arrayRef()->clear();  // break the cycle
}
