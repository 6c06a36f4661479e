// Free fonts made into the fonts the game and the engine use (FontFiles.h). Text fields
// reach them by family, the name each made font carries, or through the alias table of
// platform/text (Font.cpp), which maps "VCR OSD Mono", "Pixel Arial 11 Bold",
// "Nokia Cellphone FC Small" and "Monsterrat" to these files.
#include "tools/assetgen/Generators.h"
#include "tools/assetgen/common/FontFiles.h"
#include "tools/assetgen/common/Pack.h"

namespace assetgen {

void generateFonts(Pack& pack) {
    for (const auto& set : {kEmbeddedFonts, kLayoutFonts})
        for (const auto& font : set) pack.bytes(font.path, madeFont(font));
    pack.text("assets/fonts/fonts_go_here.txt", "");
}

}  // namespace assetgen
