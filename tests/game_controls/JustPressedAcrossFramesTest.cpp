/*
 * Checks that a just-pressed control answers in one frame per press, however long the key or
 * button stays down. The reader given to watch runs on the postUpdate signal, so each engine frame
 * adds one answer to seen, and the tests compare that record with the presses they made.
 * PlayerSettings::init must come before the first watched frame, because the reader goes through
 * player1.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ControlsFixture.h"
#include "engine/core/VxG.h"
#include "engine/core/VxKey.h"
#include "engine/signal/VxSignalToken.h"
#include "tests/platform_gamepad/VirtualJoystick.h"

using namespace game;
using vx::VxKey;

namespace {

// Runs whole engine frames (the clock standing still, as two frames within one
// millisecond) and records what a screen reading player one's controls would see.
class JustPressedAcrossFramesTest : public gametest::ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        // Each onEnterFrame call has to make one update although the clock stands still; the
        // expected sizes of seen count on it.
        vx::VxG::fixedTimestep = false;
    }
    void watch(std::function<bool(Controls&)> read) {
        token = vx::VxG::signals->postUpdate.addScoped(
            [this, read] { seen.push_back(read(*PlayerSettings::player1->controls)); });
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) game->onEnterFrame();
    }
    int count() const {
        int n = 0;
        for (bool s : seen) n += s;
        return n;
    }

    std::vector<bool> seen;
    // Declared after seen, so it is destroyed before the vector that the listener writes to.
    vx::VxSignalToken token;
};

}  // namespace

TEST_F(JustPressedAcrossFramesTest, KeyboardPressesCountOnceEach) {
    PlayerSettings::init();
    // Reading twice in one frame must give true both times: a read does not use up the press.
    watch([](Controls& c) { return c.get_ACCEPT() && c.get_ACCEPT(); });
    clock->advance(3);
    frames(1);
    for (int press = 0; press < 3; ++press) {
        key(VxKey::Z, true);
        frames(3);
        key(VxKey::Z, false);
        frames(2);
    }
    // One idle frame and three presses of 3 + 2 frames make 1 + 3 * 5 = 16 answers. Index 0 is the
    // idle frame, so the first press shows at index 1.
    EXPECT_EQ(seen.size(), 16u);
    EXPECT_EQ(count(), 3);
    EXPECT_TRUE(seen[1]);
}

TEST_F(JustPressedAcrossFramesTest, VirtualSdlGamepadPressesCountOnceEach) {
    platform::SdlGameControllers controllers(padDevices);
    if (!controllers.started()) GTEST_SKIP() << "SDL game controllers cannot start here: " << SDL_GetError();
    VirtualJoystick joystick("XInput Controller");
    if (!joystick.error().empty()) GTEST_SKIP() << joystick.error();
    VirtualJoystick::pump(controllers);
    // The engine needs a frame to take up the joystick before init looks for pads to bind.
    frame();
    ASSERT_EQ(vx::VxG::gamepads->get_numActiveGamepads(), 1);
    PlayerSettings::init();
    ASSERT_EQ(PlayerSettings::player1->controls->gamepadsAdded, std::vector<int32_t>{0});

    watch([](Controls& c) { return c.get_UP_P(); });
    frames(1);
    for (int press = 0; press < 2; ++press) {
        joystick.setButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
        VirtualJoystick::pump(controllers);
        frames(3);
        joystick.setButton(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
        VirtualJoystick::pump(controllers);
        frames(2);
    }
    // The presses begin at index 1 and, five frames later, at index 6; the held and released
    // frames between them stay false.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, false, false, false, true, false, false, false, false}));
}
