/*
 * Runs the four menu writers in turn, all into the same pack.
 */
#include "tools/assetgen/Generators.h"
#include "tools/assetgen/core/MenuParts.h"

namespace assetgen {

void generateMenus(Pack& pack) {
    writeAlphabet(pack);
    writeTitleScreen(pack);
    writeMenuScreens(pack);
    writeStoryMenu(pack);
}

}  // namespace assetgen
