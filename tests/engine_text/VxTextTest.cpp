/*
 * Drives a text object through its setters and checks what reaches the text field, the stored
 * values, the regeneration flag and the bitmap. A setter that changes the look marks the graphic
 * as stale, and regenGraphic() brings it up to date and clears the mark. Several tests therefore
 * regenerate first, so that the flag they check afterwards can come only from the call under test.
 * The closing tests look at pixels and at bitmap sizes for extreme input.
 */
#include "tests/engine_text/TextFixture.h"

#include <filesystem>

#include "platform/runtime/Properties.h"
#include "tests/support/TempFolder.h"

using vx::VxText;
using vx::VxTextBorderStyle;
using vx::VxTextFormat;

TEST_F(TextTest, EmptyTextIsOneLineHighAndKeepsItsSizeWhenEmptied) {
    auto empty = text("");
    EXPECT_EQ(empty->text, "");
    EXPECT_GT(empty->get_height(), VxText::VERTICAL_GUTTER);

    auto t = text("hello\nworld", 100);
    const double twoLines = t->get_height();
    EXPECT_GT(twoLines, empty->get_height());
    // Held to show that emptying the text keeps the same graphic object, not just an equal size.
    auto graphic = t->graphic;
    t->set_text("");
    EXPECT_TRUE(t->needsRegen());
    EXPECT_DOUBLE_EQ(t->get_height(), twoLines);
    EXPECT_EQ(t->graphic, graphic) << "a same-sized rebuild reuses the bitmap";
    auto& px = pixels(*t);
    // As the bitmap is reused, its old glyphs must be cleared: every pixel has to end fully
    // transparent.
    for (int y = 0; y < px.height(); ++y)
        for (int x = 0; x < px.width(); ++x) ASSERT_EQ(px.getPixel32(x, y) >> 24, 0u);

    t->set_text("same");
    t->regenGraphic();
    // Setting the text it already has must not mark the graphic as stale.
    t->set_text("same");
    EXPECT_FALSE(t->needsRegen());
}

TEST_F(TextTest, FieldWidthChoosesAutoSizeOrAWrappedBlock) {
    auto line = text("a fairly long line of text", 0);
    EXPECT_TRUE(line->get_autoSize());
    EXPECT_FALSE(line->get_wordWrap());
    // A width above 0 fixes the field and turns wrapping on. The fraction is cut off rather than
    // rounded, so 60.75 gives a graphic 60 wide.
    auto block = text("a fairly long line of text", 60.75);
    EXPECT_FALSE(block->get_autoSize());
    EXPECT_TRUE(block->get_wordWrap());
    EXPECT_EQ(block->graphic->width, 60);
    EXPECT_GT(block->get_height(), line->get_height()) << "wrapped onto several lines";

    // A size change makes a new graphic under a fresh key and lets the old one go.
    auto old = block->graphic;
    // The key is copied to look it up after the change. Holding the old graphic keeps its address
    // in use, so the new one cannot pass for it by chance, and the cache must still let go of the
    // key.
    auto oldKey = *old->key;
    block->set_fieldWidth(120);
    block->regenGraphic();
    EXPECT_NE(block->graphic, old);
    EXPECT_EQ(vx::BitmapCache::instance().get(oldKey), nullptr);
    EXPECT_EQ(block->graphic->key->rfind("text", 0), 0u);
}

