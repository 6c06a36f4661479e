/*
 * Checks how font names and style words become asset paths, and how the font registry maps names
 * to files. The tests that need files copy system DejaVu fonts into the fixture's temporary asset
 * tree and compare the returned ids as strings. Registry entries are static state, so the fixture
 * resets them before and after each of its tests. The table of style words touches no files and
 * runs without the fixture.
 */
#include "engine/ui/util/FontFixer.h"
#include "engine/ui/util/UFonts.h"
#include "tests/engine_ui_util/UITestFixture.h"

using namespace vx;

using UFonts = UITest;

TEST_F(UFonts, FontIdsFromNameAndStyle) {
    copyFont("assets/fonts/vera.ttf");
    copyFont("assets/fonts/verab.ttf", "DejaVuSans-Bold.ttf");
    copyFont("assets/fonts/only.otf", "DejaVuSansMono.ttf");

    EXPECT_EQ(U::font("vera", "Bold"), "assets/fonts/verab.ttf");
    // copyFont only writes files; the font() call above is what put this entry in the registry, so
    // at() would throw if it ran first.
    EXPECT_EQ(FontFixer::name2File().at("DejaVu Sans"), "assets/fonts/verab.ttf");  // registered by family
    EXPECT_EQ(U::font("assets/fonts/vera", ""), "assets/fonts/vera.ttf");
    // The style letter lands after an extension already there; neither form exists.
    EXPECT_EQ(U::font("assets/fonts/vera.ttf", "italic"), "assets/fonts/vera.ttfi");
    EXPECT_EQ(U::font("only"), "assets/fonts/only.otf");  // ".ttf" missing, ".otf" there
    // With neither extension on disk the default ".ttf" path is still returned, so a result does
    // not prove that the file exists.
    EXPECT_EQ(U::font("nothing", "z"), "assets/fonts/nothingz.ttf");
    EXPECT_EQ(U::font("x", "", ".otf"), "assets/fonts/x.otf");
}

TEST(UFontNames, StyleWords) {
    const std::pair<const char*, const char*> styles[] = {
        {"", ""},         {"b", "b"},         {"BOLD", "b"},  {"i", "i"},         {"Italic", "i"},
        {"z", "z"},       {"bi", "z"},        {"boldi", "z"}, {"ibold", "z"},     {"italic-bold", "z"},
        {"bolditalic", "z"}, {"bold-italic", "z"}, {"ib", "z"}, {"italicbold", "z"}, {"none", ""},
        {"normal", ""},   {"regular", ""},    {"heavy", ""},  {"bold italic", ""},
    };
    // Case is ignored, and a word outside the known spellings adds no letter: "bold-italic" gives
    // z, but "bold italic" with a space gives nothing.
    for (const auto& [style, letter] : styles) {
        EXPECT_EQ(U::_font("vera", style), std::string("assets/fonts/vera") + letter) << style;
        EXPECT_EQ(U::fontStr("assets/fonts/vera", style), std::string("assets/fonts/vera") + letter) << style;
    }
}

TEST_F(UFonts, FontFixerRegistry) {
    copyFont("assets/fonts/vera.ttf");
    copyFont("assets/fonts/mono.otf", "DejaVuSansMono.ttf");
    writeFile("assets/fonts/fake.ttf", "not a font");

    EXPECT_EQ(FontFixer::add("assets/fonts/missing.ttf"), "assets/fonts/missing.ttf");
    EXPECT_TRUE(FontFixer::name2File().empty());
    // The file exists but cannot be read as a font, so the path comes back unchanged and nothing
    // is registered, just as for a missing file.
    EXPECT_EQ(FontFixer::add("assets/fonts/fake.ttf"), "assets/fonts/fake.ttf");
    EXPECT_TRUE(FontFixer::name2File().empty());

    EXPECT_EQ(FontFixer::add("assets/fonts/vera.ttf", "Body"), "assets/fonts/vera.ttf");
    EXPECT_EQ(FontFixer::add("assets/fonts/mono.otf", "Body"), "assets/fonts/vera.ttf");  // name taken: kept
    EXPECT_EQ(FontFixer::fix("Body"), "assets/fonts/vera.ttf");
    EXPECT_EQ(FontFixer::fix("Unknown"), "Unknown");

    // The mono file is stored under its family; an ".otf" string is still looked up as a name.
    EXPECT_EQ(FontFixer::add("assets/fonts/mono.otf"), "assets/fonts/mono.otf");
    EXPECT_EQ(FontFixer::fix("DejaVu Sans Mono"), "assets/fonts/mono.otf");
    EXPECT_EQ(FontFixer::add("assets/fonts/mono.otf", "x.otf"), "assets/fonts/mono.otf");
    EXPECT_EQ(FontFixer::fix("x.otf"), "assets/fonts/mono.otf");
    // A string holding ".ttf" is never looked up, even when it is a key.
    EXPECT_EQ(FontFixer::add("assets/fonts/vera.ttf", "y.ttf"), "assets/fonts/vera.ttf");
    EXPECT_EQ(FontFixer::fix("y.ttf"), "y.ttf");
}
