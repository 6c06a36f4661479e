#pragma once
#include <cstdint>
#include <string>

#include "engine/input/actions/VxInputEnums.h"

namespace vx {

// Names one device: its kind, id and model.
struct VxInputDeviceObject {
    VxInputDeviceObject(VxInputDevice device, int32_t id, std::string model = "")
        : device(device), id(id), model(std::move(model)) {}

    // {device:GAMEPAD,id:0,model:xinput}
    std::string toString() const {
        return "{device:" + vx::toString(device) + ",id:" + std::to_string(id) + ",model:" + model + "}";
    }

    VxInputDevice device;
    int32_t id;
    std::string model;
};

}  // namespace vx
