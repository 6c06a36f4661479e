/*
 * Storage for the facade's static controller list and two callbacks, which start out empty.
 */
#include "engine/input/actions/VxSteamController.h"

namespace vx {

std::vector<VxSteamControllerMetadata> VxSteamController::controllers;
std::function<void()> VxSteamController::onControllerConnect;
std::function<void()> VxSteamController::onOriginUpdate;

}  // namespace vx
