/*
 * Polls a Steam controller action into a private button in update(), which check() then compares
 * with the trigger.
 */
#include "engine/input/actions/VxActionInputSteam.h"

#include "engine/input/actions/VxSteamController.h"

namespace vx {

bool VxActionInputDigitalSteam::getSteamControllerData(int32_t controllerHandle) const {
    // The first active controller is looked up anew on each call, so the input follows a change of
    // controller.
    if (controllerHandle == VxInputDeviceID::FIRST_ACTIVE) controllerHandle = VxSteamController::getFirstActiveHandle();
    auto data = VxSteamController::getDigitalActionData(controllerHandle, inputID);
    return data.bActive && data.bState;
}

void VxActionInputDigitalSteam::update() {
    getSteamControllerData(deviceID) ? steamInput.press() : steamInput.release();
}

bool VxActionInputDigitalSteam::check(VxAction&) { return compareState(trigger, steamInput.current); }

}  // namespace vx
