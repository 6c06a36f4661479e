/*
 * Registers fonts from files and from memory, then checks which face a family name with bold and
 * italic flags resolves to. A style that has no face of its own comes back as the regular face
 * plus flags for synthetic bold or slant. The registry and the asset root are shared by the whole
 * process, so the fixture resets them around each test. Text fields look their face up by the
 * family name in their format, which is why a later registration can change a field that was
 * already measured.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "TextTestSupport.h"
#include "tests/support/TempFolder.h"

using platform::Font;
using platform::FontLibrary;
using textTest::kDejaVu;

namespace fs = std::filesystem;

namespace {

class FontTest : public textTest::FontReset {
protected:
    // An asset tree with fonts/<name> copies of DejaVu files.
    const fs::path& makeRoot(std::initializer_list<std::pair<const char*, const char*>> files) {
        const fs::path& root = root_.path();
        fs::create_directories(root / "assets/fonts");
        // copy_file throws when the source is missing or the target exists, so a name can be used
        // only once per test and an absent DejaVu file fails the test here.
        for (const auto& [name, source] : files) fs::copy_file(kDejaVu + source, root / "assets/fonts" / name);
        return root;
    }

    // As a member, the folder object outlives both the test body and TearDown, so the library is
    // reset before the folder object is destroyed.
    const vx::test::TempFolder root_{"vexo-fonts"};
};

TEST_F(FontTest, RegistersByTheFamilyNameInTheFile) {
    auto regular = Font::registerFont(kDejaVu + "DejaVuSansMono.ttf");
    ASSERT_TRUE(regular);
    EXPECT_EQ(regular->fontName(), "DejaVu Sans Mono");
    EXPECT_FALSE(regular->bold());
    EXPECT_EQ(Font::registerFont(kDejaVu + "DejaVuSansMono.ttf"), regular) << "same file, same font";

    auto bold = Font::registerFont(kDejaVu + "DejaVuSansMono-Bold.ttf");
    ASSERT_TRUE(bold);
    EXPECT_EQ(bold->fontName(), "DejaVu Sans Mono");
    EXPECT_TRUE(bold->bold());

    struct Case {
        bool bold, italic;
        const platform::FontFace* face;
        bool fakeBold, fakeItalic;
    };
    // Only regular and bold are registered. Asking for bold and italic together therefore gives
    // the regular face with both styles synthetic, not the real bold face with a slant.
    const Case cases[] = {
        {false, false, regular->face().get(), false, false},
        {true, false, bold->face().get(), false, false},
        {false, true, regular->face().get(), false, true},
        {true, true, regular->face().get(), true, true},
    };
    for (const Case& c : cases) {
        // The trace shows the style as one number from 0 to 3: bold adds 2 and italic 1, so bold
        // italic is 3.
        SCOPED_TRACE(c.bold * 2 + c.italic);
        auto resolved = FontLibrary::resolve("DejaVu Sans Mono", c.bold, c.italic);
        EXPECT_EQ(resolved.face.get(), c.face);
        EXPECT_EQ(resolved.synthetic.bold, c.fakeBold);
        EXPECT_EQ(resolved.synthetic.italic, c.fakeItalic);
    }
}

TEST_F(FontTest, FilesThatAreNotFontsAreRefused) {
    const vx::test::TempFolder temp("vexo-junk");
    const fs::path junk = temp.path() / "junk.ttf";
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the font is registered.
    std::ofstream(junk) << "not a font";
    EXPECT_FALSE(Font::registerFont(junk));
    EXPECT_FALSE(Font::registerFont(junk)) << "refused again without a crash";
    EXPECT_FALSE(Font::registerFont("/nonexistent/vexo/font.ttf"));
}

TEST_F(FontTest, RegistersFontsHeldInMemory) {
    std::ifstream in(kDejaVu + "DejaVuSansMono.ttf", std::ios::binary);
    // The iterators cannot convert to uint8_t, so the braces pick the range constructor; with
    // parentheses the line could be parsed as a function declaration.
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto font = Font::registerFontData(bytes, "embedded mono");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->fontName(), "DejaVu Sans Mono");
    EXPECT_EQ(Font::registerFontData(bytes, "embedded mono"), font);
    EXPECT_EQ(FontLibrary::resolve("DejaVu Sans Mono", false, false).face, font->face());
    // Shrinking keeps the start of the font and cuts the rest, so a readable beginning alone must
    // not be enough to be accepted.
    bytes.resize(bytes.size() / 3);
    EXPECT_FALSE(Font::registerFontData(bytes, "cut"));
    EXPECT_FALSE(Font::registerFontData({}, "empty"));
    // Glyphs still render once the caller's copy is gone.
    auto field = textTest::sansField("Mono");
    platform::TextFormat mono;
    mono.font = "DejaVu Sans Mono";
    field->setTextFormat(mono);
    EXPECT_GT(field->textWidth(), 0);
    EXPECT_TRUE(field->renderedBitmap());
}

// The game asks for families by the names its fonts carry in other builds; the
// alias table finds them under the asset root, with b/i/z style files beside them.
TEST_F(FontTest, AliasesFindFilesUnderTheAssetRoot) {
    fs::path root = makeRoot({{"vcr.ttf", "DejaVuSansMono.ttf"}, {"vcrb.ttf", "DejaVuSansMono-Bold.ttf"}});
    // The root has to be set before the first lookup, since the files copied above are found only
    // beneath it.
    FontLibrary::setAssetRoot(root);
    auto plain = FontLibrary::resolve("VCR OSD Mono", false, false);
    ASSERT_TRUE(plain.face);
    EXPECT_EQ(plain.face->family(), "DejaVu Sans Mono");
    auto bold = FontLibrary::resolve("VCR OSD Mono", true, false);
    ASSERT_TRUE(bold.face);
    EXPECT_TRUE(bold.face->bold());
    EXPECT_FALSE(bold.synthetic.bold);
    auto italic = FontLibrary::resolve("VCR OSD Mono", false, true);
    EXPECT_EQ(italic.face, plain.face) << "no vcri.ttf: the regular face, slanted";
    EXPECT_TRUE(italic.synthetic.italic);
}

TEST_F(FontTest, UnknownFamiliesFallBackToTheDeviceSans) {
    auto sans = FontLibrary::resolve("_sans", false, false);
    ASSERT_TRUE(sans.face);
    EXPECT_EQ(sans.face->family(), "DejaVu Sans");
    // The third name is one the alias table knows, but this test sets up no asset tree, so there
    // is no file behind it and it falls back like the others.
    for (const char* family : {"No Such Family", "", "VCR OSD Mono"}) {
        SCOPED_TRACE(family);
        EXPECT_EQ(FontLibrary::resolve(family, false, false).face, sans.face);
    }
}

// A field that measured with the fallback measures again once the real font arrives.
TEST_F(FontTest, RegisteringAFontRelaysOutFields) {
    auto field = textTest::sansField("Wide text");
    platform::TextFormat mono;
    mono.font = "DejaVu Sans Mono";
    field->setTextFormat(mono);
    // Reading the width here makes the field lay itself out with the fallback face. Without this
    // read it would first be measured after the registration, and a stale layout would go
    // unnoticed.
    double before = field->textWidth();
    ASSERT_TRUE(Font::registerFont(kDejaVu + "DejaVuSansMono.ttf"));
    auto narrow = textTest::sansField("i");
    narrow->setTextFormat(mono);
    EXPECT_NE(field->textWidth(), before);
    EXPECT_NEAR(field->textWidth(), 9 * narrow->textWidth(), 1e-9) << "every glyph as wide: the mono face";
}

}  // namespace
