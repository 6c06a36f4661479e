/*
 * Drives the state machine of a single input by hand and checks its state after each press,
 * release and update. No engine or fixture is involved, so an update here stands for one input
 * step. The tests also set the state directly, to cover values that the normal transitions never
 * produce.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/VxInput.h"

using vx::VxInput;
using S = vx::VxInputState;

namespace {

// One character per action: p press, r release, u update. Returns `current` after each.
std::vector<int> run(VxInput& input, const std::string& actions) {
    std::vector<int> states;
    for (char a : actions) {
        if (a == 'p') input.press();
        if (a == 'r') input.release();
        if (a == 'u') input.update();
        // One state is stored per action, so the result is as long as the action string and a case
        // must list a state for each character.
        states.push_back(input.current);
    }
    return states;
}

struct TimingCase {
    const char* name;
    std::string actions;
    std::vector<int> states;
};

}  // namespace

TEST(VxInputTest, TransitionsOverSteps) {
    // In "puu" the press sets JUST_PRESSED, the first update keeps it so that one full step can
    // see it, and the second turns it into PRESSED. In "ppu" the second press already moves the
    // input to PRESSED before any update, so the just-pressed step is lost; a caller fed by
    // auto-repeat has to guard against that.
    const TimingCase cases[] = {
        {"press seen one step", "puu", {S::JUST_PRESSED, S::JUST_PRESSED, S::PRESSED}},
        {"release seen one step",
         "puurruu",
         {S::JUST_PRESSED, S::JUST_PRESSED, S::PRESSED, S::JUST_RELEASED, S::RELEASED, S::RELEASED, S::RELEASED}},
        {"down and up between steps", "pruu", {S::JUST_PRESSED, S::JUST_RELEASED, S::JUST_RELEASED, S::RELEASED}},
        {"up and down again while held",
         "puuprpu",
         {S::JUST_PRESSED, S::JUST_PRESSED, S::PRESSED, S::PRESSED, S::JUST_RELEASED, S::JUST_PRESSED,
          S::JUST_PRESSED}},
        {"auto-repeat before the first step", "ppu", {S::JUST_PRESSED, S::PRESSED, S::PRESSED}},
        {"second up on just released",
         "puurr",
         {S::JUST_PRESSED, S::JUST_PRESSED, S::PRESSED, S::JUST_RELEASED, S::RELEASED}},
        {"release while released", "r", {S::RELEASED}},
    };
    for (const auto& c : cases) {
        // A fresh input per case keeps the state of one sequence out of the next.
        VxInput input(65);
        EXPECT_EQ(run(input, c.actions), c.states) << c.name;
    }
}

TEST(VxInputTest, StateTestsAndHasState) {
    struct Row {
        int current;
        bool justReleased, released, pressed, justPressed;
    };
    // The just states count as their plain state too, but not the other way round: JUST_PRESSED is
    // also pressed, while PRESSED is not just pressed. The value 5 is no known state and must fail
    // every test.
    const Row rows[] = {
        {S::JUST_RELEASED, true, true, false, false},
        {S::RELEASED, false, true, false, false},
        {S::PRESSED, false, false, true, false},
        {S::JUST_PRESSED, false, false, true, true},
        {5, false, false, false, false},
    };
    for (const auto& r : rows) {
        VxInput input(1);
        input.current = r.current;
        EXPECT_EQ(input.get_justReleased(), r.justReleased) << r.current;
        EXPECT_EQ(input.get_released(), r.released) << r.current;
        EXPECT_EQ(input.get_pressed(), r.pressed) << r.current;
        EXPECT_EQ(input.get_justPressed(), r.justPressed) << r.current;
        EXPECT_EQ(input.hasState(S::RELEASED), r.released) << r.current;
        EXPECT_EQ(input.hasState(S::JUST_RELEASED), r.justReleased) << r.current;
        EXPECT_EQ(input.hasState(S::PRESSED), r.pressed) << r.current;
        EXPECT_EQ(input.hasState(S::JUST_PRESSED), r.justPressed) << r.current;
        EXPECT_FALSE(input.hasState(7));
    }
    VxInput odd(1);
    odd.current = 5;
    // A press from an unknown state acts like a press from released.
    odd.press();
    EXPECT_EQ(odd.current, S::JUST_PRESSED);
}

TEST(VxInputTest, ResetFromAnyStateStaysReleased) {
    for (int state : {S::JUST_RELEASED, S::RELEASED, S::PRESSED, S::JUST_PRESSED, 9}) {
        VxInput input(1);
        // Both fields are forced, because reset has to clear the remembered state as well as the
        // current one; the update that follows must find nothing left to advance.
        input.current = input.last = state;
        input.reset();
        input.update();
        EXPECT_EQ(input.current, S::RELEASED);
        EXPECT_EQ(input.last, S::RELEASED);
    }
}
