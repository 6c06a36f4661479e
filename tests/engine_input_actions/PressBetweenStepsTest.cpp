// Presses and releases that arrive between two steps, for every kind of input and for the
// actions built on them: a press is never lost, and the last state is always reached.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "ActionFixture.h"
#include "engine/core/VxInputState.h"
#include "engine/core/VxKey.h"
#include "engine/gamepad/VxGamepadInputID.h"
#include "engine/input/actions/VxAction.h"
#include "engine/input/mouse/VxMouseButton.h"
#include "platform/display/InputEvents.h"

using namespace vx;
using namespace vxtest;
using S = VxInputState;
using ID = VxGamepadInputID;

namespace {

// The state a reader sees, from its four questions.
int seen(const std::function<bool(int32_t)>& ask) {
    if (ask(S::JUST_PRESSED)) return S::JUST_PRESSED;
    if (ask(S::JUST_RELEASED)) return S::JUST_RELEASED;
    if (ask(S::PRESSED)) return S::PRESSED;
    return ask(S::RELEASED) ? S::RELEASED : 5;
}

// One input as the test drives and reads it.
struct Kind {
    std::string name;
    std::function<void(bool down)> send;
    std::function<int()> state;
};

// Events between two steps: 'd' down, 'u' up; each string is followed by one step.
struct Case {
    const char* name;
    std::vector<std::string> events;
    std::vector<int> states;  // after each step
};

const int JP = S::JUST_PRESSED, P = S::PRESSED, JR = S::JUST_RELEASED, R = S::RELEASED;

const Case kCases[] = {
    {"tap", {"du", "", ""}, {JP, JR, R}},
    {"two taps", {"dudu", "", ""}, {JP, JR, R}},
    {"tap then down again", {"dud", ""}, {JP, P}},
    {"tap, then a press before its release is seen", {"du", "d", ""}, {JP, JP, P}},
    {"tap in two steps running", {"du", "du", "", ""}, {JP, JP, JR, R}},
    {"held, up and down again", {"d", "", "ud", ""}, {JP, P, JP, P}},
    {"held, up, down and up", {"d", "", "udu", "", ""}, {JP, P, JP, JR, R}},
    {"press and release in steps of their own", {"d", "u", ""}, {JP, JR, R}},
    {"a second down before the first step", {"dd", ""}, {JP, P}},
    {"release with nothing pressed", {"u", ""}, {R, R}},
};

// One case of kCases on one kind, each on an engine of its own.
class PressBetweenStepsTest : public ActionFixture, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    std::vector<Kind> kinds() {
        auto pad = connectPad();
        std::vector<Kind> all;
        auto raw = [](auto input) { return [input] { return seen([&](int32_t s) { return input()->hasState(s); }); }; };
        all.push_back(
            {"key", [this](bool down) { key(VxKey::A, down); }, raw([] { return VxG::keys->getKey(VxKey::A); })});
        all.push_back({"mouse button",
                       [this](bool down) { stage->sendMouseButton(platform::MouseButton::LEFT, down, 10, 10); },
                       raw([] { return VxG::mouse->_leftButton; })});
        all.push_back({"touch",
                       [this](bool down) {
                           stage->sendTouch(down ? platform::TouchEvent::TOUCH_BEGIN : platform::TouchEvent::TOUCH_END,
                                            4, 10, 10, false);
                       },
                       [] {
                           auto touch = VxG::touches->getByID(4);
                           return touch ? seen([&](int32_t s) { return touch->input->hasState(s); }) : R;
                       }});
        all.push_back({"gamepad button", [pad](bool down) { setControl(pad, xpad::A, down ? 1 : 0); },
                       [pad] { return seen([&](int32_t s) { return pad->checkStatus(ID::A, s); }); }});
        all.push_back(
            {"gamepad stick direction", [pad](bool down) { setControl(pad, xpad::LEFT_X, down ? -1 : 0); },
             [pad] { return seen([&](int32_t s) { return pad->checkStatus(ID::LEFT_STICK_DIGITAL_LEFT, s); }); }});
        all.push_back(actionKind("key action", all[0], [](VxActionDigital& a, int32_t t) { a.addKey(VxKey::A, t); }));
        all.push_back(actionKind("mouse action", all[1],
                                 [](VxActionDigital& a, int32_t t) { a.addMouse(VxMouseButton::LEFT, t); }));
        all.push_back(
            actionKind("gamepad action", all[3], [](VxActionDigital& a, int32_t t) { a.addGamepad(ID::A, t); }));
        return all;
    }

    // An action per trigger over the input that `source` drives.
    Kind actionKind(const std::string& name, const Kind& source,
                    const std::function<void(VxActionDigital&, int32_t)>& bind) {
        auto actions = std::make_shared<std::map<int32_t, std::shared_ptr<VxActionDigital>>>();
        for (int32_t trigger : {S::JUST_PRESSED, S::JUST_RELEASED, S::PRESSED, S::RELEASED}) {
            auto action = std::make_shared<VxActionDigital>(name);
            bind(*action, trigger);
            (*actions)[trigger] = action;
        }
        // Every action evaluates in every step, as a gamepad action samples its pad only then.
        return {name, source.send, [actions] {
                    std::map<int32_t, bool> answers;
                    for (auto& [trigger, action] : *actions) answers[trigger] = action->check();
                    return seen([&](int32_t s) { return answers.at(s); });
                }};
    }
};

}  // namespace

constexpr int kKindCount = 8;

TEST_P(PressBetweenStepsTest, KeepsEachPressAndTheLastState) {
    const Case& c = kCases[std::get<0>(GetParam())];
    const auto all = kinds();
    ASSERT_EQ(all.size(), static_cast<std::size_t>(kKindCount));
    const Kind& kind = all[static_cast<std::size_t>(std::get<1>(GetParam()))];
    std::vector<int> states;
    for (const std::string& events : c.events) {
        for (char e : events) kind.send(e == 'd');
        frame();
        states.push_back(kind.state());
    }
    EXPECT_EQ(states, c.states) << kind.name << ": " << c.name;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, PressBetweenStepsTest,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kCases))),
                                            ::testing::Range(0, kKindCount)));
