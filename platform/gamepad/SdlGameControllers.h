#pragma once
#include <map>
#include <memory>

#include "platform/gamepad/GameInput.h"

union SDL_Event;
struct _SDL_GameController;

namespace platform {

// Feeds a GameInput from SDL's game controller API: opens controllers as SDL
// announces them, copies their axes and buttons into the device controls and
// disconnects them when they go away.
class SdlGameControllers {
public:
    // Starts SDL's game controller subsystem; without it no device ever arrives
    // (a message is printed and the list stays empty).
    explicit SdlGameControllers(std::shared_ptr<GameInput> target);
    ~SdlGameControllers();
    SdlGameControllers(const SdlGameControllers&) = delete;
    SdlGameControllers& operator=(const SdlGameControllers&) = delete;

    bool started() const { return started_; }
    // Handles the controller device, button and axis events; true when the event was one of them.
    bool handleEvent(const SDL_Event& event);
    // Disconnects and closes every open controller.
    void closeAll();

    // Device value of an SDL axis reading: sticks -1..1, triggers 0..1.
    static double axisValue(int sdlAxis, int raw);

private:
    struct Open {
        _SDL_GameController* controller;
        std::shared_ptr<GameInputDevice> device;
    };
    void open(int deviceIndex);
    void close(int instanceId);
    GameInputDevice* deviceOf(int instanceId) const;

    std::shared_ptr<GameInput> target_;
    std::map<int, Open> open_;  // by SDL instance id
    bool started_ = false;
};

// Passes an SDL event to the controllers feeding GameInput::shared(); does nothing
// before that list was first asked for. Returns true when the event was a controller event.
bool handleGamepadEvent(const SDL_Event& event);

}  // namespace platform
