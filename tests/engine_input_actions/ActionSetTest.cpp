/*
 * Tests one action set on its own, without a manager: which actions it accepts, when it destroys
 * them, when it evaluates them, and how it is written to and built from JSON. A set keeps digital
 * and analog actions in separate lists and passes updates and Steam controller changes on to them.
 * The sets here are not in VxG::inputs, so frame() starts a new frame but does not update them,
 * and the tests call update() or check() themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ActionFixture.h"
#include "engine/core/Trace.h"
#include "engine/core/VxInputState.h"
#include "engine/core/VxKey.h"
#include "engine/input/actions/VxActionInputSteam.h"
#include "engine/input/actions/VxActionSet.h"
#include "engine/input/actions/VxSteamController.h"
#include "platform/runtime/Json.h"

using namespace vx;
using S = VxInputState;

namespace {

class ActionSetTest : public vxtest::ActionFixture {
protected:
    void SetUp() override {
        ActionFixture::SetUp();
        // Trace lines go into a list instead of the usual output, so that a test can count them
        // and search their text.
        traceFunction() = [this](const std::string& line, const vx::TracePosition&) { traces.push_back(line); };
    }
    std::vector<std::string> traces;
};

}  // namespace

TEST_F(ActionSetTest, AddRemoveAndOwnership) {
    VxActionSet set("menu");
    auto accept = std::make_shared<VxActionDigital>("accept");
    auto move = std::make_shared<VxActionAnalog>("move");
    // Tagged DIGITAL but not a VxActionDigital: add() has to go by the object's class and not by
    // its tag.
    auto bare = std::make_shared<VxAction>(VxInputType::DIGITAL, "bare");
    EXPECT_TRUE(set.add(accept));
    EXPECT_FALSE(set.add(accept));
    EXPECT_TRUE(set.add(move));
    EXPECT_FALSE(set.add(bare));  // neither kind of action: nothing null enters a list
    EXPECT_FALSE(set.add(nullptr));
    EXPECT_EQ(set.digitalActions.size(), 1u);
    EXPECT_EQ(set.analogActions.size(), 1u);

    accept->addKey(VxKey::Z, S::PRESSED);
    EXPECT_FALSE(VxActionSet("other").remove(accept));
    EXPECT_FALSE(accept->inputs.empty());
    // false takes the action out without destroying it, so its key input survives and it can be
    // added again.
    EXPECT_TRUE(set.remove(accept, false));
    EXPECT_FALSE(accept->inputs.empty());
    set.add(accept);
    EXPECT_TRUE(set.remove(accept));
    EXPECT_TRUE(accept->inputs.empty());  // destroyed
}

TEST_F(ActionSetTest, UpdateEvaluatesOnlyWhileActive) {
    int calls = 0;
    VxActionSet set("s");
    auto action = std::make_shared<VxActionDigital>("a", [&](VxActionDigital&) { ++calls; });
    action->addKey(VxKey::ANY, S::RELEASED);
    set.add(action);
    set.active = false;
    // An action evaluates its inputs only in a new frame; before the first one it would just
    // return its stored answer.
    frame();
    set.update();
    EXPECT_EQ(calls, 0);
    set.active = true;
    set.update();
    set.update();
    EXPECT_EQ(calls, 2);  // one evaluation, the callback on each yes
}

TEST_F(ActionSetTest, DestroyedSetRefusesOperationsWithOneTrace) {
    VxActionSet set("gone");
    auto action = std::make_shared<VxActionDigital>("a");
    action->addKey(VxKey::A, S::PRESSED);
    set.add(action);
    set.destroy();
    set.destroy();
    EXPECT_TRUE(action->inputs.empty());
    EXPECT_TRUE(set.digitalActions.empty());
    // The four calls on the destroyed set are refused or ignored, and together they leave a single
    // trace line.
    EXPECT_FALSE(set.add(std::make_shared<VxActionDigital>("b")));
    EXPECT_FALSE(set.remove(action));
    set.update();
    set.attachSteamController(4);
    EXPECT_TRUE(set.digitalActions.empty());
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_NE(traces[0].find("destroyed set"), std::string::npos);
}

TEST(ActionSetJson, ExportWritesActionObjectsInOrder) {
    VxActionSet set("menu");
    set.add(std::make_shared<VxActionDigital>("accept"));
    // This form writes whole action objects, digital before analog, with -1 for an unset Steam
    // handle and 0 for the digital type. It differs from the plain names that the import test
    // feeds to fromJson.
    EXPECT_EQ(set.toJson(),
              "{\n\t\"name\": \"menu\",\n\t\"digitalActions\": [\n\t\t{\n\t\t\t\"steamHandle\": -1,\n\t\t\t\"name\": "
              "\"accept\",\n\t\t\t\"type\": 0\n\t\t}\n\t],\n\t\"analogActions\": [],\n\t\"active\": true\n}");
}

TEST(ActionSetJson, ImportBuildsActionsWithoutInputs) {
    int digitalCalls = 0;
    // Elements that are not strings still make actions: 3 becomes the name "3" and null an empty
    // name, so four elements give four actions.
    auto data = platform::parseJson(R"({"name": "pad", "digitalActions": ["up", "down", 3, null], "other": 1})");
    auto set = VxActionSet::fromJson(data, [&](VxActionDigital&) { ++digitalCalls; });
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->name, "pad");
    ASSERT_EQ(set->digitalActions.size(), 4u);
    EXPECT_EQ(set->digitalActions[0]->name, "up");
    EXPECT_EQ(set->digitalActions[1]->name, "down");
    EXPECT_EQ(set->digitalActions[2]->name, "3");
    EXPECT_EQ(set->digitalActions[3]->name, "");
    EXPECT_TRUE(set->digitalActions[0]->inputs.empty());
    EXPECT_TRUE(set->digitalActions[0]->callback);
    EXPECT_TRUE(set->analogActions.empty());

    // A missing name refuses the whole set with null, whereas an action list that is not an array
    // is read as empty.
    EXPECT_EQ(VxActionSet::fromJson(platform::parseJson(R"({"digitalActions": ["up"]})")), nullptr);
    EXPECT_EQ(VxActionSet::fromJson(platform::Dynamic()), nullptr);
    auto odd = VxActionSet::fromJson(platform::parseJson(R"({"name": "x", "analogActions": "move"})"));
    ASSERT_NE(odd, nullptr);
    EXPECT_TRUE(odd->analogActions.empty());
}

// No Steam service: its inputs never press, its queries answer nothing.
TEST_F(ActionSetTest, SteamControllerLayerAnswersNothing) {
    VxActionSet set("steam");
    auto fire = std::make_shared<VxActionDigital>("fire");
    fire->steamHandle = 5;
    auto plain = std::make_shared<VxActionDigital>("plain");
    auto aim = std::make_shared<VxActionAnalog>("aim");
    aim->steamHandle = 6;
    set.add(fire);
    set.add(plain);
    set.add(aim);
    set.attachSteamController(2);
    // The repeated call finds the controller already attached and adds nothing. Only fire and aim
    // have a Steam handle, so plain, left at -1, gets no input.
    set.attachSteamController(2);
    ASSERT_EQ(fire->inputs.size(), 1u);
    EXPECT_TRUE(plain->inputs.empty());
    ASSERT_EQ(aim->inputs.size(), 1u);
    auto steamInput = fire->inputs[0];
    EXPECT_EQ(steamInput->device, VxInputDevice::STEAM_CONTROLLER);
    EXPECT_EQ(steamInput->deviceID, 2);
    EXPECT_EQ(steamInput->trigger, S::JUST_PRESSED);

    frame();
    EXPECT_FALSE(fire->check());
    EXPECT_FALSE(aim->check());
    EXPECT_DOUBLE_EQ(aim->get_x(), 0);
    auto released = std::make_shared<VxActionDigital>("released");
    released->add(std::make_shared<VxActionInputDigitalSteam>(5, S::RELEASED));
    // No data counts as not pressed, so a RELEASED trigger answers yes where a pressed one answers
    // no.
    EXPECT_TRUE(released->check());
    EXPECT_FALSE(VxActionInputDigitalSteam(5, S::PRESSED).getSteamControllerData(VxInputDeviceID::FIRST_ACTIVE));

    // false detaches the controller: the input leaves the action but is not destroyed.
    set.attachSteamController(2, false);
    EXPECT_TRUE(fire->inputs.empty());
    EXPECT_FALSE(steamInput->destroyed);

    auto handles = VxSteamController::getConnectedControllers();
    // The list held here is a copy, so adding to it does not change what the next call returns.
    handles.push_back(1);
    EXPECT_TRUE(VxSteamController::getConnectedControllers().empty());
    EXPECT_EQ(VxSteamController::getFirstActiveHandle(), -1);
    EXPECT_EQ(VxSteamController::get_MAX_CONTROLLERS(), 0);
    EXPECT_FALSE(VxSteamController::getAnalogActionData(0, 0));
}
