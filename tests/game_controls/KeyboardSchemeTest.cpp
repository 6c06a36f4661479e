/*
 * Checks which keys each keyboard scheme binds, and how setting, removing and merging schemes
 * changes the keys and the scheme label. Keys and label are separate state: some calls change
 * both, others only one, and the tests pin down which. boundKeys turns a Controls set into a table
 * that can be compared with a whole layout, while one test presses real keys to see the switch
 * take effect.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "ControlsFixture.h"
#include "engine/core/VxKey.h"
#include "engine/gamepad/VxGamepadInputID.h"

using namespace game;
using vx::VxKey;
using Keys = std::vector<int32_t>;
using Table = std::map<Control, Keys>;

namespace {

using KeyboardSchemeTest = gametest::ControlsFixture;

// Every control's keys as each of its actions holds them; all actions must agree.
Table boundKeys(const Controls& controls) {
    Table table;
    // Relies on the control values running from 0 to CHEAT without gaps; a control placed after
    // CHEAT would not be looked at.
    for (int c = 0; c <= static_cast<int>(Control::CHEAT); ++c) {
        auto control = static_cast<Control>(c);
        Keys keys = controls.getInputsFor(control, Device::Keys());
        // getInputsFor gives one list for the whole control, so each action behind it is compared
        // with that list here. A key missing from just one of the actions fails at this point,
        // with the action's name.
        controls.forEachBound(control, [&](vx::VxActionDigital& action, int32_t state) {
            // Takes inputs of any device, so a gamepad button left in the set shows up as a
            // mismatch with the keys.
            Keys own;
            for (auto& input : action.inputs) {
                EXPECT_EQ(input->trigger, state) << action.name;
                own.push_back(input->inputID);
            }
            EXPECT_EQ(own, keys) << action.name;
        });
        table[control] = keys;
    }
    return table;
}

}  // namespace

TEST_F(KeyboardSchemeTest, EachSchemeBindsItsLayout) {
    // A key may serve two controls: in Solo, ENTER is both ACCEPT and PAUSE, and ESCAPE is both
    // BACK and PAUSE. The tables are therefore keyed by control. An empty list states that the
    // control must have no key, as PAUSE in Duo(true).
    const struct {
        KeyboardScheme scheme;
        Table keys;
    } rows[] = {
        {KeyboardScheme::Solo(),
         {{Control::UP, {VxKey::J, VxKey::UP}},
          {Control::LEFT, {VxKey::D, VxKey::LEFT}},
          {Control::RIGHT, {VxKey::K, VxKey::RIGHT}},
          {Control::DOWN, {VxKey::F, VxKey::DOWN}},
          {Control::RESET, {VxKey::R}},
          {Control::ACCEPT, {VxKey::Z, VxKey::SPACE, VxKey::ENTER}},
          {Control::BACK, {VxKey::BACKSPACE, VxKey::ESCAPE}},
          {Control::PAUSE, {VxKey::P, VxKey::ENTER, VxKey::ESCAPE}},
          {Control::CHEAT, {}}}},
        {KeyboardScheme::Duo(true),
         {{Control::UP, {VxKey::W, VxKey::UP}},
          {Control::LEFT, {VxKey::A, VxKey::LEFT}},
          {Control::RIGHT, {VxKey::D, VxKey::RIGHT}},
          {Control::DOWN, {VxKey::S, VxKey::DOWN}},
          {Control::RESET, {VxKey::R}},
          {Control::ACCEPT, {VxKey::G, VxKey::Z, VxKey::SPACE, VxKey::ENTER}},
          {Control::BACK, {VxKey::BACKSPACE, VxKey::ESCAPE}},
          {Control::PAUSE, {}},
          {Control::CHEAT, {}}}},
        {KeyboardScheme::Duo(false),
         {{Control::UP, {VxKey::UP}},
          {Control::LEFT, {VxKey::LEFT}},
          {Control::RIGHT, {VxKey::RIGHT}},
          {Control::DOWN, {VxKey::DOWN}},
          {Control::RESET, {VxKey::BACKSPACE}},
          {Control::ACCEPT, {VxKey::O}},
          {Control::BACK, {VxKey::P}},
          {Control::PAUSE, {VxKey::ENTER}},
          {Control::CHEAT, {}}}},
    };
    for (auto& r : rows) {
        SCOPED_TRACE(r.scheme.toString());
        Controls fresh("p", r.scheme);
        EXPECT_EQ(fresh.keyboardScheme, r.scheme);
        EXPECT_EQ(boundKeys(fresh), r.keys);
        // Set over another scheme with reset, the result is the same.
        Controls switched("p", KeyboardScheme::Solo());
        // Gives the set a pad button and takes it away again, so the switch starts from a set that
        // has been changed before. The button has to be gone, as boundKeys expects keys only.
        switched.bindButtons(Control::UP, 0, {vx::VxGamepadInputID::DPAD_UP});
        switched.removeGamepad(0);
        switched.setKeyboardScheme(r.scheme);
        EXPECT_EQ(boundKeys(switched), r.keys);
    }
}

TEST_F(KeyboardSchemeTest, NoneRemovesEveryKeyAndKeepsTheGamepad) {
    Controls controls("p", KeyboardScheme::Solo());
    controls.addDefaultGamepad(0);
    controls.setKeyboardScheme(KeyboardScheme::None());
    EXPECT_EQ(controls.keyboardScheme, KeyboardScheme::None());
    for (auto& action : controls.digitalActions)
        for (auto& input : action->inputs) EXPECT_EQ(input->device, vx::VxInputDevice::GAMEPAD);
    // Of Z, SPACE, ENTER and the pad's A, only A is left.
    EXPECT_EQ(controls._accept->inputs.size(), 1u);
}

TEST_F(KeyboardSchemeTest, SwitchingSchemesChangesWhatKeysDo) {
    Controls controls("p", KeyboardScheme::Solo());
    // One key press answers two controls in the same frame, as Solo binds ENTER to both.
    key(VxKey::ENTER, true);
    frame();
    EXPECT_TRUE(controls.get_ACCEPT());
    EXPECT_TRUE(controls.get_PAUSE());
    key(VxKey::ENTER, false);

    controls.setKeyboardScheme(KeyboardScheme::Duo(true));
    // Each key tests one kind of change from Solo to Duo(true): D moves from LEFT to RIGHT, ESCAPE
    // keeps BACK but loses PAUSE, and J is no longer bound.
    key(VxKey::D, true);
    key(VxKey::ESCAPE, true);
    key(VxKey::J, true);
    frame();
    EXPECT_TRUE(controls.get_RIGHT_P());
    EXPECT_FALSE(controls.get_LEFT_P());
    EXPECT_TRUE(controls.get_BACK());
    EXPECT_FALSE(controls.get_PAUSE());
    EXPECT_FALSE(controls.get_UP_P());
}

TEST_F(KeyboardSchemeTest, WithoutResetKeysDoubleAndRemoveKeyboardClearsThem) {
    Controls controls("p", KeyboardScheme::Solo());
    // The second argument turns the reset off, so the scheme's keys are added to those already
    // there and R is held twice.
    controls.setKeyboardScheme(KeyboardScheme::Solo(), false);
    EXPECT_EQ(ids(*controls._reset), (std::vector<int32_t>{VxKey::R, VxKey::R}));
    controls.removeKeyboard();
    for (auto& action : controls.digitalActions) EXPECT_TRUE(action->inputs.empty());
    // removeKeyboard clears both copies of each key but leaves the label, unlike setting the
    // scheme None, which changes keys and label together.
    EXPECT_EQ(controls.keyboardScheme, KeyboardScheme::Solo());
}

TEST_F(KeyboardSchemeTest, MergingChangesTheLabelOnly) {
    // None gives way to the other scheme, on either side of the merge. Two different real schemes
    // become Custom.
    const struct {
        KeyboardScheme before, merged, after;
    } rows[] = {
        {KeyboardScheme::None(), KeyboardScheme::Solo(), KeyboardScheme::Solo()},
        {KeyboardScheme::Duo(true), KeyboardScheme::Solo(), KeyboardScheme::Custom()},
        {KeyboardScheme::Duo(true), KeyboardScheme::None(), KeyboardScheme::Duo(true)},
    };
    for (auto& r : rows) {
        Controls controls("p");
        // Writing the field sets the label without binding a key, so the empty ACCEPT list below
        // shows that the merge bound none either.
        controls.keyboardScheme = r.before;
        controls.mergeKeyboardScheme(r.merged);
        EXPECT_EQ(controls.keyboardScheme, r.after) << r.before.toString() << " + " << r.merged.toString();
        EXPECT_TRUE(controls._accept->inputs.empty());
    }
}
