#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace assetgen {

// The fonts the game and the engine name, and the free font each is made from.
struct FontFile {
    const char* path;    // in the pack, also the embedded resource's asset path
    const char* source;  // file in the system's DejaVu folder
    // The family the made font carries, null to keep the file's. Texts that name the font by
    // its file reach it by this name, so each made font needs one of its own.
    const char* family = nullptr;
    // Units per em and the line's ascent and descent (the horizontal header's, in font units),
    // 0 to keep the file's. More units per em draw the same outlines smaller at a size.
    int unitsPerEm = 0;
    int ascender = 0;
    int descender = 0;
};

inline constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype/dejavu/";

// The bottom-line font: 160 units a pixel at 16 px, so a line is 11 + 3 pixels and a one-line
// field with its 2 px gutters 18 pixels tall; every Latin-1 letter, with a 1 px outline, stays
// inside the field (the tallest accent reaches 11.9 px up, '|' 3.02 px down).
inline constexpr std::array<FontFile, 4> kEmbeddedFonts{{
    {"assets/fonts/pixel.otf", "DejaVuSansMono-Bold.ttf", "Pixel Arial 11 Bold"},
    {"assets/fonts/vcr.ttf", "DejaVuSansCondensed.ttf", "VCR OSD Mono", 2560, 1760, -480},  // narrow: long lines fit
    {"vx/fonts/nokiafc22.ttf", "DejaVuSansCondensed-Bold.ttf", "Nokia Cellphone FC Small"},
    {"vx/fonts/monsterrat.ttf", "DejaVuSans.ttf", "Monsterrat"},
}};

// The family the UI layouts name ("dejavu"), with its bold, italic and bold-italic files.
inline constexpr std::array<FontFile, 4> kLayoutFonts{{
    {"assets/fonts/dejavu.ttf", "DejaVuSans.ttf"},
    {"assets/fonts/dejavub.ttf", "DejaVuSans-Bold.ttf"},
    {"assets/fonts/dejavui.ttf", "DejaVuSans-Oblique.ttf"},
    {"assets/fonts/dejavuz.ttf", "DejaVuSans-BoldOblique.ttf"},
}};

// The font made from `font.source`: its bytes with the family and metrics of `font` set.
// Throws when the file cannot be read or is not a font these edits understand.
std::vector<std::uint8_t> madeFont(const FontFile& font);

}  // namespace assetgen
