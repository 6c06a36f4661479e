#pragma once
#include <SDL.h>

#include "platform/app/KeyScript.h"

namespace platform {

// Turns strokes into the SDL events a keyboard and mouse would send, keeping the
// modifier state of the modifier keys the script holds (Shift, Ctrl, Alt, GUI; like
// SDL, a modifier's key-down already carries its own flag) and the pointer's place.
class ScriptedKeyboard {
public:
    SDL_Event event(const KeyStroke& stroke, Uint32 windowId);

private:
    Uint16 mod_ = KMOD_NONE;
    int x_ = 0, y_ = 0;
};

}  // namespace platform
