// Free fonts copied under the names the game and the engine use. Text fields reach
// them by family through the alias table of platform/text (Font.cpp), which maps
// "VCR OSD Mono", "Pixel Arial 11 Bold", "Nokia Cellphone FC Small" and "Monsterrat"
// to these files.
#include <string>

#include "tools/assetgen/Generators.h"
#include "tools/assetgen/common/FontFiles.h"
#include "tools/assetgen/common/Pack.h"

namespace assetgen {

void generateFonts(Pack& pack) {
    for (const auto& set : {kEmbeddedFonts, kLayoutFonts})
        for (const auto& font : set) pack.copy(font.path, std::string(kSystemFontFolder) + font.source);
    pack.text("assets/fonts/fonts_go_here.txt", "");
}

}  // namespace assetgen
