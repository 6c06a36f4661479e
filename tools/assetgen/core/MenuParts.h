#pragma once

namespace assetgen {

class Pack;

// The letter-sprite atlas: bold capitals, regular letters, digits and symbols, each a
// three-frame wobble.
void writeAlphabet(Pack& pack);
// Title screen: dancing girl, bumping logo, "press enter" line, partner and engine logos.
void writeTitleScreen(Pack& pack);
// Backgrounds, main-menu items, the alternative pause screen and the ending picture.
void writeMenuScreens(Pack& pack);
// Story menu: arrows, lock, difficulties, menu characters and week titles.
void writeStoryMenu(Pack& pack);

}  // namespace assetgen
