/*
 * Checks how PlayerSettings::init makes the players from the pads it finds: player one gets the
 * Solo keys, and a second pad brings in player two. The players and their count are static state
 * that outlives a call to init, so the tests also run it twice, run it after reset, and run it
 * with a gap in the pad ids.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ControlsFixture.h"
#include "engine/core/VxKey.h"
#include "engine/gamepad/VxGamepadInputID.h"

using namespace game;
using vx::VxKey;
using Ids = std::vector<int32_t>;

namespace {

using PlayerSettingsTest = gametest::ControlsFixture;

}  // namespace

TEST_F(PlayerSettingsTest, InitWithoutPads) {
    PlayerSettings::init();
    ASSERT_NE(PlayerSettings::player1, nullptr);
    EXPECT_EQ(PlayerSettings::player1->id, 0);
    // The name is built from the id, which starts at 0, so player1 is called "player0" and player2
    // "player1".
    EXPECT_EQ(PlayerSettings::player1->controls->name, "player0");
    EXPECT_EQ(PlayerSettings::player1->controls->keyboardScheme, KeyboardScheme::Solo());
    EXPECT_EQ(ids(*PlayerSettings::player1->controls->_accept), (Ids{VxKey::Z, VxKey::SPACE, VxKey::ENTER}));
    EXPECT_EQ(PlayerSettings::player2, nullptr);
    EXPECT_EQ(PlayerSettings::numPlayers, 1);
    EXPECT_EQ(PlayerSettings::numAvatars, 0);
}

TEST_F(PlayerSettingsTest, OnePadTwiceBindsItTwice) {
    connectPad();
    PlayerSettings::init();
    auto first = PlayerSettings::player1;
    EXPECT_EQ(first->controls->gamepadsAdded, Ids{0});
    // With no reset in between, init keeps the player object and the count but adds pad 0 once
    // more, so each of its buttons is bound twice.
    PlayerSettings::init();
    EXPECT_EQ(PlayerSettings::player1, first);
    EXPECT_EQ(PlayerSettings::numPlayers, 1);
    EXPECT_EQ(first->controls->gamepadsAdded, (Ids{0, 0}));
    EXPECT_EQ(first->controls->getInputsFor(Control::ACCEPT, Device::Gamepad(0)),
              (Ids{vx::VxGamepadInputID::A, vx::VxGamepadInputID::A}));
}

TEST_F(PlayerSettingsTest, TwoPadsMakePlayerTwoOnPadOne) {
    connectPad();
    connectPad();
    PlayerSettings::init();
    auto p2 = PlayerSettings::player2;
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(p2->id, 1);
    EXPECT_EQ(p2->controls->name, "player1");
    // Player two plays by pad alone and gets no keys.
    EXPECT_EQ(p2->controls->keyboardScheme, KeyboardScheme::None());
    EXPECT_TRUE(p2->controls->getInputsFor(Control::UP, Device::Keys()).empty());
    EXPECT_EQ(p2->controls->gamepadsAdded, Ids{1});
    EXPECT_EQ(PlayerSettings::numPlayers, 2);

    // After reset the count starts from 0, so the next init arrives at 2 again; both pads are
    // still connected.
    PlayerSettings::reset();
    EXPECT_EQ(PlayerSettings::player1, nullptr);
    EXPECT_EQ(PlayerSettings::numPlayers, 0);
    PlayerSettings::init();
    EXPECT_EQ(PlayerSettings::numPlayers, 2);
}

// Pad 0 unplugged while pad 1 stays: init binds what exists and ends normally.
TEST_F(PlayerSettingsTest, AMissingPadIsSkippedNotFatal) {
    auto pad0 = connectPad();
    connectPad();
    unplug(pad0);
    // The unplugging is taken in by a frame. Pad 1 keeps its id, so one pad is active but id 0 is
    // empty.
    frame();
    ASSERT_EQ(vx::VxG::gamepads->get_numActiveGamepads(), 1);
    EXPECT_NO_THROW(PlayerSettings::init());
    ASSERT_NE(PlayerSettings::player1, nullptr);
    EXPECT_TRUE(PlayerSettings::player1->controls->gamepadsAdded.empty());
    EXPECT_EQ(PlayerSettings::player1->controls->keyboardScheme, KeyboardScheme::Solo());
    // Looking for pad 0 leaves exactly one trace, and player one still gets the keyboard.
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_NE(traces[0].find("no gamepad with id 0"), std::string::npos);

    PlayerSettings::player1->setKeyboardScheme(KeyboardScheme::Duo(true));
    EXPECT_EQ(PlayerSettings::player1->controls->keyboardScheme, KeyboardScheme::Duo(true));
}
