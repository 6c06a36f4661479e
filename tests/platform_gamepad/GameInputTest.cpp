/*
 * Checks the device list of GameInput: how slots are numbered, when listeners run and how long
 * they stay registered, and the range of a device's controls. Devices are connected by hand, so no
 * gamepad is needed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/gamepad/GameInput.h"

using platform::GameInput;
using platform::GameInputDevice;

TEST(GameInput, SlotsKeepTheirIndexAndAreNotReused) {
    auto input = GameInput::create();
    auto a = input->connect("a");
    auto b = input->connect("b");
    input->disconnect(a);
    // Slot 0 stays empty after a leaves, so c gets slot 2 and b keeps index 1. The count is of
    // slots, not of connected devices.
    auto c = input->connect("c");
    EXPECT_EQ(input->numDevices(), 3);
    EXPECT_EQ(input->getDeviceAt(0), nullptr);
    EXPECT_EQ(input->indexOf(b), 1);
    EXPECT_EQ(input->indexOf(c), 2);
    EXPECT_EQ(input->indexOf(a), -1);
    EXPECT_EQ(input->indexOf(nullptr), -1);
    EXPECT_EQ(input->getDeviceAt(-1), nullptr);
    EXPECT_EQ(input->getDeviceAt(3), nullptr);
    input->disconnect(a);  // twice: ignored
    input->connect(b);     // already listed: ignored
    EXPECT_EQ(input->numDevices(), 3);
}

TEST(GameInput, ListenersSeeListedDevicesAndStopWithTheirToken) {
    auto input = GameInput::create();
    std::vector<std::string> seen;
    auto added = input->addListener(GameInput::Event::DeviceAdded, [&](const std::shared_ptr<GameInputDevice>& d) {
        seen.push_back("+" + d->name() + std::to_string(input->indexOf(d)));
    });
    {
        // The token lives in this block; its end unregisters the removal listener while the one
        // for additions stays.
        auto removed =
            input->addListener(GameInput::Event::DeviceRemoved, [&](const std::shared_ptr<GameInputDevice>& d) {
                seen.push_back("-" + d->name() + std::to_string(input->indexOf(d)));
            });
        auto pad = input->connect("pad");
        input->disconnect(pad);
    }
    input->disconnect(input->connect("late"));
    // A device is already listed when added listeners run and already unlisted when removed ones
    // do, hence index 0, then -1. "late" takes slot 1, and its removal goes unseen.
    EXPECT_EQ(seen, (std::vector<std::string>{"+pad0", "-pad-1", "+late1"}));
}

TEST(GameInput, TokenOutlivingTheListIsHarmless) {
    platform::GameInputListenerToken token;
    {
        auto input = GameInput::create();
        token = input->addListener(GameInput::Event::DeviceAdded, [](const std::shared_ptr<GameInputDevice>&) {});
    }
    // The token is released after its list is gone, so it must not reach into the list
    // unconditionally.
    token.reset();
    SUCCEED();
}

TEST(GameInputDevice, ControlsOutsideTheLayoutReadZero) {
    GameInputDevice device("pad");
    EXPECT_EQ(device.numControls(), 21);
    // 20 is the last of the 21 controls; writes to 21 and -1 are ignored.
    device.setControlValue(20, 1);
    device.setControlValue(21, 1);
    device.setControlValue(-1, 1);
    EXPECT_EQ(device.controlValue(20), 1);
    EXPECT_EQ(device.controlValue(21), 0);
    EXPECT_EQ(device.controlValue(-1), 0);
}
