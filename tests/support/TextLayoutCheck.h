#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace vxtest {

// One line of the game's headless text log ("--text-log"): a text on show at a frame.
struct ShownText {
    int frame = 0;
    std::string layer;                             // "0" the screen, "1" its sub-screen, ..., "top" over the game
    int order = 0;                                 // drawing order within the frame
    int left = 0, top = 0, right = 0, bottom = 0;  // game pixels
    std::string kind;   // "text", "letters", "menu-item", or "panel" (a sprite texts are drawn on)
    std::string owner;  // the screen's class, or the overlay's
    std::string text;   // line breaks as "\n"
};

// The log's lines; a line that does not parse is skipped.
std::vector<ShownText> readTextLog(const std::filesystem::path& path);

// What a player would see wrong in the log: two texts over each other (unless a panel
// drawn between them hides the lower one), a text partly covered by a panel drawn over
// it, or a text that crosses the edge of the `width` x `height` window, each unless the
// allow-list of the check names the case. One message per fault, with the frame and texts.
std::vector<std::string> textLayoutFaults(const std::vector<ShownText>& texts, int width = 1280, int height = 720);

// The faults of the log at `path`, the first few a line each; empty when there are none.
// A log that cannot be read, or has no line, is a fault too.
std::string textLayoutReport(const std::filesystem::path& path);

}  // namespace vxtest
