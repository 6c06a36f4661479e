/*
 * Checks font definitions from creation to use: their defaults, style words and file names, deep
 * copies, reading from layout nodes and font strings, and moving to and from texts. A style is
 * held twice, as flags in the format and as a letter at the end of the file's base name, and many
 * checks make sure that the two agree. The tests that look fonts up first copy real font files
 * into the fixture's tree, because the expected file names depend on what is found there.
 */
#include "engine/text/VxText.h"
#include "engine/ui/util/FontDef.h"
#include "engine/ui/util/FontFixer.h"
#include "platform/text/TextField.h"
#include "tests/engine_ui_util/UITestFixture.h"

using namespace vx;
using platform::TextFormat;
using platform::TextFormatAlign;

TEST(FontDef, NewDefinitionDefaults) {
    FontDef def("vera");
    EXPECT_EQ(def.name, "vera");
    EXPECT_EQ(def.extension, ".ttf");
    EXPECT_EQ(def.file, "");
    EXPECT_EQ(def.get_size(), 0);
    EXPECT_EQ(def.format, TextFormat());
    // No border was passed in, yet one is present: the constructor fills in a default, so the
    // border can be read without a check.
    EXPECT_EQ(def.border->style, VxTextBorderStyle::NONE);
    EXPECT_EQ(def.border->color, 0u);
    EXPECT_EQ(def.border->size, 1);
    EXPECT_EQ(def.border->quality, 1);
    // The size lives in the format. set_size stores it there and returns it, and get_size gives 0
    // while the format has none.
    EXPECT_EQ(def.set_size(12), 12);
    EXPECT_EQ(def.format.size, 12);
    EXPECT_EQ(def.toString(),
              "{name:vera,size:12,file:,extension:.ttf,format:[object TextFormat],border:[object BorderDef]}");
}

