#pragma once
#include <string>
#include <vector>

namespace platform {
class DisplayObject;
}

namespace game {

// The texts a player can read now, one line each for the headless text log:
// "<layer> <order> <left> <top> <right> <bottom> <kind> <owner> <text>", in game pixels.
// `layer` is 0 for the current screen, 1 for its sub-screen and so on, and "top" for the
// display objects over the game (the frame counter); `order` counts in drawing order. The
// box of a text is that of its inked pixels; letter-sprite texts (kind "letters", or
// "menu-item" for rows of a menu list) give the box of their glyphs. A sprite that texts
// are drawn on (kind "panel": a dialogue box) gives the box of its opaque pixels and no
// text. `text` has its line breaks written as "\n". Texts hidden, transparent or empty are
// left out.
std::vector<std::string> shownTexts(const platform::DisplayObject& root);

}  // namespace game
