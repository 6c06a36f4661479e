/*
 * Follows controller input from SDL to GameInput: events pass through SdlGameControllers, which
 * lists devices and sets their control values. The connection test drives this with a virtual
 * joystick and skips itself where SDL cannot provide one.
 */
#include <gtest/gtest.h>

#include "VirtualJoystick.h"

using platform::GameInput;
using platform::SdlGameControllers;

TEST(SdlGameControllers, AxisValues) {
    // Raw values are divided by 32767, so -32768 would come out just below -1 and is held at -1.
    // Triggers have no negative side: -5 becomes 0.
    const struct {
        int axis;
        int raw;
        double value;
    } rows[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, 1.0},       {SDL_CONTROLLER_AXIS_LEFTX, -32768, -1.0},
        {SDL_CONTROLLER_AXIS_LEFTY, 0, 0.0},           {SDL_CONTROLLER_AXIS_RIGHTY, -16384, -16384 / 32767.0},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, 1.0}, {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -5, 0.0},
    };
    for (auto& r : rows)
        EXPECT_DOUBLE_EQ(SdlGameControllers::axisValue(r.axis, r.raw), r.value) << r.axis << " " << r.raw;
}

TEST(SdlGameControllers, VirtualControllerConnectsMovesAndLeaves) {
    auto input = GameInput::create();
    SdlGameControllers controllers(input);
    if (!controllers.started()) GTEST_SKIP() << "SDL game controllers cannot start here: " << SDL_GetError();
    // Comes after the controllers have started, since SDL can attach a joystick only once its
    // joystick support is running.
    VirtualJoystick joystick("PS4 Controller");
    if (!joystick.error().empty()) GTEST_SKIP() << joystick.error();

    VirtualJoystick::pump(controllers);
    ASSERT_EQ(input->numDevices(), 1);
    auto device = input->getDeviceAt(0);
    EXPECT_EQ(device->name(), "PS4 Controller");

    joystick.setButton(SDL_CONTROLLER_BUTTON_A, true);
    joystick.setButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    joystick.setAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    // The new states reach the device only through the pumped events, so checks made before this
    // call would see old values.
    VirtualJoystick::pump(controllers);
    EXPECT_EQ(device->controlValue(6), 1.0);   // button 0 -> control 6
    EXPECT_EQ(device->controlValue(20), 1.0);  // dpad right (button 14) -> control 20
    EXPECT_EQ(device->controlValue(1), -1.0);

    joystick.detach();
    VirtualJoystick::pump(controllers);
    EXPECT_EQ(input->getDeviceAt(0), nullptr);
    // The slot remains, now empty, so the count does not fall back to 0.
    EXPECT_EQ(input->numDevices(), 1);
}

TEST(SdlGameControllers, NonControllerEventsAreLeftAlone) {
    auto input = GameInput::create();
    SdlGameControllers controllers(input);
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_KEYDOWN;
    EXPECT_FALSE(controllers.handleEvent(event));
    event.type = SDL_CONTROLLERBUTTONDOWN;
    event.cbutton.which = 12345;  // no such controller
    // The result tells whether the event is of a controller kind, not whether it changed anything:
    // an unknown id still gives true.
    EXPECT_TRUE(controllers.handleEvent(event));
    event.type = SDL_CONTROLLERDEVICEREMOVED;
    event.cdevice.which = 12345;
    EXPECT_TRUE(controllers.handleEvent(event));
    EXPECT_EQ(input->numDevices(), 0);
}
