// The game's icon: a receptor arrow over a disc on a rounded tile, for the window and the desktop entry.
#include <vector>

#include "tools/assetgen/Generators.h"
#include "tools/assetgen/art/Paint.h"
#include "tools/assetgen/common/Pack.h"

namespace assetgen {

void generateAppIcon(Pack& pack) {
    constexpr double kSize = 256;
    auto icon = art::blank(int(kSize), int(kSize));
    {
        art::Pen pen(*icon);  // draws into the icon when it goes
        pen.roundRect(8, 8, kSize - 16, kSize - 16, 48, 0x2A1848, 6, 0x120A22);
        pen.glow(128, 124, 104, 0xC24BFF, 0.55);
        pen.ellipse(128, 128, 86, 86, 0x3B2470, 8, 0x12C8FF);
        // An up arrow, like the receptors the notes scroll to.
        const std::vector<art::Pt> arrow{{128, 52},  {196, 122}, {156, 122}, {156, 196},
                                         {100, 196}, {100, 122}, {60, 122}};
        pen.poly(arrow, 0x12FA05, 10, 0x0B3A0A);
        pen.ellipse(108, 96, 12, 18, 0xFFFFFF, 0, 0, 0.5);
    }
    pack.png(kAppIconFile, *icon);
}

}  // namespace assetgen