TEST_F(TextTest, BorderSettersAndSetFormat) {
    auto t = text("x");
    t->regenGraphic();
    t->set_borderColor(0xFFFF0000);
    t->set_borderSize(3);
    t->set_borderQuality(0.5);
    EXPECT_FALSE(t->needsRegen()) << "no border style: values are only stored";
    EXPECT_DOUBLE_EQ(t->borderSize, 3);
    // Choosing a style makes the stored colour, size and quality visible, hence the rebuild.
    t->set_borderStyle(VxTextBorderStyle::OUTLINE);
    EXPECT_TRUE(t->needsRegen());
    t->regenGraphic();
    // The quality is capped at 1, so this moves it from 0.5 to 1, a real change that needs a
    // rebuild.
    t->set_borderQuality(2);
    EXPECT_DOUBLE_EQ(t->borderQuality, 1);
    EXPECT_TRUE(t->needsRegen());

    // Size and quality are not passed, so the border size of 3 set above falls back to 1. The
    // missing font selects the default one.
    t->setFormat(std::nullopt, 20, 0xFF00FF00, "center", VxTextBorderStyle::SHADOW, 0xFF000000);
    EXPECT_DOUBLE_EQ(t->borderSize, 1);
    EXPECT_DOUBLE_EQ(t->borderQuality, 1);
    EXPECT_EQ(t->get_size(), 20);
    EXPECT_EQ(t->get_alignment(), "center");
    EXPECT_EQ(t->get_font(), vx::VxAssets::FONT_DEFAULT);

    t->regenGraphic();
    // The alpha of a text colour is ignored: 0x8000FF00 counts as the 0xFF00FF00 already set, so
    // nothing is marked as stale.
    t->set_color(0x8000FF00);  // only the alpha differs
    EXPECT_EQ(t->color, 0xFF00FF00u);
    EXPECT_FALSE(t->needsRegen());
}

TEST_F(TextTest, MarkupFormatsTheFieldRanges) {
    auto t = text("");
    auto red = VxTextFormat::create(0xFF0000, true);
    auto blue = VxTextFormat::create(0x0000FF);
    // The stripped text has "bold" at 0..4, " and " at 4..9 and "blue" at 9..13, which are the
    // ranges queried below. The formats are in the field once regenGraphic() has run.
    t->applyMarkup("*bold* and _blue_", {{red, "*"}, {blue, "_"}});
    EXPECT_EQ(t->text, "bold and blue");
    t->regenGraphic();
    auto& field = *t->textField;
    EXPECT_EQ(field.getTextFormat(0, 4).color, 0xFF0000u);
    EXPECT_EQ(field.getTextFormat(0, 4).bold, true);
    EXPECT_EQ(field.getTextFormat(4, 9).color, 0xFFFFFFu);
    EXPECT_EQ(field.getTextFormat(9, 13).color, 0x0000FFu);

    // Later ranges win where they overlap; a range past the text is skipped.
    t->addFormat(blue, 2, 4).addFormat(red, 40, 50);
    t->regenGraphic();
    EXPECT_EQ(field.getTextFormat(2, 4).color, 0x0000FFu);

    // Drops both red ranges, 0..4 and 40..50. Blue still covers 2..4, so 0..2 is the part that
    // must return to white.
    t->removeFormat(red);
    t->regenGraphic();
    EXPECT_EQ(field.getTextFormat(0, 2).color, 0xFFFFFFu);
    // An unset bold would count as true and fail: the field must say explicitly that the text is
    // not bold.
    EXPECT_FALSE(field.getTextFormat(0, 2).bold.value_or(true)) << "a removed range leaves no bold behind";

    // Without rules the call does nothing, so even the text stays as it was.
    t->applyMarkup("*kept*", {});
    EXPECT_EQ(t->text, "bold and blue");
    t->clearFormats();
    t->regenGraphic();
    EXPECT_EQ(field.getTextFormat().color, 0xFFFFFFu);
}

// After destroy() the field is gone, yet setters still store values and getters answer with
// neutral ones such as 0 and false. The last three calls have no expectation of their own; they
// just have to return normally.
TEST_F(TextTest, DestroyIsSafeTwiceAndLeavesOnlyStorage) {
    auto t = text("bye");
    t->destroy();
    t->destroy();
    EXPECT_EQ(t->textField, nullptr);
    t->set_text("still stored");
    EXPECT_EQ(t->text, "still stored");
    EXPECT_DOUBLE_EQ(t->get_fieldWidth(), 0);
    EXPECT_FALSE(t->get_autoSize());
    t->set_fieldWidth(10);
    t->regenGraphic();
    t->calcFrame(true);
}

TEST_F(TextTest, PropertiesByNameGoThroughTheSetters) {
    auto t = text("one");
    t->regenGraphic();
    EXPECT_TRUE(platform::setProperty(*t, "text", platform::Dynamic(std::string("two"))));
    // The field has the new text at once, while the bitmap waits for the next regeneration.
    EXPECT_EQ(t->textField->text(), "two");
    EXPECT_TRUE(t->needsRegen());
    // Ending at 1 shows that the value passed through the capping setter and was not written
    // straight to the member.
    EXPECT_TRUE(platform::setProperty(*t, "borderQuality", platform::Dynamic(3.0)));
    EXPECT_DOUBLE_EQ(t->borderQuality, 1);
    EXPECT_TRUE(platform::setProperty(*t, "alpha", platform::Dynamic(0.5)));  // the sprite's own
    EXPECT_DOUBLE_EQ(t->colorTransform.alphaMultiplier, 0.5);
    EXPECT_EQ(platform::getProperty(*t, "size").asInt(), 16);
}

