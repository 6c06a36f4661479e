#pragma once
#include <cstdint>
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
    std::int32_t key = 0;  // SDL key code; 0 is unknown
    int scancode = 0;      // SDL scan code; 0 is unknown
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

}  // namespace platform
