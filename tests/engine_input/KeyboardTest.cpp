/*
 * Sends key events through the stage and checks what the keyboard reports after each input step,
 * from native code correction to state queries, recording, playback and focus changes. An event
 * changes a key's state at once, and the following steps age it from just pressed to pressed or
 * from just released to released. Most tests call step() themselves; the screen switch test runs
 * whole engine frames instead, because the switch itself is part of what it checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputFixture.h"
#include "engine/core/VxKey.h"
#include "platform/display/InputEvents.h"

using vx::VxKey;
using S = vx::VxInputState;

namespace {

class KeyboardTest : public vxtest::InputFixture {
protected:
    void down(int32_t keyCode, int32_t charCode = 0, bool repeat = false) {
        stage->sendKey(true, keyCode, charCode, {}, repeat);
    }
    void up(int32_t keyCode, int32_t charCode = 0) { stage->sendKey(false, keyCode, charCode); }
    // Only for codes that have an input: getKey returns null for others, such as 300.
    int state(int32_t code) { return keys().getKey(code)->current; }
    // Codes of the keys that are not released.
    std::vector<int32_t> active() {
        std::vector<int32_t> codes;
        // A key that is just released still counts as active here, so a test has to step until the
        // release has settled before it can expect an empty list.
        for (auto& input : keys()._keyListArray)
            if (input->current != S::RELEASED) codes.push_back(input->ID);
        return codes;
    }
};

// The character the platform gives a printable key (US layout), 0 for the others.
int32_t ownChar(int32_t code, bool shifted) {
    // Capital letters share their value with the key code, and small ones lie 32 higher: 65 gives
    // 'A' with Shift and 97, 'a', without.
    if (code >= VxKey::A && code <= VxKey::Z) return shifted ? code : code + 32;
    if (code >= VxKey::ZERO && code <= VxKey::NINE) return code;
    // Numpad digit codes lie 48 above the digit characters.
    if (code >= VxKey::NUMPADZERO && code <= VxKey::NUMPADNINE) return code - 48;
    switch (code) {
        case VxKey::NUMPADMULTIPLY:
            return '*';
        case VxKey::NUMPADPLUS:
            return '+';
        case VxKey::NUMPADMINUS:
            return '-';
        case VxKey::NUMPADPERIOD:
            return '.';
        case VxKey::SEMICOLON:
            return ';';
        case VxKey::PLUS:
            return '=';
        case VxKey::COMMA:
            return ',';
        case VxKey::MINUS:
            return '-';
        case VxKey::PERIOD:
            return '.';
        case VxKey::SLASH:
            return '/';
        case VxKey::GRAVEACCENT:
            return '`';
        case VxKey::LBRACKET:
            return '[';
        case VxKey::BACKSLASH:
            return '\\';
        case VxKey::RBRACKET:
            return ']';
        case VxKey::QUOTE:
            return '\'';
        case VxKey::SPACE:
            return ' ';
        default:
            return 0;
    }
}

}  // namespace

TEST_F(KeyboardTest, KeyStatesOverSteps) {
    down(VxKey::A, 'a');
    step();
    EXPECT_TRUE(keys().checkStatus(VxKey::A, S::JUST_PRESSED));
    // A just pressed key passes the test for PRESSED as well.
    EXPECT_TRUE(keys().checkStatus(VxKey::A, S::PRESSED));
    EXPECT_TRUE(keys().justPressed.get_A());
    EXPECT_EQ(keys().firstJustPressed(), VxKey::A);
    step();
    EXPECT_FALSE(keys().checkStatus(VxKey::A, S::JUST_PRESSED));
    EXPECT_TRUE(keys().pressed.get_A());
    // The first-key queries answer -1 when no key is in the wanted state.
    EXPECT_EQ(keys().firstJustPressed(), -1);
    EXPECT_EQ(keys().firstPressed(), VxKey::A);
    up(VxKey::A, 'a');
    step();
    EXPECT_TRUE(keys().justReleased.get_A());
    EXPECT_TRUE(keys().released.get_A());
    EXPECT_EQ(keys().firstJustReleased(), VxKey::A);
    step();
    EXPECT_EQ(state(VxKey::A), S::RELEASED);
    EXPECT_TRUE(active().empty());
}

TEST_F(KeyboardTest, AutoRepeatReadsPressedNotJustPressed) {
    down(VxKey::LEFT);
    step();
    step();
    down(VxKey::LEFT, 0, true);
    step();
    EXPECT_TRUE(keys().pressed.get_LEFT());
    EXPECT_FALSE(keys().justPressed.get_LEFT());

    // A repeat before the first step does not hide the press.
    down(VxKey::D, 'd');
    // Two presses before an update would leave a bare VxInput in PRESSED, so the keyboard has to
    // keep the repeat from reaching it as a second press.
    down(VxKey::D, 'd', true);
    step();
    EXPECT_TRUE(keys().justPressed.get_D());
    step();
    EXPECT_TRUE(keys().pressed.get_D());
    EXPECT_FALSE(keys().justPressed.get_D());
}

TEST_F(KeyboardTest, CorrectionTable) {
    struct Row {
        int32_t charCode, keyCode, expected;
    };
    // The character and the key code are looked up together. Key code 65 becomes 35 with character
    // 0 and 97 with character 49, but stays A when it comes with 'a', so neither number is enough
    // alone.
    const Row rows[] = {
        {0, 64, 45},     {0, 65, 35},   {0, 67, 34},   {0, 73, 33},   {0, 266, 46},  {123, 222, 219}, {125, 187, 221},
        {126, 233, 192}, {0, 80, 112},  {0, 81, 113},  {0, 82, 114},  {0, 83, 115},  {0, 84, 116},    {0, 85, 117},
        {0, 86, 118},    {0, 87, 119},  {0, 88, 120},  {0, 89, 121},  {0, 90, 122},  {48, 224, 48},   {49, 38, 49},
        {50, 233, 50},   {51, 34, 51},  {52, 222, 52}, {53, 40, 53},  {54, 189, 54}, {55, 232, 55},   {56, 95, 56},
        {57, 231, 57},   {48, 64, 96},  {49, 65, 97},  {50, 66, 98},  {51, 67, 99},  {52, 68, 100},   {53, 69, 101},
        {54, 70, 102},   {55, 71, 103}, {56, 72, 104}, {57, 73, 105}, {43, 75, 107}, {45, 77, 109},   {47, 79, 191},
        {46, 78, 110},   {42, 74, 106},
    };
    // The 44 rows plus the "0_69" entry tested after the loop.
    EXPECT_EQ(keys()._nativeCorrection.size(), 45u);
    for (const auto& r : rows) {
        down(r.keyCode, r.charCode);
        // Comparing the whole list also shows that the uncorrected key code was not pressed along
        // with the corrected one.
        EXPECT_EQ(active(), std::vector<int32_t>{r.expected}) << r.charCode << "_" << r.keyCode;
        up(r.keyCode, r.charCode);
        // Down and up arrive without a step in between, so the key reads just released and needs
        // two updates to become released. Leftover state would show up in the next row's list.
        step();
        step();
        step();
        EXPECT_TRUE(active().empty()) << r.charCode << "_" << r.keyCode;
    }
    down(69, 0);  // "0_69" resolves to NONE
    EXPECT_TRUE(active().empty());
}

// Every key resolves to its own code on down and up, with or without Shift, so none sticks.
TEST_F(KeyboardTest, EveryKeyResolvesToItsOwnCode) {
    for (bool shifted : {false, true}) {
        for (const auto& [name, code] : VxKey::entries()) {
            // ANY is a wildcard for queries, not a key that can be sent.
            if (code == VxKey::ANY) continue;
            // The character has to be the real one, because a code sent with the wrong character
            // can hit the correction table: A sent with character 0 would resolve to 35.
            int32_t c = ownChar(code, shifted);
            down(code, c);
            down(code, c, true);
            step();
            EXPECT_EQ(active(), std::vector<int32_t>{code}) << name;
            EXPECT_EQ(state(code), S::JUST_PRESSED) << name;
            step();
            EXPECT_EQ(state(code), S::PRESSED) << name;
            // The up event carries the same character as the down event, so both resolve to the
            // same key; if they resolved differently, the key would stay active.
            up(code, c);
            step();
            EXPECT_TRUE(keys().justReleased.check(code)) << name;
            step();
            EXPECT_TRUE(active().empty()) << name << " stuck";
        }
    }
}

TEST_F(KeyboardTest, DisabledAndPreventDefault) {
    int reached = 0;
    // Counts the key events that get past the keyboard to a later listener.
    auto token = stage->listen(platform::KeyboardEvent::KEY_DOWN, [&](platform::Event&) { ++reached; });
    keys().enabled = false;
    keys().preventDefaultKeys = {VxKey::A};
    down(VxKey::A, 'a');
    step();
    EXPECT_TRUE(active().empty());
    // A key in preventDefaultKeys is stopped even while the keyboard is disabled and ignores its
    // state.
    EXPECT_EQ(reached, 0);

    keys().enabled = true;
    down(300);  // no input for this code: ignored and not stopped
    EXPECT_TRUE(active().empty());
    EXPECT_EQ(reached, 1);
    // B is not in preventDefaultKeys, so it changes its state and still reaches the listener.
    down(VxKey::B, 'b');
    EXPECT_EQ(active(), std::vector<int32_t>{VxKey::B});
    EXPECT_EQ(reached, 2);
}

TEST_F(KeyboardTest, AnyNoneAndKeyArrays) {
    // ANY asks whether at least one key is in the state and NONE whether no key is. With nothing
    // held, NONE therefore holds for pressed and for just released.
    EXPECT_TRUE(keys().released.get_ANY());
    EXPECT_TRUE(keys().pressed.get_NONE());
    EXPECT_TRUE(keys().justReleased.get_NONE());
    EXPECT_FALSE(keys().checkStatus(VxKey::ANY, S::PRESSED));
    EXPECT_TRUE(keys().checkStatus(VxKey::NONE, S::PRESSED));
    // An empty key list never matches.
    EXPECT_FALSE(keys().checkKeyArrayState({}, S::PRESSED));
    // A code without an input is skipped and does not spoil the rest of the list: the same list
    // matches below, once A is down.
    EXPECT_FALSE(keys().anyPressed({999, VxKey::A}));

    down(VxKey::A, 'a');
    step();
    EXPECT_TRUE(keys().checkStatus(VxKey::ANY, S::PRESSED));
    EXPECT_FALSE(keys().checkStatus(VxKey::NONE, S::PRESSED));
    // An unknown state matches nothing, even for ANY.
    EXPECT_FALSE(keys().checkStatus(VxKey::ANY, 5));
    EXPECT_TRUE(keys().anyPressed({999, VxKey::A}));
    EXPECT_TRUE(keys().anyJustPressed({VxKey::ANY}));
    EXPECT_FALSE(keys().anyJustReleased({VxKey::A}));
    EXPECT_TRUE(keys().checkKeyArrayState({VxKey::NONE}, S::JUST_RELEASED));
    EXPECT_EQ(keys().getIsDown().size(), 1u);
    EXPECT_EQ(keys().getKey(300), nullptr);
    // Still true while A is held, because the other keys are released.
    EXPECT_TRUE(keys().released.get_ANY());
    EXPECT_EQ(keys().justPressed.get_ENTER(), keys().checkStatus(VxKey::ENTER, S::JUST_PRESSED));

    // Key code 64 with character 0 is corrected to INSERT before the comparison. The list must
    // therefore hold corrected codes, and the raw 64 does not match.
    platform::KeyboardEvent event(platform::KeyboardEvent::KEY_DOWN, 64, 0);
    EXPECT_TRUE(keys().inKeyArray({VxKey::INSERT}, event));
    EXPECT_FALSE(keys().inKeyArray({64}, event));
    EXPECT_TRUE(keys().inKeyArray({VxKey::ANY}, event));
}

TEST_F(KeyboardTest, RecordAndPlayback) {
    EXPECT_TRUE(keys().record().empty());
    down(VxKey::A, 'a');
    down(VxKey::S, 's');
    step();
    step();
    up(VxKey::S, 's');
    // S has just been released, so it is left out; only keys that are down are recorded, with
    // their current state.
    auto record = keys().record();
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(record[0].code, VxKey::A);
    EXPECT_EQ(record[0].value, S::PRESSED);

    // Playback writes the given states directly, even a release, and skips code 300, which has no
    // input. Keys not named, such as S, keep their state, and so does the remembered last state of
    // W.
    keys().playback({{VxKey::W, S::JUST_PRESSED}, {300, S::PRESSED}, {VxKey::A, S::RELEASED}});
    EXPECT_EQ(state(VxKey::W), S::JUST_PRESSED);
    EXPECT_EQ(keys().getKey(VxKey::W)->last, S::RELEASED);
    EXPECT_EQ(state(VxKey::A), S::RELEASED);
    EXPECT_EQ(state(VxKey::S), S::JUST_RELEASED);
}

TEST_F(KeyboardTest, ResetAndFocusLossReleaseHeldKeys) {
    down(VxKey::A, 'a');
    step();
    step();
    // Reset does not jump to released. The held key becomes just released, which lasts through the
    // first step, so game code can still see the release; the second step settles it.
    keys().reset();
    EXPECT_TRUE(keys().justReleased.get_A());
    step();
    EXPECT_TRUE(keys().justReleased.get_A());
    step();
    EXPECT_EQ(state(VxKey::A), S::RELEASED);

    down(VxKey::B, 'b');
    // Losing the focus releases keys in the same way, even one pressed since the last step.
    // Getting it back changes nothing.
    keys().onFocusLost();
    EXPECT_EQ(state(VxKey::B), S::JUST_RELEASED);
    keys().onFocus();
    EXPECT_EQ(state(VxKey::B), S::JUST_RELEASED);
}

namespace {
// Records the A key's state in each of its steps.
class WatchingState : public vx::VxState {
public:
    std::vector<int> seen;
    void update(double elapsed) override {
        // One entry is added per state update, so the length of the list also tells how many steps
        // this state has run.
        seen.push_back(vx::VxG::keys->getKey(VxKey::A)->current);
        VxState::update(elapsed);
    }
};
}  // namespace

TEST_F(KeyboardTest, HeldKeyReadsReleasedAfterScreenSwitch) {
    down(VxKey::A, 'a');
    // One frame of a 60 per second game in milliseconds, so each broadcast finds time for one
    // step.
    clock->advance(1000.0 / 60);
    platform::Stage::broadcast(platform::Event::ENTER_FRAME);
    EXPECT_TRUE(keys().pressed.get_A());

    auto next = std::make_shared<WatchingState>();
    vx::VxG::switchState(next);
    for (int i = 0; i < 2; ++i) {
        clock->advance(1000.0 / 60);
        platform::Stage::broadcast(platform::Event::ENTER_FRAME);
    }
    down(VxKey::A, 'a', true);  // the still-held key repeats
    clock->advance(1000.0 / 60);
    platform::Stage::broadcast(platform::Event::ENTER_FRAME);
    // One entry for each frame after the switch. The switch lets go of the held key, the release
    // settles in the second frame, and the repeat event then counts as a new press because the key
    // reads released by that time.
    EXPECT_EQ(next->seen, (std::vector<int>{S::JUST_RELEASED, S::RELEASED, S::JUST_PRESSED}));
}

TEST_F(KeyboardTest, EventsAfterDestroyChangeNothing) {
    keys().destroy();
    // A second destroy must be harmless.
    keys().destroy();
    down(VxKey::A, 'a');
    step();
    EXPECT_FALSE(keys().checkStatus(VxKey::A, S::PRESSED));
    EXPECT_FALSE(keys().pressed.get_ANY());
    EXPECT_EQ(keys().firstPressed(), -1);
    EXPECT_TRUE(keys().record().empty());
}