TEST(FontDef, StyleWordsAndFileNames) {
    struct Case {
        const char* style;
        bool bold, italic;
        const char* file;  // from fonts/vcr.ttf
    };
    // Words match in any case, and a known one puts its letter before the extension: BoLd turns
    // fonts/vcr.ttf into fonts/vcrb.ttf. A phrase such as "bold italic" is not a known word, so it
    // counts as plain.
    const Case cases[] = {
        {"BoLd", true, false, "fonts/vcrb.ttf"},   {"b", true, false, "fonts/vcrb.ttf"},
        {"italic", false, true, "fonts/vcri.ttf"}, {"Z", true, true, "fonts/vcrz.ttf"},
        {"all", true, true, "fonts/vcrz.ttf"},     {"both", true, true, "fonts/vcrz.ttf"},
        {"bold italic", false, false, "fonts/vcr.ttf"}, {"", false, false, "fonts/vcr.ttf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        FontDef def("vcr", std::nullopt, std::string("fonts/vcr.ttf"));
        def.setFontStyle(c.style);
        EXPECT_EQ(def.format.bold, c.bold);
        EXPECT_EQ(def.format.italic, c.italic);
        EXPECT_EQ(def.file, c.file);
    }
    FontDef def("vcr", std::nullopt, std::string("fonts/vcr.ttf"));
    def.setFontStyle("bold");
    // A new style replaces the old letter and does not add a second one: vcrb becomes vcri, not
    // vcrbi. The empty style then takes the letter away again.
    def.setFontStyle("italic");
    EXPECT_EQ(def.file, "fonts/vcri.ttf");
    def.setFontStyle("");
    EXPECT_EQ(def.file, "fonts/vcr.ttf");
    FontDef jazz("jazz", std::nullopt, std::string("fonts/jazz.ttf"));
    jazz.setFontStyle("");  // a base name ending in z is a styled file
    EXPECT_EQ(jazz.file, "fonts/jaz.ttf");

    EXPECT_EQ(FontDef::getFontExtension(std::string("a")), "");
    // Only the last extension is reported, while stripping repeats until no font extension is
    // left, so a.ttf.ttf becomes a.
    EXPECT_EQ(FontDef::getFontExtension(std::string("a.otf.ttf")), ".ttf");
    EXPECT_EQ(FontDef::getFontExtension(std::nullopt), "");
    EXPECT_EQ(FontDef::stripFontExtensions(std::string("a.ttf.ttf")), "a");
    EXPECT_EQ(FontDef::stripFontExtensions(std::nullopt), std::nullopt);
    // The style letter is found in either case and comes back in lower case. A name that is
    // nothing but an extension has no letter to read.
    EXPECT_EQ(FontDef::getFontStyle(std::string("fonts/veraB.otf")), "b");
    EXPECT_EQ(FontDef::getFontStyle(std::string(".ttf")), "");
    EXPECT_EQ(FontDef::getFontStyle(std::nullopt), "");
}

TEST(FontDef, CloneIsDeep) {
    TextFormat format(std::string("f"), std::nullopt, 0xFF00FF00u, true);
    format.letterSpacing = 2;
    // Set only so that the copy can be seen to leave it out.
    format.blockIndent = 4;
    FontDef def("n", std::string(".otf"), std::string("f.otf"), format, BorderDef(VxTextBorderStyle::SHADOW, 7));
    FontDef copy = def.clone();
    EXPECT_EQ(copy.get_size(), 0);  // no size in the format
    EXPECT_EQ(copy.extension, ".otf");
    EXPECT_EQ(copy.format.color, 0xFF00FF00u);
    EXPECT_EQ(copy.format.letterSpacing, 2);
    EXPECT_EQ(copy.format.blockIndent, std::nullopt);  // not copied
    EXPECT_EQ(copy.border->style, VxTextBorderStyle::SHADOW);
    // The copy's format and border are both changed, then the original is read again. A border
    // shared between the two would turn the 7 below into 9.
    copy.format.bold = false;
    copy.border->color = 9;
    EXPECT_EQ(def.format.bold, true);
    EXPECT_EQ(def.border->color, 7u);
    def.set_size(14);
    EXPECT_EQ(def.clone().get_size(), 14);
}

using FontDefAssets = UITest;

TEST_F(FontDefAssets, FromLayoutNodes) {
    // The plain and bold files sit side by side under names that differ only by the b, which lets
    // style="bold" lead from vera to verab.ttf.
    copyFont("assets/fonts/vera.ttf");
    copyFont("assets/fonts/verab.ttf", "DejaVuSans-Bold.ttf");

    struct Case {
        const char* xml;
        const char *name, *file;
        int size;
        uint32_t color;
        TextFormatAlign align;
        bool bold;
        VxTextBorderStyle border;
        uint32_t borderColor;
        double borderQuality;
    };
    // The bare node shows what missing attributes give: size 8, opaque white, left alignment and
    // no border. In the second, 0xff0000 becomes opaque 0xFFFF0000, and the outline shorthand
    // supplies both border style and colour.
    const Case cases[] = {
        {"<text/>", "", "", 8, 0xFFFFFFFF, TextFormatAlign::LEFT, false, VxTextBorderStyle::NONE, 0, 0},
        {R"(<text font="vera" style="bold" size="12" color="0xff0000" align="CENTER" outline="0xFF000000"/>)",
         "vera", "assets/fonts/verab.ttf", 12, 0xFFFF0000, TextFormatAlign::CENTER, true,
         VxTextBorderStyle::OUTLINE, 0xFF000000, 0},
        {R"(<text font="vera" size="9" border="shadow" border_quality="1"/>)", "vera", "assets/fonts/vera.ttf", 9,
         0xFFFFFFFF, TextFormatAlign::LEFT, false, VxTextBorderStyle::SHADOW, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        auto def = FontDef::fromXML(node(c.xml));
        EXPECT_EQ(def.name, c.name);
        EXPECT_EQ(def.file, c.file);
        EXPECT_EQ(def.get_size(), c.size);
        EXPECT_EQ(def.format.color, c.color);
        EXPECT_EQ(def.format.align, c.align);
        EXPECT_EQ(def.format.bold, c.bold);
        EXPECT_EQ(def.format.italic, false);
        EXPECT_EQ(def.border->style, c.border);
        EXPECT_EQ(def.border->color, c.borderColor);
        EXPECT_EQ(def.border->quality, c.borderQuality);
    }

    const std::pair<const char*, TextFormatAlign> aligns[] = {
        {"justify", TextFormatAlign::JUSTIFY}, {"Right", TextFormatAlign::RIGHT},
        {"left", TextFormatAlign::LEFT},       {"middle", TextFormatAlign::LEFT},
    };
    // Alignment words match in any case, and an unknown one such as middle falls back to LEFT.
    for (const auto& [align, expected] : aligns)
        EXPECT_EQ(FontDef::fromXML(node(std::string("<t align=\"") + align + "\"/>")).format.align, expected);
    // A size that can't be read gives 0, not the 8 used when the attribute is missing, whereas an
    // unreadable colour throws.
    EXPECT_EQ(FontDef::fromXML(node(R"(<t size="junk"/>)")).get_size(), 0);
    EXPECT_THROW(FontDef::fromXML(node(R"(<t color="junk"/>)")), std::runtime_error);
}

TEST_F(FontDefAssets, FontStringsToNameAndFile) {
    copyFont("assets/fonts/vera.ttf");
    copyFont("assets/fonts/verab.ttf", "DejaVuSans-Bold.ttf");

    FontDef bare("");
    // Without an extension the string is kept as the name and the file is found by adding .ttf.
    // The next block gives the extension and reaches the same name and file, because it is cut
    // from the name.
    bare.fromStr("assets/fonts/vera");
    EXPECT_EQ(bare.name, "assets/fonts/vera");
    EXPECT_EQ(bare.file, "assets/fonts/vera.ttf");

    FontDef withExt("");
    withExt.fromStr("assets/fonts/vera.ttf");
    EXPECT_EQ(withExt.name, "assets/fonts/vera");
    EXPECT_EQ(withExt.file, "assets/fonts/vera.ttf");
    EXPECT_EQ(withExt.extension, ".ttf");

    FontDef styled("");
    styled.fromStr("assets/fonts/verab.ttf");  // a styled file keeps its name and style
    EXPECT_EQ(styled.name, "assets/fonts/verab.ttf");
    EXPECT_EQ(styled.file, "assets/fonts/verab.ttf");
    EXPECT_EQ(styled.format.bold, true);

    // Registers the file under a name of its own, so that a string which is no path can still lead
    // to it.
    FontFixer::add("assets/fonts/vera.ttf", "Body");
    FontDef registered("");
    registered.fromStr("Body");
    EXPECT_EQ(registered.file, "assets/fonts/vera.ttf");

    // The definition starts with a name and file so the test can see what survives. The final i of
    // nothingi is read as italic, which turns old.ttf into oldi.ttf, while the name stays as it
    // was.
    FontDef unknown("keep", std::nullopt, std::string("old.ttf"));
    unknown.fromStr("nothingi");  // names no font: only the style and the file's letter change
    EXPECT_EQ(unknown.name, "keep");
    EXPECT_EQ(unknown.file, "oldi.ttf");
    EXPECT_EQ(unknown.format.italic, true);

    FontDef deep("");
    // The second argument is the recursion depth. The same string found its file when no depth was
    // given, so the empty file here comes from the limit and not from a failed lookup.
    deep.fromStr("assets/fonts/vera", 4);  // past the recursion limit: nothing happens
    EXPECT_EQ(deep.file, "");
}

TEST_F(FontDefAssets, AppliedToTextsAndCopiedBack) {
    copyFont("assets/fonts/vera.ttf");
    auto text = VxSprite::create<VxText>(0, 0, 100, std::string("hello"));
    // Set before the font is applied, so the test can tell an alignment that was kept from one
    // that was written.
    text->set_alignment("right");

    FontDef def("vera", std::nullopt, std::string("assets/fonts/vera.ttf"));
    def.set_size(14);
    def.format.color = 0xFF00FF00;
    def.format.leading = 3;
    def.border = BorderDef(VxTextBorderStyle::OUTLINE, 0xFF000000);
    def.applyVx(*text);
    EXPECT_EQ(text->get_font(), "DejaVu Sans");  // the text names the file's family
    EXPECT_EQ(text->get_size(), 14);
    EXPECT_EQ(text->get_alignment(), "right");  // no alignment in the format: kept
    EXPECT_EQ(text->borderStyle, VxTextBorderStyle::OUTLINE);
    EXPECT_EQ(text->textField->defaultTextFormat().leading, 3);

    def.format.align = TextFormatAlign::START;
    // Clearing the colour leaves the format without one, so this apply has no colour to set.
    def.format.color.reset();
    // The first target may be null; the text is still styled.
    def.apply(nullptr, text.get());
    EXPECT_EQ(text->get_alignment(), "left");  // any other alignment is left

    // A copy finds the file again through the registry that the font lookup fills.
    EXPECT_EQ(FontDef::copyFromVxText(*text).file, "");
    // The text knows only its font family, not the file it came from. Until this call the copy's
    // file is empty; afterwards the registry leads from the family back to the path.
    FontFixer::add("assets/fonts/vera.ttf");
    auto copy = FontDef::copyFromVxText(*text);
    EXPECT_EQ(copy.file, "assets/fonts/vera.ttf");
    EXPECT_EQ(copy.get_size(), 14);
    EXPECT_EQ(copy.border->style, VxTextBorderStyle::OUTLINE);
    EXPECT_EQ(copy.border->color, 0xFF000000u);

    FontDef sized("x");
    sized.set_size(20);
    // Works on the bare text field, without the VxText around it, and returns the same field it
    // was given.
    EXPECT_EQ(&sized.applyTxt(*text->textField), text->textField.get());
    EXPECT_EQ(text->textField->getTextFormat().size, 20);
}