TEST_F(TextTest, FontAssetIdsBecomeTheirFamilyNames) {
    namespace fs = std::filesystem;
    const fs::path font = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    // The test needs a real font file and is skipped on systems without this one.
    if (!fs::exists(font)) GTEST_SKIP() << "no DejaVu font";
    const vx::test::TempFolder temp("vexo-text-font");
    const fs::path& root = temp.path();
    fs::create_directories(root / "assets" / "fonts");
    // Placed below the folder that becomes the asset base, so the relative id used further down
    // finds it.
    fs::copy_file(font, root / "assets" / "fonts" / "mono.ttf", fs::copy_options::overwrite_existing);
    platform::Assets::setBaseFolder(root);
    auto t = text("x");
    t->set_font("assets/fonts/mono.ttf");
    EXPECT_EQ(t->get_font(), "DejaVu Sans Mono");
    EXPECT_TRUE(t->get_embedded());
    // A name that matches no asset is kept as the family name itself.
    t->set_font("Not An Asset");
    EXPECT_EQ(t->get_font(), "Not An Asset");
    t->set_font(std::nullopt);
    EXPECT_EQ(t->get_font(), vx::VxAssets::FONT_DEFAULT);
    // Choosing a system font also switches the text away from embedded fonts.
    t->set_systemFont("Serif");
    EXPECT_FALSE(t->get_embedded());
    EXPECT_EQ(t->get_systemFont(), "Serif");
    platform::Assets::reset();
}

// A text without a border is copied onto its cleared bitmap: the pixels are those of
// the field's rendering blended over transparency, edges of partial alpha included.
TEST_F(TextTest, PlainTextPixelsAreTheFieldBlendedOverNothing) {
    for (const char* s : {"Score: 1234", "Wj,!", "a"}) {
        auto t = text(s, 0, 24);
        auto& drawn = pixels(*t);
        auto rendered = t->textField->renderedBitmap();
        auto expected = platform::BitmapData::create(drawn.width(), drawn.height(), true, 0);
        expected->draw(*rendered);
        int partial = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                uint32_t p = drawn.getPixel32(x, y);
                ASSERT_EQ(p, expected->getPixel32(x, y)) << s << " at " << x << ", " << y;
                // Adds 1 for a pixel that is neither fully clear nor fully opaque.
                partial += (p >> 24) != 0 && (p >> 24) != 255;
            }
        EXPECT_GT(partial, 0) << s << ": edges of partial alpha are compared too";
    }
}

// A text of any length or box width, with any border, gets a bitmap within the layout's
// bounds: a song's million-letter name, 300,000 lines, a script's box a billion pixels wide.
TEST_F(TextTest, AHugeTextOrBoxGetsABoundedBitmap) {
    std::string lines;
    for (int i = 0; i < 300000; ++i) lines += "line\n";
    const struct {
        const char* name;
        std::string text;
        double fieldWidth;
    } cases[] = {
        {"a million letters", std::string(1000000, 'M'), 0},
        {"300,000 lines", lines, 150},
        {"a box a billion pixels wide", "short", 1e9},
    };
    // The widest bitmap allowed is the layout's maximum text width plus a gutter on either side.
    const double most = platform::kMaxTextWidth + 2 * platform::kTextGutter;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = text(c.text, c.fieldWidth);
        // The border size is extreme as well, so a bitmap that grew with its border would break
        // the limits below.
        t->setBorderStyle(vx::VxTextBorderStyle::OUTLINE, 0x80000000, 1e6, 1);
        auto& drawn = pixels(*t);
        EXPECT_LE(drawn.width(), most);
        EXPECT_LE(drawn.height(), platform::kMaxTextHeight + vx::VxText::VERTICAL_GUTTER);
        EXPECT_GT(drawn.width(), 0);
    }
}
