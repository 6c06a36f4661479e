// The cursor's bindings: multi-inputs with combos and forbiddens, stick directions, and the
// binding sets built from a code.
#include <memory>
#include <vector>

#include "engine/core/VxKey.h"
#include "engine/gamepad/VxGamepadInputID.h"
#include "engine/ui/cursor/VxMultiGamepadAnalogStick.h"
#include "engine/ui/cursor/VxMultiKey.h"
#include "tests/engine_ui_cursor/CursorSession.h"

using cursortest::CursorSession;
using vx::VxKey;
using vx::VxMultiGamepad;
using vx::VxMultiGamepadAnalogStick;
using vx::VxMultiKey;
using vx::VxUICursor;

namespace {

// One widget is enough here: start() asserts that the screen got its cursor, and these tests look
// at bindings rather than at moves.
const char* kOneButton = R"(<data><button id="a" x="10" y="10"/></data>)";

// The inputs of a binding list, in order (negative for a key with combos).
std::vector<int> inputs(const VxUICursor::Bindings& list) {
    // The sign stands for combos alone. Forbiddens don't show, so the TAB that forbids SHIFT still
    // reads as plain TAB, and an input of 0 would look the same with or without combos.
    std::vector<int> out;
    for (const auto& b : list) out.push_back(b->combos ? -b->input : b->input);
    return out;
}

// A binding list as text: "k9-16" a key without key 16, "k9+16" with it, "p13" a pad button,
// "s19X-" a stick direction.
std::string described(const VxUICursor::Bindings& list) {
    std::string out;
    for (const auto& b : list) {
        if (!out.empty()) out += " ";
        // The stick is tested first because its direction lives in sInput, not in input. Without
        // the continue it would fall through to the button branch and be written a second time as
        // "p".
        if (auto* stick = dynamic_cast<VxMultiGamepadAnalogStick*>(b.get())) {
            out += "s" + std::to_string(stick->sInput->id) + (stick->sInput->axis == vx::XY::X ? "X" : "Y") +
                   (stick->sInput->positive ? "+" : "-");
            continue;
        }
        out += (dynamic_cast<VxMultiKey*>(b.get()) ? "k" : "p") + std::to_string(b->input);
        // An absent list counts as an empty one and adds nothing. value_or returns a new vector,
        // which the range-for keeps alive for the whole loop.
        for (int code : b->combos.value_or(std::vector<int>{})) out += "+" + std::to_string(code);
        for (int code : b->forbiddens.value_or(std::vector<int>{})) out += "-" + std::to_string(code);
    }
    return out;
}

// All three bindings share the key TAB, so any difference in their answers comes from the
// modifiers alone.
TEST_F(CursorSession, CombosAndForbiddensQualifyAKey) {
    start(kOneButton);
    VxMultiKey withShift(VxKey::TAB, std::vector<int>{VxKey::SHIFT});
    VxMultiKey withoutShift(VxKey::TAB, std::nullopt, std::vector<int>{VxKey::SHIFT});
    VxMultiKey eitherModifier(VxKey::TAB, std::vector<int>{VxKey::SHIFT, VxKey::CONTROL});

    stage->sendKey(true, VxKey::TAB, 0);
    frame();
    EXPECT_FALSE(withShift.justPressed());
    EXPECT_TRUE(withoutShift.justPressed());
    // TAB has to be up for a frame before it is sent again, or the second press would not be a new
    // one.
    stage->sendKey(false, VxKey::TAB, 0);
    frame();

    // Only CONTROL is held, yet eitherModifier lists SHIFT and CONTROL: one held combo key is
    // enough, not the whole list.
    stage->sendKey(true, VxKey::CONTROL, 0);
    stage->sendKey(true, VxKey::TAB, 0);
    frame();
    EXPECT_TRUE(eitherModifier.justPressed());
    EXPECT_FALSE(withShift.justPressed());
    // CONTROL goes up a frame before TAB, so no combo key is held any more when the release of TAB
    // is asked for.
    stage->sendKey(false, VxKey::CONTROL, 0);
    frame();
    stage->sendKey(false, VxKey::TAB, 0);
    frame();
    EXPECT_TRUE(eitherModifier.justReleased()) << "combos are not asked on release";
}

TEST_F(CursorSession, EqualityIsOneSided) {
    start(kOneButton);
    // The combo 16 of few is also in more, but the 17 of more is missing from few, so the answer
    // changes with the receiver.
    VxMultiKey few(16, std::vector<int>{16}), more(16, std::vector<int>{16, 17});
    EXPECT_TRUE(few.equals(&more));
    EXPECT_FALSE(more.equals(&few));
    // The button has the same input number as the key it is compared with, which leaves the class
    // as the only thing to tell them apart.
    VxMultiGamepad button(nullptr, 16);
    EXPECT_FALSE(VxMultiKey(16).equals(&button)) << "different classes";
    EXPECT_FALSE(few.equals(nullptr));
}

TEST_F(CursorSession, CodesBuildTheirBindingLists) {
    start(kOneButton);
    cursor().setDefaultKeys(VxUICursor::KEYS_TAB | VxUICursor::KEYS_ARROWS);
    EXPECT_EQ(inputs(cursor().keysRight), (std::vector<int>{VxKey::TAB, VxKey::RIGHT}));
    // TAB serves both directions: it is negative here because going left needs a combo, while the
    // entry in keysRight has none.
    EXPECT_EQ(inputs(cursor().keysLeft), (std::vector<int>{-VxKey::TAB, VxKey::LEFT}));
    EXPECT_EQ(inputs(cursor().keysClick), (std::vector<int>{VxKey::ENTER})) << "one ENTER however many sets";

    // Every bit: the sets in their fixed order, each list in the order the set adds to it.
    cursor().setDefaultKeys(VxUICursor::KEYS_TAB | VxUICursor::KEYS_WASD | VxUICursor::KEYS_ARROWS |
                            VxUICursor::KEYS_NUMPAD | VxUICursor::GAMEPAD_DPAD | VxUICursor::GAMEPAD_LEFT_STICK |
                            VxUICursor::GAMEPAD_RIGHT_STICK | VxUICursor::GAMEPAD_SHOULDER_BUTTONS);
    // The bits are ORed together, so the order they are named in above can't matter: arrow key 39
    // comes before 68 (D) although WASD is named first, and shoulder button 5 comes before the
    // sticks although it is named last.
    EXPECT_EQ(described(cursor().keysRight), "k9-16 k39 k68 k102 p14 p5 s19X+ s20X+");
    EXPECT_EQ(described(cursor().keysLeft), "k9+16 k37 k65 k100 p13 p4 s19X- s20X-");
    // TAB and the shoulder buttons add nothing to the vertical lists. Screen y grows downwards, so
    // down is the positive side of the Y axis and up the negative one.
    EXPECT_EQ(described(cursor().keysDown), "k40 k83 k98 p12 s19Y+ s20Y+");
    EXPECT_EQ(described(cursor().keysUp), "k38 k87 k104 p11 s19Y- s20Y-");
    EXPECT_EQ(described(cursor().keysClick), "k13 p0");

    // Each call replaces the lists instead of adding to them, so a code of 0 must empty what the
    // full code has just filled.
    cursor().setDefaultKeys(0);
    for (auto* list :
         {&cursor().keysUp, &cursor().keysDown, &cursor().keysLeft, &cursor().keysRight, &cursor().keysClick})
        EXPECT_TRUE(list->empty());

    // Each of the two sets adds one binding to the left, but they share a single A for the click,
    // as the key sets share ENTER.
    cursor().setDefaultKeys(VxUICursor::GAMEPAD_DPAD | VxUICursor::GAMEPAD_LEFT_STICK);
    EXPECT_EQ(cursor().keysLeft.size(), 2u);
    EXPECT_EQ(inputs(cursor().keysClick), (std::vector<int>{vx::VxGamepadInputID::A}));
    for (const auto& binding : cursor().keysLeft) EXPECT_FALSE(binding->pressed()) << "no pad: false";
}

TEST_F(CursorSession, StickDirectionsPassTheDeadZoneStrictly) {
    start(kOneButton);
    // The pad must be connected before the bindings are made, since they are given the pointer
    // that connectPad() stores in pad.
    connectPad();
    pad->set_deadZone(0.15);
    auto right = VxMultiGamepadAnalogStick::getStickInput("left_analog_stick_x_plus");
    auto left = VxMultiGamepadAnalogStick::getStickInput("left_analog_stick_x_minus");
    ASSERT_TRUE(right && left);
    VxMultiGamepadAnalogStick toRight(pad, right), toLeft(pad, left);
    // Id 0 belongs to neither stick (they are 19 and 20 in the lists above), so this binding must
    // stay false at every value, even those that push the left stick.
    VxMultiGamepadAnalogStick notAStick(pad, vx::StickInput{0, vx::XY::X, true});
    struct Case {
        double value;
        bool right, left;
    };
    // A value equal to the dead zone is still at rest: 0.15 presses nothing, 0.16 presses right
    // only and -0.16 left only.
    for (const Case& c :
         {Case{0.15, false, false}, Case{0.16, true, false}, Case{-0.16, false, true}, Case{-0.15, false, false}}) {
        pad->device()->setControlValue(0, c.value);  // left stick x
        frame();
        EXPECT_EQ(toRight.pressed(), c.right) << c.value;
        EXPECT_EQ(toLeft.pressed(), c.left) << c.value;
        EXPECT_FALSE(notAStick.pressed());
    }
    // The lookup is case-sensitive: the same name in lower case was found above.
    EXPECT_FALSE(VxMultiGamepadAnalogStick::getStickInput("LEFT_ANALOG_STICK_X_PLUS"));
}

TEST_F(CursorSession, AStickDirectionIsJustPressedOnceAndBothDirectionsReleaseTogether) {
    start(kOneButton);
    connectPad();
    pad->set_deadZone(0.15);
    VxMultiGamepadAnalogStick toRight(pad, VxMultiGamepadAnalogStick::getStickInput("left_analog_stick_x_plus"));
    VxMultiGamepadAnalogStick toLeft(pad, VxMultiGamepadAnalogStick::getStickInput("left_analog_stick_x_minus"));
    VxMultiGamepadAnalogStick down(pad, VxMultiGamepadAnalogStick::getStickInput("left_analog_stick_y_plus"));
    struct Step {
        double x;
        bool rightJustPressed, rightPressed, leftJustPressed, released;
    };
    // The rows are successive frames of one push and depend on each other: the second 0.9 is not
    // "just pressed" only because the first came before it. Reordering them changes the expected
    // values.
    const Step steps[] = {
        {0.9, true, true, false, false},   // pushed right: just pressed that way only
        {0.9, false, true, false, false},  // held: pressed, no longer just pressed
        {0, false, false, false, true},    // back: the axis releases both directions
        {0, false, false, false, false},
    };
    for (const auto& s : steps) {
        pad->device()->setControlValue(0, s.x);  // left stick x
        frame();
        EXPECT_EQ(toRight.justPressed(), s.rightJustPressed) << s.x;
        EXPECT_EQ(toRight.pressed(), s.rightPressed) << s.x;
        EXPECT_EQ(toLeft.justPressed(), s.leftJustPressed) << s.x;
        // A release belongs to the axis, not to a direction, so toLeft reports one in the third
        // step although it was never pressed.
        EXPECT_EQ(toRight.justReleased(), s.released) << s.x;
        EXPECT_EQ(toLeft.justReleased(), s.released) << s.x;
        EXPECT_FALSE(down.justPressed() || down.justReleased()) << "the other axis";
    }
}

TEST_F(CursorSession, AnyAndNoneButtons) {
    start(kOneButton);
    connectPad();
    VxMultiGamepad any(pad, vx::VxGamepadInputID::ANY), none(pad, vx::VxGamepadInputID::NONE);
    VxMultiGamepad padless(nullptr, vx::VxGamepadInputID::A);
    // With the pad connected and idle, NONE is satisfied and ANY is not. Pressing A below swaps
    // the two answers.
    frame();
    EXPECT_FALSE(any.justPressed());
    EXPECT_TRUE(none.checkJustPressed());
    pad->device()->setControlValue(cursortest::xpad::A, 1);
    frame();
    EXPECT_TRUE(any.justPressed());
    EXPECT_FALSE(none.checkJustPressed());
    // A is held on the connected pad at this moment, but a binding without a pad has nothing to
    // read and answers false to each question.
    EXPECT_FALSE(padless.justPressed() || padless.pressed() || padless.justReleased());
    VxMultiGamepadAnalogStick toRight(pad, VxMultiGamepadAnalogStick::getStickInput("left_analog_stick_x_plus"));
    pad->device()->setControlValue(0, 0.9);  // held while the pad is unplugged
    frame();
    ASSERT_TRUE(toRight.pressed());
    // The stick is never moved back, so the false answers that follow come from the disconnection
    // and not from a release.
    padDevices->disconnect(pad->device());
    frame();
    EXPECT_FALSE(toRight.pressed());
    EXPECT_FALSE(any.pressed()) << "a disconnected pad answers false";
    EXPECT_FALSE(none.checkJustPressed()) << "to NONE too";
    EXPECT_FALSE(none.justPressed() || none.pressed() || none.justReleased());
}

TEST_F(CursorSession, AnUnpluggedGamepadIsKeptSoAnotherIsNotPickedUp) {
    start(kOneButton);
    cursor().setDefaultKeys(VxUICursor::GAMEPAD_DPAD);
    connectPad();
    // connectPad() overwrites pad, so the first one is kept here to compare with after the second
    // is connected.
    const auto first = pad;
    padTap(cursortest::xpad::A);
    ASSERT_EQ(cursor().get_gamepad(), first);
    padDevices->disconnect(first->device());
    connectPad();
    padTap(cursortest::xpad::A);
    EXPECT_EQ(cursor().get_gamepad(), first);
    EXPECT_FALSE(cursor().keysClick[0]->pressed());
    // The existing click binding must follow the cursor to the new pad, because setDefaultKeys()
    // is not called again.
    cursor().set_gamepad(pad);
    pad->device()->setControlValue(cursortest::xpad::A, 1);
    frame();
    EXPECT_TRUE(cursor().keysClick[0]->pressed()) << "until it is given another";
}

TEST_F(CursorSession, ThePreferenceChoosesTheGamepadAndTheSearchLooksOnlyAtTheCountedSlots) {
    start(kOneButton);
    connectPad();
    const auto first = pad;
    connectPad();
    const auto second = pad;
    // No frame has run since the pads were connected, so the cursor has not looked for one yet.
    ASSERT_EQ(cursor().get_gamepad(), nullptr);
    cursor().setDefaultKeys(0);
    EXPECT_EQ(cursor().get_gamepad(), first) << "a code without pad sets still looks for a pad";
    using Pref = vx::GamepadAutoConnectPreference;
    struct Case {
        Pref preference;
        bool exhaustive;
        std::shared_ptr<vx::VxGamepad> expected;
    };
    // Without the exhaustive flag only the preference counts, and an id with no pad behind it (-1
    // or 2) gives null. With the flag a preference that finds nothing falls back to the first
    // connected pad, as Never and id 2 show.
    const Case idle[] = {
        {{Pref::Never}, false, nullptr},        {{Pref::Never}, true, first},
        {{Pref::FirstActive}, false, nullptr},  // neither pad has reported any input
        {{Pref::FirstActive}, true, first},     {{Pref::LastActive}, false, second},
        {{Pref::GamepadID, 1}, false, second},  {{Pref::GamepadID, -1}, false, nullptr},
        {{Pref::GamepadID, 2}, false, nullptr}, {{Pref::GamepadID, 2}, true, first},
    };
    for (const Case& c : idle) {
        cursor().gamepadAutoConnect = c.preference;
        EXPECT_EQ(cursor().getGamepad(c.exhaustive), c.expected) << c.preference.kind << " " << c.preference.id;
    }
    second->device()->setControlValue(cursortest::xpad::A, 1);
    // Updating the manager alone lets the pad report its input without running a frame of the
    // game.
    vx::VxG::gamepads->update();
    cursor().gamepadAutoConnect = {Pref::FirstActive};
    EXPECT_EQ(cursor().getGamepad(false), second) << "the first pad with input";

    // Never finds nothing in a plain search, so the pad that turns up after set_gamepad(nullptr)
    // must come from the exhaustive one. It is first, even though only second has input.
    cursor().gamepadAutoConnect = {Pref::Never};
    cursor().setDefaultKeys(VxUICursor::GAMEPAD_DPAD);
    EXPECT_EQ(cursor().set_gamepad(nullptr), nullptr) << "answers what it was given";
    EXPECT_EQ(cursor().get_gamepad(), first) << "but the search found one";
    ASSERT_EQ(cursor().keysClick.size(), 1u);
    // The binding holds a pad of its own, so it must be checked apart from the cursor's. The cast
    // to a reference throws if the binding is of another class.
    EXPECT_EQ(dynamic_cast<VxMultiGamepad&>(*cursor().keysClick[0]).gamepad, first);

    // One pad counted, held at position 1: the search stops before it.
    padDevices->disconnect(first->device());
    vx::VxG::gamepads->update();
    ASSERT_EQ(vx::VxG::gamepads->get_numActiveGamepads(), 1);
    EXPECT_EQ(cursor().getGamepad(true), nullptr);
}

}  // namespace
