#pragma once
#include <memory>
#include <string>

#include "engine/gamepad/VxGamepadManager.h"
#include "platform/gamepad/GameInput.h"

// A manager over a device list of its own, with helpers to move a fake device's controls.
struct FakePads {
    std::shared_ptr<platform::GameInput> input = platform::GameInput::create();
    std::shared_ptr<vx::VxGamepadManager> manager = vx::VxGamepadManager::create(input);

    std::shared_ptr<vx::VxGamepad> connect(const std::string& name = "Xbox 360 Controller") {
        auto device = input->connect(name);
        manager->update();
        return manager->_gamepads.at(static_cast<std::size_t>(input->indexOf(device)));
    }

    // Sets one control of the gamepad's device and runs one step.
    void step(const std::shared_ptr<vx::VxGamepad>& pad, int control, double value) {
        pad->device()->setControlValue(control, value);
        manager->update();
    }
};
