#pragma once
#include <cstdint>
#include <string>

#include "engine/core/VxInput.h"
#include "engine/input/actions/VxActionInput.h"
#include "engine/input/actions/VxActionInputAnalogs.h"

namespace vx {

// A digital action of a Steam controller (inputID: the action handle, deviceID: the
// controller handle). With no Steam service its button is always released.
class VxActionInputDigitalSteam : public VxActionInputDigital {
public:
    VxActionInputDigitalSteam(int32_t actionHandle, int32_t trigger,
                              int32_t deviceHandle = VxInputDeviceID::FIRST_ACTIVE)
        : VxActionInputDigital(VxInputDevice::STEAM_CONTROLLER, actionHandle, trigger, deviceHandle) {}
    void update() override;
    bool check(VxAction& action) override;
    // Whether the controller (the first active one for FIRST_ACTIVE) holds this action down.
    bool getSteamControllerData(int32_t controllerHandle) const;
    std::string toString() const override { return "VxActionInputDigitalSteam"; }

    VxInput steamInput{0};
};

// An analog action of a Steam controller; its values stay 0.
class VxActionInputAnalogSteam : public VxActionInputAnalog {
public:
    VxActionInputAnalogSteam(int32_t actionHandle, int32_t trigger, int32_t axis = 3,
                             int32_t deviceID = VxInputDeviceID::ALL)
        : VxActionInputAnalog(VxInputDevice::STEAM_CONTROLLER, actionHandle, trigger, axis, deviceID) {}
    std::string toString() const override { return "VxActionInputAnalogSteam"; }
};

}  // namespace vx
