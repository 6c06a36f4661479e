/*
 * Checks the conversion between gamepad input names and their numeric ids in both directions,
 * including names and numbers that have no partner.
 */
#include <gtest/gtest.h>

#include "engine/gamepad/VxGamepadInputID.h"
#include "engine/util/AsciiCase.h"

using vx::VxGamepadInputID;

TEST(GamepadInputID, EveryNameRoundTripsInAnyCase) {
    // Equal sizes plus the round trip below mean each name has an id of its own, with no aliases.
    ASSERT_EQ(VxGamepadInputID::fromStringMap().size(), 39u);
    ASSERT_EQ(VxGamepadInputID::toStringMap().size(), 39u);
    for (auto& [name, id] : VxGamepadInputID::fromStringMap()) {
        for (const std::string& spelling : {name, vx::toLowerAscii(name)}) {
            EXPECT_EQ(VxGamepadInputID::fromString(spelling), id) << spelling;
            EXPECT_EQ(VxGamepadInputID::toString(VxGamepadInputID::fromString(spelling)), name);
        }
    }
}

TEST(GamepadInputID, NamesAndGaps) {
    EXPECT_EQ(VxGamepadInputID::fromString("dPaD_Up"), 11);
    EXPECT_EQ(VxGamepadInputID::fromString("any"), -2);
    EXPECT_EQ(VxGamepadInputID::toString(0), "A");
    EXPECT_EQ(VxGamepadInputID::toString(-2), "ANY");
    EXPECT_EQ(VxGamepadInputID::toString(41), "RIGHT_STICK_DIGITAL_LEFT");
    // Names are matched whole apart from case: spaces are not trimmed, and a hyphen does not stand
    // for an underscore.
    for (const char* unknown : {"NONE", "", "BANANA", " A", "A ", "DPAD-UP"})
        EXPECT_EQ(VxGamepadInputID::fromString(unknown), VxGamepadInputID::NONE) << "'" << unknown << "'";
    // Ids between and beyond the named ones give an empty optional, not a made-up name.
    for (int unnamed : {-1, 22, 23, 24, 25, 42, -3})
        EXPECT_FALSE(VxGamepadInputID::toString(unnamed).has_value()) << unnamed;
}
