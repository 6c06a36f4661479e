#pragma once
#include <cstddef>
#include <string>

namespace game {

// Texts read from a player's file and shown on screen (a song's name, a replay's details,
// a line of a text list or of dialogue) keep at most what a screen can use.
struct ScreenText {
    static constexpr std::size_t kMaxBytes = 512;
    static constexpr std::size_t kMaxLines = 16;
};

// Cuts `text` to ScreenText's bounds, at a character's boundary; true when it was cut.
bool cutForScreen(std::string& text);
// `text` cut to the bounds; when cut, the player is told, naming `what` of the file `source`.
std::string screenText(std::string text, const std::string& what, const std::string& source);
// Tells the player that `what` of the file `source` was cut to the bounds.
void sayCutForScreen(const std::string& what, const std::string& source);

}  // namespace game
