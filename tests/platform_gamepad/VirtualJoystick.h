#pragma once
#include <SDL.h>

#include <string>

#include "platform/gamepad/SdlGameControllers.h"

// An SDL virtual joystick with the axes and buttons of a game controller, fed
// through a SdlGameControllers the way the application loop does.
class VirtualJoystick {
public:
    explicit VirtualJoystick(const char* name) {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = name;
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        if (index_ < 0) {
            error_ = SDL_GetError();
            return;
        }
        if (!SDL_IsGameController(index_)) {
            error_ = "SDL does not treat the virtual joystick as a game controller";
            return;
        }
        joystick_ = SDL_JoystickOpen(index_);
        if (!joystick_) error_ = SDL_GetError();
    }
    ~VirtualJoystick() { detach(); }

    // Empty when the joystick is usable, else why not.
    const std::string& error() const { return error_; }

    void setButton(int button, bool down) { SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0); }
    void setAxis(int axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }

    void detach() {
        if (joystick_) SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        if (index_ >= 0) {
            for (int i = 0; i < SDL_NumJoysticks(); ++i)
                if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
        }
        index_ = -1;
    }

    // Hands every pending SDL event to the controllers.
    static void pump(platform::SdlGameControllers& controllers) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) controllers.handleEvent(event);
    }

private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
    std::string error_;
};
