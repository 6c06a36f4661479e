// The fonts the pack makes from free fonts: each under the family the game names it by, the
// same bytes on disk and in the embedded table, and the bottom-line font's letters whole in
// a one-line field.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/assets/AssetId.h"
#include "platform/assets/EmbeddedResources.h"
#include "platform/files/Files.h"
#include "platform/text/FontFace.h"
#include "platform/text/TextLayout.h"
#include "tests/support/BuiltInTable.h"

namespace {

const std::filesystem::path kPackRoot = VEXO_ASSET_TREE;

// A text naming a font by its file resolves it by the family the file carries, and the
// engine registers the embedded copies first: a family shared with another face, or
// embedded bytes that differ from the file, draw the text in another face.
TEST(MadeFonts, EachCarriesItsOwnFamilyOnDiskAndEmbedded) {
    ASSERT_TRUE(vx::test::useBuiltInTable());
    const struct {
        const char* path;
        const char* family;
    } fonts[] = {{"assets/fonts/vcr.ttf", "VCR OSD Mono"},
                 {"assets/fonts/pixel.otf", "Pixel Arial 11 Bold"},
                 {"vx/fonts/nokiafc22.ttf", "Nokia Cellphone FC Small"},
                 {"vx/fonts/monsterrat.ttf", "Monsterrat"}};
    for (const auto& font : fonts) {
        SCOPED_TRACE(font.path);
        auto file = platform::files::readBytes(kPackRoot / font.path);
        ASSERT_TRUE(file);
        auto embedded = platform::EmbeddedResources::find(
            platform::embeddedResourceName(platform::EmbeddedResources::kFontPrefix, font.path));
        ASSERT_TRUE(embedded);
        EXPECT_TRUE(std::equal(file->begin(), file->end(), embedded->begin(), embedded->end()));
        std::string error;
        auto face = platform::FontFace::openData(*file, font.path, error);
        ASSERT_TRUE(face) << error;
        EXPECT_EQ(face->family(), font.family);
    }
    platform::EmbeddedResources::clear();
}

// One line at 16 px is 18 pixels tall (the menus put it 18 above the bottom edge), and every
// letter, with the 1 px outline those lines draw, stays between the field's top and bottom.
TEST(MadeFonts, BottomLineFontKeepsEveryLetterInAnEighteenPixelLine) {
    constexpr double kSize = 16, kOutline = 1;
    std::string error;
    auto face = platform::FontFace::open((kPackRoot / "assets/fonts/vcr.ttf").string(), error);
    ASSERT_TRUE(face) << error;
    const auto m = face->metrics(kSize);
    EXPECT_EQ(m.ascent + m.descent + 2 * platform::kTextGutter, 18);
    std::vector<char32_t> letters;
    for (char32_t c = U'!'; c <= U'~'; ++c) letters.push_back(c);
    for (char32_t c = 0xC0; c <= 0xFF; ++c) letters.push_back(c);
    for (char32_t c : letters) {
        const auto& glyph = face->image(c, kSize, {});
        ASSERT_GT(glyph.height, 0) << "U+" << std::hex << unsigned(c) << " has no ink";
        EXPECT_LE(glyph.top + kOutline, m.ascent + platform::kTextGutter) << "U+" << std::hex << unsigned(c);
        EXPECT_LE(glyph.height - glyph.top + kOutline, m.descent + platform::kTextGutter)
            << "U+" << std::hex << unsigned(c);
    }
}

}  // namespace
