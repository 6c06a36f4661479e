#pragma once
#include <array>

namespace assetgen {

// The fonts the game and the engine name, and the free font each is made from.
struct FontFile {
    const char* path;    // in the pack, also the embedded resource's asset path
    const char* source;  // file in the system's DejaVu folder
    // The line's ascent in font units, 0 to keep the file's: a smaller one draws the text
    // higher in its field, so a line placed near the bottom edge keeps its descenders.
    int ascender = 0;
};

inline constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype/dejavu/";

inline constexpr std::array<FontFile, 4> kEmbeddedFonts{{
    {"assets/fonts/pixel.otf", "DejaVuSansMono-Bold.ttf"},
    {"assets/fonts/vcr.ttf", "DejaVuSansCondensed.ttf", 1408},  // narrow: long bottom lines fit
    {"vx/fonts/nokiafc22.ttf", "DejaVuSansCondensed-Bold.ttf"},
    {"vx/fonts/monsterrat.ttf", "DejaVuSans.ttf"},
}};

// The family the UI layouts name ("dejavu"), with its bold, italic and bold-italic files.
inline constexpr std::array<FontFile, 4> kLayoutFonts{{
    {"assets/fonts/dejavu.ttf", "DejaVuSans.ttf"},
    {"assets/fonts/dejavub.ttf", "DejaVuSans-Bold.ttf"},
    {"assets/fonts/dejavui.ttf", "DejaVuSans-Oblique.ttf"},
    {"assets/fonts/dejavuz.ttf", "DejaVuSans-BoldOblique.ttf"},
}};

}  // namespace assetgen
