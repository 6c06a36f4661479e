#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/gamepad/VxGamepadManager.h"
#include "platform/gamepad/GameInput.h"
#include "tests/engine_input/InputFixture.h"

namespace vxtest {

// Raw controls of an XInput pad's device: sticks, then buttons.
namespace xpad {
constexpr int LEFT_X = 0, LEFT_Y = 1, A = 6, B = 7, Y = 9, START = 12;
constexpr int DPAD_UP = 17, DPAD_DOWN = 18, DPAD_LEFT = 19, DPAD_RIGHT = 20;
}  // namespace xpad

// The input fixture's engine with a gamepad manager over a device list of the test's
// own. frame() is the input work of one display frame: the frame serial advances, then
// every input manager updates.
class ActionFixture : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        auto pads = vx::VxGamepadManager::create(padDevices);
        vx::VxG::inputs->replace(vx::VxG::gamepads, pads);
        vx::VxG::gamepads = pads;
    }

    void frame() {
        ++game->frameSerial;
        vx::VxG::inputs->update();
    }
    // A key event with the character a US layout gives (letters lower case), so the
    // keyboard's code correction reads it as that key.
    void key(int32_t code, bool down) {
        int32_t charCode = code >= 'A' && code <= 'Z' ? code + 32 : code == ' ' ? ' ' : 0;
        stage->sendKey(down, code, charCode);
    }

    // A new pad (the XInput layout) listed by the manager.
    std::shared_ptr<vx::VxGamepad> connectPad(const std::string& name = "Xbox 360 Controller") {
        auto device = padDevices->connect(name);
        vx::VxG::gamepads->update();
        return vx::VxG::gamepads->_gamepads.at(static_cast<std::size_t>(padDevices->indexOf(device)));
    }
    // Sets one raw control; it reaches the pad at the next frame.
    static void setControl(const std::shared_ptr<vx::VxGamepad>& pad, int control, double value) {
        pad->device()->setControlValue(control, value);
    }
    void unplug(const std::shared_ptr<vx::VxGamepad>& pad) { padDevices->disconnect(pad->device()); }

    std::shared_ptr<platform::GameInput> padDevices = platform::GameInput::create();
};

}  // namespace vxtest
