/*
 * Checks the two-way mapping between key names and key codes: its size, the round trip of each
 * entry, letter case and the answers for unknown input.
 */
#include <gtest/gtest.h>

#include "engine/core/VxKey.h"

using vx::VxKey;

TEST(VxKeyTest, MapsHoldEveryNameButNone) {
    EXPECT_EQ(VxKey::fromStringMap().size(), 94u);
    EXPECT_EQ(VxKey::toStringMap().size(), 94u);
    EXPECT_EQ(VxKey::entries().size(), 94u);
    for (const auto& [name, code] : VxKey::entries()) {
        EXPECT_EQ(VxKey::fromString(name), code) << name;
        // The way back to the same name also proves that no two names share a code.
        EXPECT_EQ(VxKey::toString(VxKey::fromString(name)), name);
    }
}

TEST(VxKeyTest, FromAndToString) {
    for (const char* text : {"enter", "Enter", "ENTER"}) EXPECT_EQ(VxKey::fromString(text), 13) << text;
    EXPECT_EQ(VxKey::fromString("NONE"), -1);
    EXPECT_EQ(VxKey::fromString("ANY"), -2);
    EXPECT_EQ(VxKey::fromString(""), -1);
    // Names are not trimmed, so a leading space makes the name unknown.
    EXPECT_EQ(VxKey::fromString(" A"), -1);
    EXPECT_EQ(VxKey::toString(13), "ENTER");
    EXPECT_EQ(VxKey::toString(-2), "ANY");
    // NONE is not an entry of the maps: its code -1 has no name, though unknown names resolve to
    // it.
    EXPECT_EQ(VxKey::toString(-1), std::nullopt);
    EXPECT_EQ(VxKey::toString(300), std::nullopt);
}

TEST(VxKeyTest, CodesOfTheTable) {
    EXPECT_EQ(VxKey::A, 65);
    EXPECT_EQ(VxKey::Z, 90);
    EXPECT_EQ(VxKey::NINE, 57);
    EXPECT_EQ(VxKey::F12, 123);
    EXPECT_EQ(VxKey::PRINTSCREEN, 301);
    EXPECT_EQ(VxKey::NUMPADMULTIPLY, 106);
    EXPECT_EQ(VxKey::GRAVEACCENT, 192);
}
