/*
 * Checks that digital action inputs answer their triggers correctly for keys, mouse buttons, the
 * wheel and a caller's own input object. The usual path is to send an event, run a frame so that
 * the device state advances, and then ask the actions. Most tests watch one source with several
 * triggers at once and compare the whole list of answers, which shows the wrong yeses as well as
 * the missing ones. Devices keep their state between frames, so the steps inside a test depend on
 * their order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ActionFixture.h"
#include "engine/core/VxInput.h"
#include "engine/core/VxInputState.h"
#include "engine/core/VxKey.h"
#include "engine/input/actions/VxAction.h"
#include "engine/input/actions/VxActionInputDigitals.h"
#include "engine/input/mouse/VxMouseButton.h"

using namespace vx;
using S = VxInputState;

namespace {

// The order here fixes the order of the answer lists and the rows of the match table. The last
// value, 5, is no input state and must get a no everywhere.
constexpr int32_t kTriggers[] = {S::JUST_RELEASED, S::RELEASED, S::PRESSED, S::JUST_PRESSED, 5};

// Whether each trigger of kTriggers answers yes.
using Answers = std::vector<bool>;

// Holds the watched actions between watch(), which replaces them, and answers(), which asks them.
// One action per trigger keeps the answers apart, as a single action with several inputs could not
// tell which of them matched.
class DigitalInputTest : public vxtest::ActionFixture {
protected:
    // One action per trigger over inputs made by `make`; the answers of one frame.
    template <class Make>
    void watch(Make make) {
        actions.clear();
        for (int32_t trigger : kTriggers) {
            auto action = std::make_shared<VxActionDigital>("watch");
            action->add(make(trigger));
            actions.push_back(action);
        }
    }
    Answers answers() {
        Answers out;
        // Asks each action in turn without stopping at a yes, so the list has one entry per
        // trigger, in their order.
        for (auto& action : actions) out.push_back(action->check());
        return out;
    }
    std::vector<std::shared_ptr<VxActionDigital>> actions;
};

}  // namespace

// The match is wider than equality: RELEASED also accepts JUST_RELEASED, and PRESSED also accepts
// JUST_PRESSED. The two JUST triggers accept only their own state.
TEST(TriggerMatch, TableOfTriggerAgainstSourceState) {
    const int32_t states[] = {S::JUST_RELEASED, S::RELEASED, S::PRESSED, S::JUST_PRESSED};
    // Rows: triggers of kTriggers; columns: states.
    const bool expected[5][4] = {
        {true, false, false, false},   // JUST_RELEASED
        {true, true, false, false},    // RELEASED
        {false, false, true, true},    // PRESSED
        {false, false, false, true},   // JUST_PRESSED
        {false, false, false, false},  // any other trigger
    };
    for (int t = 0; t < 5; ++t)
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ(VxActionInput::compareState(kTriggers[t], states[s]), expected[t][s])
                << "trigger " << kTriggers[t] << " state " << states[s];
}

// Columns of every answer list: JUST_RELEASED, RELEASED, PRESSED, JUST_PRESSED, other.
TEST_F(DigitalInputTest, KeyboardFollowsTheKeyManagerFrameByFrame) {
    watch([](int32_t t) { return std::make_shared<VxActionInputDigitalKeyboard>(VxKey::J, t); });
    frame();
    EXPECT_EQ(answers(), (Answers{false, true, false, false, false}));
    key(VxKey::J, true);
    frame();
    EXPECT_EQ(answers(), (Answers{false, false, true, true, false}));
    frame();
    EXPECT_EQ(answers(), (Answers{false, false, true, false, false}));
    key(VxKey::J, false);
    frame();
    // In the frame of the release both JUST_RELEASED and RELEASED say yes; one frame later only
    // RELEASED does.
    EXPECT_EQ(answers(), (Answers{true, true, false, false, false}));
    frame();
    EXPECT_EQ(answers(), (Answers{false, true, false, false, false}));
}

TEST_F(DigitalInputTest, KeyboardAnyAndNoneAndUnknownKeys) {
    auto any = std::make_shared<VxActionDigital>("any");
    any->addKey(VxKey::ANY, S::PRESSED);
    auto none = std::make_shared<VxActionDigital>("none");
    // NONE counts as pressed while no key is down, so it says the opposite of ANY in both halves
    // of this test.
    none->addKey(VxKey::NONE, S::PRESSED);
    auto unknown = std::make_shared<VxActionDigital>("unknown");
    // An unknown key code gets a no even for RELEASED, so it is not treated as a key that is up.
    unknown->addKey(12345, S::RELEASED);
    frame();
    EXPECT_FALSE(any->check());
    EXPECT_TRUE(none->check());
    EXPECT_FALSE(unknown->check());
    key(VxKey::Q, true);
    frame();
    EXPECT_TRUE(any->check());
    EXPECT_FALSE(none->check());
}

// A press in a frame in which the action is not asked is not seen later: the key state
// belongs to the key manager.
TEST_F(DigitalInputTest, KeyboardJustPressedIsSeenOnlyInItsFrame) {
    auto action = std::make_shared<VxActionDigital>("a");
    action->addKey(VxKey::A, S::JUST_PRESSED);
    key(VxKey::A, true);
    frame();
    // This second frame turns the press into a plain PRESSED before the action asks for the first
    // time.
    frame();
    EXPECT_FALSE(action->check());
}

TEST_F(DigitalInputTest, MouseButtonsByIdAndOtherIdsNever) {
    watch([](int32_t t) { return std::make_shared<VxActionInputDigitalMouse>(VxMouseButton::MIDDLE, t); });
    auto odd = std::make_shared<VxActionDigital>("odd");
    // As with unknown keys, button id 5 answers no even to RELEASED.
    odd->addMouse(5, S::RELEASED);
    stage->sendMouseButton(platform::MouseButton::MIDDLE, true, 10, 10);
    frame();
    EXPECT_EQ(answers(), (Answers{false, false, true, true, false}));
    EXPECT_FALSE(odd->check());
    stage->sendMouseButton(platform::MouseButton::MIDDLE, false, 10, 10);
    frame();
    EXPECT_EQ(answers(), (Answers{true, true, false, false, false}));
}

TEST_F(DigitalInputTest, WheelPressesItsDirectionUntilAFrameWithoutMovement) {
    auto up = std::make_shared<VxActionDigital>("up");
    up->addMouseWheel(true, S::JUST_PRESSED);
    auto down = std::make_shared<VxActionDigital>("down");
    down->addMouseWheel(false, S::PRESSED);
    // After 3, the 2 keeps the wheel direction pressed, so JUST_PRESSED says no. The 0 releases
    // it, which lets the following 1 count as a new press, and -4 presses the other direction.
    struct Row {
        int32_t delta;
        bool up, down;
    } rows[] = {{3, true, false}, {2, false, false}, {0, false, false}, {1, true, false}, {-4, false, true}};
    for (auto& r : rows) {
        // A row of 0 sends no event at all, which makes a frame without wheel movement.
        if (r.delta != 0) stage->sendMouseWheel(r.delta);
        frame();
        EXPECT_EQ(up->check(), r.up) << "delta " << r.delta;
        EXPECT_EQ(down->check(), r.down) << "delta " << r.delta;
    }
}

TEST_F(DigitalInputTest, GenericInputReadsTheObjectsGetters) {
    auto button = std::make_shared<VxInput>(7);
    watch([&](int32_t t) { return std::make_shared<VxActionInputDigitalIVxInput>(button, t); });
    frame();
    EXPECT_EQ(answers(), (Answers{false, true, false, false, false}));
    button->press();
    frame();
    EXPECT_EQ(answers(), (Answers{false, false, true, true, false}));
    // The test ages the button itself; after these updates it counts as held and JUST_PRESSED no
    // longer matches.
    button->update();
    button->update();
    frame();
    EXPECT_EQ(answers(), (Answers{false, false, true, false, false}));
    button->release();
    frame();
    EXPECT_EQ(answers(), (Answers{true, true, false, false, false}));

    // Destroyed, it drops the object and answers no when asked directly.
    auto input = std::make_shared<VxActionInputDigitalIVxInput>(button, S::RELEASED);
    input->destroy();
    VxActionDigital owner;
    // The button is still in a state that RELEASED would match, so the no comes from the destroyed
    // input and not from the button.
    EXPECT_FALSE(input->check(owner));
    EXPECT_EQ(input->input, nullptr);
}
