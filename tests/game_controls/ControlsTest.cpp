/*
 * Checks how a Controls set turns keys and gamepad buttons into named actions. Binding a control
 * adds inputs to its actions, a frame of the engine then reads the device state, and the getters
 * report which actions fired. A direction such as UP has three actions, for held, just pressed and
 * just released, while ACCEPT has one. The tests rely on the order in which inputs were bound, and
 * the fixture collects trace lines so that soft failures can be seen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "engine/core/VxInputState.h"
#include "engine/core/VxKey.h"
#include "engine/gamepad/VxGamepadInputID.h"
using namespace game;
using vx::VxKey;
using S = vx::VxInputState;
using ID = vx::VxGamepadInputID;

namespace {

using ControlsTest = gametest::ControlsFixture;

}  // namespace

TEST_F(ControlsTest, NewSetHoldsSeventeenActionsWithoutInputs) {
    Controls controls("player0");
    const std::vector<std::string> names = {
        "up",          "left",       "right",      "down",         "up-press",      "left-press",
        "right-press", "down-press", "up-release", "left-release", "right-release", "down-release",
        "accept",      "back",       "pause",      "reset",        "cheat"};
    // Must be an assertion that stops the test, because the loop below indexes both lists by the
    // same number.
    ASSERT_EQ(controls.digitalActions.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(controls.digitalActions[i]->name, names[i]);
        // The lookup by name must hold the very same action objects as the list; with copies,
        // inputs bound through one would be missing in the other.
        EXPECT_EQ(controls.byName.at(names[i]), controls.digitalActions[i]);
        EXPECT_TRUE(controls.digitalActions[i]->inputs.empty());
    }
    EXPECT_TRUE(controls.analogActions.empty());
    EXPECT_EQ(controls.keyboardScheme, KeyboardScheme::None());
    EXPECT_TRUE(controls.gamepadsAdded.empty());
    frame();
    EXPECT_FALSE(controls.get_UP() || controls.get_ACCEPT() || controls.get_DOWN_R() || controls.get_CHEAT());
    // For a direction this gives the held action, not the press or release one.
    EXPECT_EQ(controls.getActionFromControl(Control::DOWN)->name, "down");
    EXPECT_EQ(controls.getActionFromControl(Control::PAUSE)->name, "pause");
}

TEST_F(ControlsTest, ADirectionIsReadHeldPressedAndReleased) {
    Controls controls("p");
    controls.bindKeys(Control::UP, {VxKey::J});
    struct Row {
        bool down;
        bool held, pressed, released;
    } rows[] = {{true, true, true, false},
                {true, true, false, false},
                {false, false, false, true},
                {false, false, false, false}};
    // The key is down for two frames and up for two. The press shows in the first frame only, even
    // though the key is sent as down again in the second, and the release shows only in the third.
    for (auto& r : rows) {
        // The key event has to come before the frame, since the frame is what updates the actions
        // from the key's state.
        key(VxKey::J, r.down);
        frame();
        EXPECT_EQ(controls.get_UP(), r.held);
        EXPECT_EQ(controls.get_UP_P(), r.pressed);
        EXPECT_EQ(controls.get_UP_R(), r.released);
        EXPECT_EQ(controls.checkByName("up-release"), controls.get_UP_R());
    }
}

TEST_F(ControlsTest, BindAndUnbindTouchEveryActionOfTheControl) {
    Controls controls("p");
    controls.bindKeys(Control::ACCEPT, {VxKey::Z});
    EXPECT_EQ(ids(*controls._accept), (std::vector<int32_t>{VxKey::Z}));
    controls.bindKeys(Control::LEFT, {VxKey::A});
    for (auto& action : {controls._left, controls._leftP, controls._leftR}) EXPECT_EQ(action->inputs.size(), 1u);
    // One bind call gives the three actions the same key but different triggers, and that is all
    // that separates held, pressed and released.
    EXPECT_EQ(controls._left->inputs[0]->trigger, S::PRESSED);
    EXPECT_EQ(controls._leftP->inputs[0]->trigger, S::JUST_PRESSED);
    EXPECT_EQ(controls._leftR->inputs[0]->trigger, S::JUST_RELEASED);

    // W is given twice on purpose: the single unbind below must leave none behind in any of the
    // three actions.
    controls.bindKeys(Control::UP, {VxKey::W, VxKey::UP, VxKey::W});
    controls.bindButtons(Control::UP, 0, {ID::DPAD_UP});
    controls.bindButtons(Control::UP, 1, {ID::DPAD_UP});
    controls.unbindKeys(Control::UP, {VxKey::W});
    for (auto& action : {controls._up, controls._upP, controls._upR})
        EXPECT_EQ(ids(*action), (std::vector<int32_t>{VxKey::UP, ID::DPAD_UP, ID::DPAD_UP}));
    // Both pads use the same button id, so the pad number has to decide which input goes. This
    // removes pad 1's and leaves the key and pad 0's.
    controls.unbindButtons(Control::UP, 1, {ID::DPAD_UP});
    EXPECT_EQ(controls._up->inputs.size(), 2u);
    // A pad number of -1 matches any pad, so the button of pad 0 goes as well and only the key is
    // left.
    controls.unbindButtons(Control::UP, -1, {ID::DPAD_UP});
    EXPECT_EQ(ids(*controls._upR), (std::vector<int32_t>{VxKey::UP}));
}

TEST_F(ControlsTest, DeviceTestsOfInputs) {
    Controls controls("p");
    controls.bindKeys(Control::BACK, {VxKey::P});
    controls.bindButtons(Control::BACK, 2, {ID::B});
    // Inputs are kept in the order of binding, so the key is at 0 and the button of pad 2 at 1.
    auto& keyInput = *controls._back->inputs[0];
    auto& padInput = *controls._back->inputs[1];
    EXPECT_TRUE(Controls::isGamepad(padInput, -1));
    EXPECT_TRUE(Controls::isGamepad(padInput, 2));
    EXPECT_FALSE(Controls::isGamepad(padInput, 0));
    EXPECT_FALSE(Controls::isGamepad(keyInput, -1));
    EXPECT_TRUE(Controls::isDevice(keyInput, Device::Keys()));
    EXPECT_TRUE(Controls::isDevice(padInput, Device::Gamepad(2)));
    EXPECT_FALSE(Controls::isDevice(padInput, Device::Keys()));
}

TEST_F(ControlsTest, UnknownNamesFailSoftlyExceptADialogueToken) {
    Controls controls("p", KeyboardScheme::Solo());
    frame();
    EXPECT_FALSE(controls.checkByName("jump"));
    // The Solo scheme binds nothing to cheat, so there is no input to name: the result is empty
    // and a trace line names the action.
    EXPECT_EQ(controls.getDialogueName(*controls._cheat), "");
    ASSERT_EQ(traces.size(), 2u);
    EXPECT_NE(traces[0].find("jump"), std::string::npos);
    EXPECT_NE(traces[1].find("cheat"), std::string::npos);
    // Caught by hand because the text matters: the token is put in upper case before it is looked
    // up, so the message says JUMP.
    try {
        controls.getDialogueNameFromToken("jump");
        ADD_FAILURE() << "a token naming no control";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "No such constructor JUMP in Control");
    }
}

TEST_F(ControlsTest, InitRegistersOneActionManager) {
    // Counted first because the list may already hold other entries. Two calls to init() may add
    // only one manager, which must stand at the end of the list.
    auto before = vx::VxG::inputs->list.size();
    Controls::init();
    Controls::init();
    EXPECT_EQ(vx::VxG::inputs->list.size(), before + 1);
    EXPECT_EQ(vx::VxG::inputs->list.back()->className(), "VxActionManager");
}
