/*
 * Checks how a Controls set gains, loses, swaps and shares its gamepad buttons, and how an action
 * is named in dialogue. Most tests compare the ids held in an action's inputs list, read directly
 * or through getInputsFor, so they fix the order of the bindings as well as their presence. Keys
 * and buttons share one list per action, which is why many expectations mix both. Frames are run
 * only where a binding has to be evaluated: against connected pads, and after a removal in a set
 * whose inputs were copied.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "ControlsFixture.h"
#include "engine/core/VxInputState.h"
#include "engine/core/VxKey.h"
#include "engine/gamepad/VxGamepadInputID.h"
using namespace game;
using vx::VxKey;
using ID = vx::VxGamepadInputID;
using Ids = std::vector<int32_t>;

namespace {

using GamepadBindingsTest = gametest::ControlsFixture;

}  // namespace

TEST_F(GamepadBindingsTest, DefaultLayout) {
    // No keyboard scheme is given, so the exact lists below can hold buttons only.
    Controls controls("p");
    controls.addDefaultGamepad(0);
    const struct {
        Control control;
        Ids buttons;
    } rows[] = {
        {Control::UP, {ID::DPAD_UP, ID::LEFT_STICK_DIGITAL_UP}},
        {Control::LEFT, {ID::DPAD_LEFT, ID::LEFT_STICK_DIGITAL_LEFT}},
        {Control::RIGHT, {ID::DPAD_RIGHT, ID::LEFT_STICK_DIGITAL_RIGHT}},
        {Control::DOWN, {ID::DPAD_DOWN, ID::LEFT_STICK_DIGITAL_DOWN}},
        {Control::RESET, {ID::Y}},
        {Control::ACCEPT, {ID::A}},
        {Control::BACK, {ID::B}},
        {Control::PAUSE, {ID::START}},
        {Control::CHEAT, {}},
    };
    for (auto& r : rows) {
        // One control can stand behind several actions that differ in the state they trigger on.
        // The callback gets each action with the state expected of it, so every one must hold the
        // same buttons in the same order. The empty CHEAT row demands that its actions hold
        // nothing.
        controls.forEachBound(r.control, [&](vx::VxActionDigital& action, int32_t state) {
            EXPECT_EQ(ids(action), r.buttons) << action.name;
            for (auto& input : action.inputs) {
                EXPECT_EQ(input->deviceID, 0);
                EXPECT_EQ(input->trigger, state);
            }
        });
    }
    EXPECT_EQ(controls.gamepadsAdded, Ids{0});
    EXPECT_EQ(controls.getInputsFor(Control::UP, Device::Gamepad(0)), (Ids{ID::DPAD_UP, ID::LEFT_STICK_DIGITAL_UP}));
}

TEST_F(GamepadBindingsTest, APadBindingAnswersOnlyItsOwnPad) {
    auto pad0 = connectPad();
    auto pad1 = connectPad();
    Controls player1("player0");
    player1.addDefaultGamepad(0);
    // The pad connected second has id 1 while player1 is bound to id 0, so this START must not
    // answer.
    setControl(pad1, vxtest::xpad::START, 1);
    frame();
    EXPECT_FALSE(player1.get_PAUSE());
    setControl(pad0, vxtest::xpad::START, 1);
    // No button is touched for LEFT: the default layout also binds LEFT_STICK_DIGITAL_LEFT, so an
    // axis value of -0.9 has to count as a press.
    setControl(pad0, vxtest::xpad::LEFT_X, -0.9);  // the left stick pushed left
    frame();
    EXPECT_TRUE(player1.get_PAUSE());
    EXPECT_TRUE(player1.get_LEFT_P());
}

TEST_F(GamepadBindingsTest, RemovingGamepadsAndDevices) {
    Controls controls("p", KeyboardScheme::Solo());
    controls.addDefaultGamepad(0);
    controls.addDefaultGamepad(1);
    controls.removeGamepad(0);
    EXPECT_EQ(controls.gamepadsAdded, Ids{1});
    // Two pads gave two A inputs and one is left. The ids don't tell the pads apart, so
    // gamepadsAdded is what shows that pad 1 stayed.
    EXPECT_EQ(ids(*controls._accept), (Ids{VxKey::Z, VxKey::SPACE, VxKey::ENTER, ID::A}));
    // Without an id the buttons of all pads go, but the list of added pads keeps its entry.
    controls.removeGamepad();
    EXPECT_EQ(controls.gamepadsAdded, Ids{1});  // -1 is no entry of the list
    EXPECT_EQ(ids(*controls._accept), (Ids{VxKey::Z, VxKey::SPACE, VxKey::ENTER}));

    controls.addDefaultGamepad(2);
    // Removing the keyboard as a device also sets the scheme label to None; the button of pad 2 is
    // untouched.
    controls.removeDevice(Device::Keys());
    EXPECT_EQ(controls.keyboardScheme, KeyboardScheme::None());
    EXPECT_EQ(ids(*controls._accept), Ids{ID::A});
    controls.removeDevice(Device::Gamepad(2));
    EXPECT_TRUE(controls._accept->inputs.empty());
}

TEST_F(GamepadBindingsTest, ReplaceBindingSwapsOneKeyOrButton) {
    Controls controls("p", KeyboardScheme::Solo());
    // The new input comes before the old one in the arguments. The new key goes to the end of the
    // list and does not take the old one's place: Z, SPACE, ENTER becomes SPACE, ENTER, X.
    controls.replaceBinding(Control::ACCEPT, Device::Keys(), VxKey::X, VxKey::Z);
    EXPECT_EQ(ids(*controls._accept), (Ids{VxKey::SPACE, VxKey::ENTER, VxKey::X}));
    // Neither call may change anything. If the first were carried out as a removal and an
    // addition, SPACE would move to the end and the list would read ENTER, X, SPACE.
    controls.replaceBinding(Control::ACCEPT, Device::Keys(), VxKey::SPACE, VxKey::SPACE);
    controls.replaceBinding(Control::ACCEPT, Device::Keys(), std::nullopt, std::nullopt);
    EXPECT_EQ(ids(*controls._accept), (Ids{VxKey::SPACE, VxKey::ENTER, VxKey::X}));

    controls.addDefaultGamepad(0);
    controls.replaceBinding(Control::UP, Device::Gamepad(0), ID::Y, ID::DPAD_UP);
    EXPECT_EQ(controls.getInputsFor(Control::UP, Device::Gamepad(0)), (Ids{ID::LEFT_STICK_DIGITAL_UP, ID::Y}));
    EXPECT_EQ(ids(*controls._upR), (Ids{VxKey::J, VxKey::UP, ID::LEFT_STICK_DIGITAL_UP, ID::Y}));
    // With no new input the call only removes, so Y goes and the stick direction stays.
    controls.replaceBinding(Control::UP, Device::Gamepad(0), std::nullopt, ID::Y);
    Ids list{7};
    controls.getInputsFor(Control::UP, Device::Gamepad(0), list);
    EXPECT_EQ(list, (Ids{7, ID::LEFT_STICK_DIGITAL_UP})) << "the caller's list is appended to";
    EXPECT_EQ(controls.getInputsFor(Control::UP, Device::Keys()), (Ids{VxKey::J, VxKey::UP}));
}

TEST_F(GamepadBindingsTest, CopyFromSharesInputsOfTheChosenDevice) {
    Controls source("a", KeyboardScheme::Solo());
    source.addDefaultGamepad(0);

    Controls keysOnly("b");
    keysOnly.addDefaultGamepad(3);
    keysOnly.copyFrom(source, Device::Keys());
    EXPECT_EQ(keysOnly.keyboardScheme, KeyboardScheme::Solo());
    // Copied keys are added behind what the set already had, so the A of pad 3 comes first.
    EXPECT_EQ(ids(*keysOnly._accept), (Ids{ID::A, VxKey::Z, VxKey::SPACE, VxKey::ENTER}));
    EXPECT_EQ(keysOnly.gamepadsAdded, Ids{3});
    EXPECT_EQ(keysOnly._accept->inputs[1], source._accept->inputs[0]);  // the same object

    // The set already carries another scheme's label, so taking over Solo keys leaves it with a
    // mixture, labelled Custom.
    Controls labelled("c", KeyboardScheme::Duo(true));
    labelled.copyFrom(source, Device::Keys());
    EXPECT_EQ(labelled.keyboardScheme, KeyboardScheme::Custom());

    Controls everything("d");
    everything.addDefaultGamepad(0);
    source.copyTo(everything);
    EXPECT_EQ(everything.gamepadsAdded, Ids{0});
    // The set's own A stays beside the four inputs copied from source, 1 + 4 = 5, while pad 0 is
    // still listed once.
    EXPECT_EQ(everything._accept->inputs.size(), 5u);
    Controls onePad("e");
    onePad.copyFrom(source, Device::Gamepad(0));
    onePad.copyFrom(source, Device::Gamepad(0));
    // Copying one pad twice lists its id twice, yet the action holds that pad's A once.
    EXPECT_EQ(onePad.gamepadsAdded, (Ids{0, 0}));
    EXPECT_EQ(ids(*onePad._accept), Ids{ID::A});

    // A removal in one set reaches the other at its next evaluation.
    source.removeKeyboard();
    frame();
    // The result is not needed. Reading the control makes the action evaluate its list and drop
    // the shared keys that source removed, which leaves the A of pad 3.
    keysOnly.get_ACCEPT();
    EXPECT_EQ(ids(*keysOnly._accept), Ids{ID::A});
}

TEST_F(GamepadBindingsTest, DialogueNames) {
    Controls controls("p", KeyboardScheme::Solo());
    EXPECT_EQ(Controls::getDialogueName(*controls._accept), "[Z]");
    EXPECT_EQ(controls.getDialogueNameFromToken("back"), Controls::getDialogueName(*controls._back));
    EXPECT_EQ(controls.getDialogueNameFromToken("Accept"), "[Z]");
    controls.addDefaultGamepad(0);
    // Setting the same scheme again takes the keys out and adds them behind the pad's button. A is
    // then the first input, and the name changes from [Z] to (A).
    controls.setKeyboardScheme(KeyboardScheme::Solo());
    EXPECT_EQ(controls.getDialogueNameFromToken("ACCEPT"), "(A)");

    Controls odd("q");
    // A code without a key name still gives a text, not an error.
    odd._cheat->addKey(9999, vx::VxInputState::JUST_PRESSED);
    EXPECT_EQ(Controls::getDialogueName(*odd._cheat), "[null]");
    odd._reset->addMouse(-1, vx::VxInputState::JUST_PRESSED);
    try {
        Controls::getDialogueName(*odd._reset);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "unhandled device: MOUSE");
    }
}
