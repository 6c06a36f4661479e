#pragma once
#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Timed key events for headless runs, a text file of one event per line:
//
//   <frame> down|up <key>
//
//   <frame> move <x> <y>
//
// <frame> is the 1-based frame before whose "enterFrame" the event is delivered;
// <key> is an SDL key name, case ignored ("Left", "Return", "Space", "Escape", "A",
// "7", "F11", "Keypad 4"), or "Mouse" for the left mouse button. "move" puts the
// mouse pointer at window pixel (x, y). Blank lines and lines starting with '#' are
// skipped. Events of one frame keep the file's order; frames may come in any order.
struct KeyStroke {
    enum class Kind { KEY, MOUSE_BUTTON, MOUSE_MOVE };
    int frame = 0;
    Kind kind = Kind::KEY;
    bool down = true;
    SDL_Keycode key = SDLK_UNKNOWN;
    SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
    int x = 0, y = 0;  // MOUSE_MOVE
};

struct KeyScript {
    std::vector<KeyStroke> strokes;  // ordered by frame
    std::string error;               // "<source>:<line>: <problem>" for the first bad line
    bool ok() const { return error.empty(); }
};

KeyScript parseKeyScript(std::string_view text, const std::string& sourceName = "keys");
// Reads and parses a file; an unreadable file is an error.
KeyScript loadKeyScript(const std::string& path);

// Turns strokes into the SDL events a keyboard and mouse would send, keeping the
// modifier state of the modifier keys the script holds (Shift, Ctrl, Alt, GUI; like
// SDL, a modifier's key-down already carries its own flag) and the pointer's place.
class ScriptedKeyboard {
public:
    SDL_Event event(const KeyStroke& stroke, Uint32 windowId);
    Uint16 modifiers() const { return mod_; }

private:
    Uint16 mod_ = KMOD_NONE;
    int x_ = 0, y_ = 0;
};

}  // namespace platform
