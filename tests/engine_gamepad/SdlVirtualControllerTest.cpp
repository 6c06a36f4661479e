/*
 * Drives a virtual SDL joystick through the whole input path, from SdlGameControllers through
 * GameInput to VxGamepadManager and its pad. Pumping passes on the joystick's events and
 * manager->update() then advances the pad's button state, so a press needs both calls, in that
 * order.
 */
#include <gtest/gtest.h>

#include "engine/gamepad/VxGamepadManager.h"
#include "tests/platform_gamepad/VirtualJoystick.h"

using namespace vx;

// A controller known only by its name reaches the engine as that model. (SDL gives a
// virtual joystick named like an Xbox 360 pad a layout of its own, so that name is not used.)
TEST(GamepadSdl, VirtualControllerIsRecognisedAndItsButtonsArrive) {
    const struct {
        const char* name;
        VxGamepadModel model;
        int sdlButton;
        int inputID;
    } rows[] = {
        {"PS4 Controller", VxGamepadModel::PS4, SDL_CONTROLLER_BUTTON_A, VxGamepadInputID::A},
        {"Nintendo Switch Pro Controller", VxGamepadModel::SWITCH_PRO, SDL_CONTROLLER_BUTTON_START,
         VxGamepadInputID::START},
        {"XInput Controller", VxGamepadModel::XINPUT, SDL_CONTROLLER_BUTTON_DPAD_UP, VxGamepadInputID::DPAD_UP},
        {"Nintendo Switch Joy-Con (L)", VxGamepadModel::SWITCH_JOYCON_LEFT, SDL_CONTROLLER_BUTTON_A,
         VxGamepadInputID::A},
    };
    for (auto& r : rows) {
        SCOPED_TRACE(r.name);
        auto input = platform::GameInput::create();
        platform::SdlGameControllers controllers(input);
        // A skip returns from the test body, so the remaining names are not tried either.
        if (!controllers.started()) GTEST_SKIP() << "SDL game controllers cannot start here: " << SDL_GetError();
        auto manager = VxGamepadManager::create(input);
        VirtualJoystick joystick(r.name);
        if (!joystick.error().empty()) GTEST_SKIP() << joystick.error();

        VirtualJoystick::pump(controllers);
        manager->update();
        auto pad = manager->getByID(0);
        ASSERT_NE(pad, nullptr);
        EXPECT_EQ(pad->model, r.model);

        joystick.setButton(r.sdlButton, true);
        VirtualJoystick::pump(controllers);
        manager->update();
        EXPECT_TRUE(pad->justPressed.check(r.inputID));
        // With no new event, a further update ends justPressed after one step while pressed stays
        // set.
        manager->update();
        EXPECT_FALSE(pad->justPressed.check(r.inputID));
        EXPECT_TRUE(pad->pressed.check(r.inputID));

        joystick.detach();
        VirtualJoystick::pump(controllers);
        // Disconnecting takes effect while pumping; no manager->update() is needed for it.
        EXPECT_FALSE(pad->connected);
        EXPECT_EQ(manager->get_numActiveGamepads(), 0);
    }
}
