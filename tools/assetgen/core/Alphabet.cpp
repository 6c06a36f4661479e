#include "tools/assetgen/core/MenuParts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "tools/assetgen/common/Lettering.h"
#include "tools/assetgen/common/Pack.h"
#include "tools/assetgen/common/Palette.h"
#include "tools/assetgen/common/SparrowAtlas.h"

namespace assetgen {

namespace {

constexpr int kWobble = 1;  // pixels each frame may shift
constexpr std::array<std::array<int, 2>, 3> kShift{{{0, 0}, {1, -1}, {-1, 1}}};

// Three frames of the same glyph, nudged so the letter shivers as it loops.
void addGlyph(SparrowAtlas& atlas, const std::string& prefix, const Image& glyph) {
    atlas.addSequence(prefix, 3, [&](int i) {
        auto frame = blank(glyph->width() + 2 * kWobble, glyph->height() + 2 * kWobble);
        stamp(*frame, *glyph, kWobble + kShift[size_t(i)][0], kWobble + kShift[size_t(i)][1]);
        return frame;
    });
}

// Bold letters narrow and short enough for the menus' longest rows (replay names, options
// labels, song names with their icons) and for the pause list's third row above the bottom
// line: condensed, cropped to their ink across and from the capitals' top down, so a row's
// ink starts at its y.
Image boldGlyph(char c) {
    constexpr double kSize = 42;
    constexpr int kOutline = 3;
    const auto glyph = [](char letter) {
        return outlinedText(Typeface::SansNarrow, std::string(1, letter), kSize, 0xFFFFFF, 0xD9DEF2, kOutline,
                            palette::kInk);
    };
    static const int capTop = inkBounds(*glyph('H'))[1];
    const auto full = glyph(c);
    const auto [left, top, right, bottom] = inkBounds(*full);
    auto cropped = blank(std::max(1, right - left + 2), int(full->height()) - capTop);
    stamp(*cropped, *full, 1 - left, -capTop);
    return cropped;
}

Image regularGlyph(std::string_view text) {
    return outlinedText(Typeface::SansBold, text, 44, 0x2A2440, 0x2A2440, 2, 0xFFFFFF);
}

}  // namespace

void writeAlphabet(Pack& pack) {
    SparrowAtlas atlas;
    for (char c = 'A'; c <= 'Z'; ++c) addGlyph(atlas, std::string(1, c) + " bold", boldGlyph(c));
    for (char c = 'a'; c <= 'z'; ++c) {
        const char upper = char(std::toupper(static_cast<unsigned char>(c)));
        addGlyph(atlas, std::string(1, c) + " lowercase", regularGlyph(std::string(1, c)));
        addGlyph(atlas, std::string(1, upper) + " capital", regularGlyph(std::string(1, upper)));
    }
    for (char c = '0'; c <= '9'; ++c) addGlyph(atlas, std::string(1, c), regularGlyph(std::string(1, c)));
    const std::pair<const char*, const char*> symbols[] = {
        {"exclamation point", "!"},
        {"apostraphie", "'"},
        {"period", "."},
        {"question mark", "?"},
        {"\"", "\""},
        {"#", "#"},
        {"$", "$"},
        {"%", "%"},
        {"&", "&"},
        {"(", "("},
        {")", ")"},
        {"+", "+"},
        {"-", "-"},
        {"@", "@"},
        {"^", "^"},
        {"_", "_"},
    };
    for (const auto& [prefix, text] : symbols) addGlyph(atlas, prefix, regularGlyph(text));
    // The space glyph is an empty cell as wide as a narrow letter.
    addGlyph(atlas, "space", blank(24, regularGlyph("a")->height()));
    atlas.write(pack, "assets/images/alphabet");
}

}  // namespace assetgen
