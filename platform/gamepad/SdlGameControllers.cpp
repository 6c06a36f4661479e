/*
 * Turns SDL controller events into control values on GameInputDevice objects and tells a GameInput
 * when devices come and go. An added event carries a device index and leads to open, which files
 * the controller under its instance id; removal, button and axis events carry that id and are
 * looked up in the same map. GameInput::shared creates the list together with its feeder, and
 * until then handleGamepadEvent returns false without looking at the event.
 */
#include "platform/gamepad/SdlGameControllers.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace platform {

namespace {
// Never destroyed: SDL_Quit at exit closes the controllers, and closing them
// again from a static destructor would touch freed SDL objects.
SdlGameControllers* sharedControllers = nullptr;
}  // namespace

// The static's initialiser runs once, on the first call. The feeder is never deleted and holds its
// own shared pointer to the list, so the list outlives this static too.
std::shared_ptr<GameInput> GameInput::shared() {
    static std::shared_ptr<GameInput> input = [] {
        auto created = GameInput::create();
        sharedControllers = new SdlGameControllers(created);
        return created;
    }();
    return input;
}

bool handleGamepadEvent(const SDL_Event& event) { return sharedControllers && sharedControllers->handleEvent(event); }

SdlGameControllers::SdlGameControllers(std::shared_ptr<GameInput> target) : target_(std::move(target)) {
    // Buttons by position, so the south button is button 0 on every controller.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) std::fprintf(stderr, "Game controllers unavailable: %s\n", SDL_GetError());
}

// Controllers are closed while their subsystem is still running, and the subsystem is quit only if
// the constructor managed to start it.
SdlGameControllers::~SdlGameControllers() {
    closeAll();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// A raw reading of -32768 divides to slightly below -1, hence the clamp; 16384 gives about 0.5.
// Negative trigger readings become 0.
double SdlGameControllers::axisValue(int sdlAxis, int raw) {
    double v = std::clamp(raw / 32767.0, -1.0, 1.0);
    bool trigger = sdlAxis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || sdlAxis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    return trigger ? std::max(v, 0.0) : v;
}

bool SdlGameControllers::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: open(event.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: close(event.cdevice.which); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Button 2 sets control 6 + 2 = 8. A button past the fixed list or an id that is not
            // open changes nothing, yet the event still counts as handled.
            if (auto* device = deviceOf(event.cbutton.which);
                device && event.cbutton.button < GameInputDevice::BUTTON_COUNT)
                device->setControlValue(GameInputDevice::AXIS_COUNT + event.cbutton.button,
                                        event.cbutton.state == SDL_PRESSED ? 1.0 : 0.0);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (auto* device = deviceOf(event.caxis.which); device && event.caxis.axis < GameInputDevice::AXIS_COUNT)
                device->setControlValue(event.caxis.axis, axisValue(event.caxis.axis, event.caxis.value));
            return true;
        default: return false;
    }
}

void SdlGameControllers::open(int deviceIndex) {
    if (!started_) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        std::fprintf(stderr, "Cannot open game controller %d: %s\n", deviceIndex, SDL_GetError());
        return;
    }
    // Device indices can shift as controllers come and go; the instance id stays the same for the
    // whole connection.
    int instanceId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (open_.count(instanceId)) {  // announced again: keep the device already listed
        // SDL counts repeated opens of one controller, so this gives back the extra reference and
        // leaves the first one open.
        SDL_GameControllerClose(controller);
        return;
    }
    const char* name = SDL_GameControllerName(controller);
    // Listed with its current readings before anyone hears of it.
    auto device = std::make_shared<GameInputDevice>(name ? name : "");
    for (int a = 0; a < GameInputDevice::AXIS_COUNT; ++a)
        device->setControlValue(
            a, axisValue(a, SDL_GameControllerGetAxis(controller, static_cast<SDL_GameControllerAxis>(a))));
    for (int b = 0; b < GameInputDevice::BUTTON_COUNT; ++b)
        device->setControlValue(GameInputDevice::AXIS_COUNT + b,
                                SDL_GameControllerGetButton(controller, static_cast<SDL_GameControllerButton>(b)));
    open_[instanceId] = Open{controller, device};
    target_->connect(device);
}

void SdlGameControllers::close(int instanceId) {
    auto it = open_.find(instanceId);
    if (it == open_.end()) return;
    // The copy keeps the device and the handle alive after the erase. The map no longer lists the
    // id by the time disconnect runs.
    Open entry = it->second;
    open_.erase(it);
    target_->disconnect(entry.device);
    SDL_GameControllerClose(entry.controller);
}

// Each close erases the entry it is given, so begin() advances until the map is empty.
void SdlGameControllers::closeAll() {
    while (!open_.empty()) close(open_.begin()->first);
}

GameInputDevice* SdlGameControllers::deviceOf(int instanceId) const {
    auto it = open_.find(instanceId);
    return it == open_.end() ? nullptr : it->second.device.get();
}

}  // namespace platform
