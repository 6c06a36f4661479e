#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ActionFixture.h"
#include "engine/core/VxG.h"
#include "engine/core/VxInputState.h"
#include "engine/core/VxKey.h"
#include "engine/input/actions/VxAction.h"
#include "engine/input/actions/VxActionInputAnalogs.h"
#include "engine/signal/VxSignalToken.h"

using namespace vx;
using S = VxInputState;

namespace {

// An input that counts its updates and checks and answers what it is told.
class CountingInput : public VxActionInputDigital {
public:
    explicit CountingInput(bool answer = false)
        : VxActionInputDigital(VxInputDevice::OTHER, 0, S::PRESSED), answer(answer) {}
    void update() override { ++updates; }
    bool check(VxAction&) override {
        ++checks;
        return answer;
    }
    bool answer;
    int updates = 0;
    int checks = 0;
};

// An analog input with fixed values that answers yes.
class FixedAnalog : public VxActionInputAnalog {
public:
    FixedAnalog(double x, double y) : VxActionInputAnalog(VxInputDevice::OTHER, 0, S::PRESSED), fx(x), fy(y) {}
    void update() override { updateValues(fx, fy); }
    double fx, fy;
};

using ActionTest = vxtest::ActionFixture;

}  // namespace

TEST_F(ActionTest, OneEvaluationPerFrameAndEveryLiveInputAsked) {
    int calls = 0;
    VxActionDigital action("a", [&](VxActionDigital&) { ++calls; });
    auto first = std::make_shared<CountingInput>(false);
    auto last = std::make_shared<CountingInput>(true);
    action.add(first).add(last);

    // Before the first frame the stored answer stands and no input is asked.
    EXPECT_FALSE(action.check());
    EXPECT_EQ(last->checks, 0);

    frame();
    EXPECT_TRUE(action.check());
    EXPECT_TRUE(action.check());
    EXPECT_TRUE(action.triggered);
    EXPECT_EQ(first->updates, 1);
    EXPECT_EQ(first->checks, 1);
    EXPECT_EQ(last->checks, 1);
    EXPECT_EQ(calls, 2);  // the callback runs on every check that answers yes

    last->answer = false;
    frame();
    EXPECT_FALSE(action.check());
    EXPECT_EQ(calls, 2);
}

TEST_F(ActionTest, DestroyedInputsAreDroppedAtTheNextEvaluation) {
    VxActionDigital one("one");
    VxActionDigital two("two");
    auto shared = std::make_shared<CountingInput>(true);
    one.add(shared);
    two.add(shared);
    frame();
    EXPECT_TRUE(one.check());
    one.remove(shared, true);
    frame();
    EXPECT_FALSE(two.check());
    EXPECT_TRUE(two.inputs.empty());
}

TEST_F(ActionTest, AddRemoveAndRemoveAll) {
    VxActionDigital action("a");
    auto input = std::make_shared<CountingInput>();
    action.add(input).add(input).add(nullptr);
    action.addKey(VxKey::A, S::PRESSED).addKey(VxKey::A, S::PRESSED);
    EXPECT_EQ(action.inputs.size(), 3u);
    EXPECT_TRUE(action.checkExists(input));

    action.remove(input);
    EXPECT_FALSE(action.checkExists(input));
    EXPECT_FALSE(input->destroyed);
    action.remove(input, true);  // destroyed although not listed
    EXPECT_TRUE(input->destroyed);

    auto kept = action.inputs;
    action.removeAll(false);
    EXPECT_TRUE(action.inputs.empty());
    for (auto& i : kept) EXPECT_FALSE(i->destroyed);
    for (auto& i : kept) action.addGenericInput(i);
    action.removeAll();
    for (auto& i : kept) EXPECT_TRUE(i->destroyed);

    // After destroy the action is harmless and answers no.
    action.addKey(VxKey::B, S::RELEASED);
    action.destroy();
    action.destroy();
    action.remove(input, true);
    action.removeAll();
    frame();
    EXPECT_FALSE(action.check());
    EXPECT_FALSE(action.checkExists(input));
}

TEST(ActionText, MatchAndTextForms) {
    VxActionDigital up("up");
    VxActionDigital other("up");
    EXPECT_TRUE(up.match(other));
    other.steamHandle = 3;
    EXPECT_FALSE(up.match(other));
    EXPECT_EQ(up.toString(), "VxAction(DIGITAL) name:up");
    VxActionAnalog move("move");
    EXPECT_EQ(move.toString(), "VxAction(ANALOG) name:move x/y:null,null");
    move._x = 0.5;
    move._y = -2;
    EXPECT_EQ(move.toString(), "VxAction(ANALOG) name:move x/y:0.5,-2");
    EXPECT_EQ(VxActionDigital().name, "");
}

// The newest triggered input supplies the values; a second check in the same frame
// gives the same values back.
TEST_F(ActionTest, AnalogValuesComeFromTheNewestInputAndSurviveARecheck) {
    VxActionAnalog action("move");
    action.add(std::make_shared<FixedAnalog>(1, 2)).add(std::make_shared<FixedAnalog>(3, 4));
    frame();
    action.update();
    EXPECT_DOUBLE_EQ(action.get_x(), 3);
    EXPECT_DOUBLE_EQ(action.get_y(), 4);
    EXPECT_TRUE(action.check());
    EXPECT_DOUBLE_EQ(action.get_x(), 3);
    EXPECT_DOUBLE_EQ(action.get_y(), 4);

    VxActionAnalog idle("idle");
    idle.add(std::make_shared<FixedAnalog>(0, 0));
    frame();
    EXPECT_FALSE(idle.check());
    EXPECT_DOUBLE_EQ(idle.get_x(), 0);
    EXPECT_DOUBLE_EQ(idle.get_y(), 0);
}

// Actions are stamped with the display frame, not the millisecond: frames that share a
// millisecond neither lose nor repeat a just-pressed key.
TEST_F(ActionTest, FramesWithinOneMillisecondSeeAPressExactlyOnce) {
    VxG::fixedTimestep = false;
    auto pressed = std::make_shared<VxActionDigital>("press");
    pressed->addKey(VxKey::SPACE, S::JUST_PRESSED);
    std::vector<bool> seen;
    auto token = VxG::signals->postUpdate.addScoped([&] { seen.push_back(pressed->check()); });

    clock->advance(5);
    game->onEnterFrame();
    key(VxKey::SPACE, true);
    for (int i = 0; i < 3; ++i) game->onEnterFrame();  // the clock stands still
    key(VxKey::SPACE, false);
    game->onEnterFrame();
    key(VxKey::SPACE, true);
    game->onEnterFrame();
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, false, false, true}));
}
