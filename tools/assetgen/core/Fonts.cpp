// Free fonts copied under the names the game and the engine use. Text fields reach
// them by family through the alias table of platform/text (Font.cpp), which maps
// "VCR OSD Mono", "Pixel Arial 11 Bold", "Nokia Cellphone FC Small" and "Monsterrat"
// to these files.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/assetgen/Generators.h"
#include "tools/assetgen/common/FontFiles.h"
#include "tools/assetgen/common/Pack.h"

namespace assetgen {

namespace {

// The font's bytes with the ascender of its horizontal header ("hhea") set.
std::vector<std::uint8_t> withAscender(std::vector<std::uint8_t> font, int ascender, const std::string& name) {
    const auto u16 = [&](std::size_t at) { return std::size_t(font.at(at) << 8 | font.at(at + 1)); };
    const std::size_t tables = u16(4);
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = 12 + 16 * i;
        if (std::string(font.begin() + long(record), font.begin() + long(record) + 4) != "hhea") continue;
        const std::size_t at = (u16(record + 8) << 16 | u16(record + 10)) + 4;
        font.at(at) = std::uint8_t(ascender >> 8 & 0xFF);
        font.at(at + 1) = std::uint8_t(ascender & 0xFF);
        return font;
    }
    throw std::runtime_error(name + " has no horizontal header");
}

}  // namespace

void generateFonts(Pack& pack) {
    for (const auto& set : {kEmbeddedFonts, kLayoutFonts})
        for (const auto& font : set) {
            const std::string source = std::string(kSystemFontFolder) + font.source;
            if (!font.ascender) {
                pack.copy(font.path, source);
                continue;
            }
            pack.copy(font.path, source, [&](std::vector<std::uint8_t> bytes) {
                return withAscender(std::move(bytes), font.ascender, source);
            });
        }
    pack.text("assets/fonts/fonts_go_here.txt", "");
}

}  // namespace assetgen
