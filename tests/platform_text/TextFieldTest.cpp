/*
 * Drives a text field through its public calls and checks formats over character ranges, the
 * default format, appended text and the drawn picture. A format is a set of optional values:
 * setting one changes just the values it holds, and reading a range back leaves empty whatever
 * differs within it. The tests therefore read colours one character at a time, and judge pictures
 * by scanning the bitmap for pixels that are not fully transparent.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "TextTestSupport.h"
#include "platform/bitmap/BitmapData.h"

using platform::TextFormat;
using textTest::sansField;

namespace {

class TextFieldTest : public textTest::FontReset {};

// Colours of every character, read back through getTextFormat one character at a time.
std::vector<uint32_t> colours(const platform::TextField& f) {
    std::vector<uint32_t> out;
    // A range of one character cannot hold two colours, so the value is present; on a mixed range
    // value() would throw.
    for (int i = 0; i < static_cast<int>(f.text().size()); ++i) out.push_back(f.getTextFormat(i, i + 1).color.value());
    return out;
}

TEST_F(TextFieldTest, SetTextFormatRanges) {
    struct Case {
        int begin, end;
        std::vector<uint32_t> colours;
    };
    // Ranges are half open: 1 to 3 colours characters 1 and 2. An end of -1 means one character
    // when the begin is given, and the whole text when both are -1. Bounds outside the text are
    // clipped, so -5 to 2 acts as 0 to 2, while an empty, reversed or wholly outside range changes
    // nothing.
    const Case cases[] = {
        {-1, -1, {9, 9, 9, 9}},
        {1, -1, {0, 9, 0, 0}},
        {1, 3, {0, 9, 9, 0}},
        {2, 2, {0, 0, 0, 0}},
        {3, 1, {0, 0, 0, 0}},
        {2, 100, {0, 0, 9, 9}},
        {-5, 2, {9, 9, 0, 0}},
        {7, -1, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.begin) + "," + std::to_string(c.end));
        auto f = sansField("abcd");
        TextFormat red;
        red.color = 9;
        f->setTextFormat(red, c.begin, c.end);
        EXPECT_EQ(colours(*f), c.colours);
    }
}

TEST_F(TextFieldTest, OnlyTheFieldsSetInTheFormatChange) {
    auto f = sansField("abcd", 20);
    TextFormat bold;
    bold.bold = true;
    f->setTextFormat(bold, 0, 2);
    TextFormat blue;
    blue.color = 0x0000FF;
    // The two ranges overlap at character 1 alone: character 0 is bold, 1 is bold and blue, 2 is
    // blue and 3 is neither.
    f->setTextFormat(blue, 1, 3);
    TextFormat second = f->getTextFormat(1, 2);
    // Comparing an optional with a plain value also checks that it is set, since an empty one
    // equals no value.
    EXPECT_EQ(second.bold, true);
    EXPECT_EQ(second.color, 0x0000FFu);
    EXPECT_EQ(second.size, 20.0);
    EXPECT_EQ(second.font, "_sans");
    TextFormat mixed = f->getTextFormat(0, 4);
    EXPECT_FALSE(mixed.bold.has_value()) << "differs across the range";
    EXPECT_FALSE(mixed.color.has_value());
    EXPECT_EQ(mixed.size, 20.0);
}

TEST_F(TextFieldTest, DefaultTextFormatIsACopyAndAppliesToLaterText) {
    auto f = sansField("ab");
    TextFormat copy = f->defaultTextFormat();
    copy.color = 0x123456;
    EXPECT_EQ(f->defaultTextFormat().color, 0u);
    f->setDefaultTextFormat(copy);
    EXPECT_EQ(colours(*f), (std::vector<uint32_t>{0, 0})) << "text already there keeps its format";
    f->appendText("cd");
    EXPECT_EQ(colours(*f), (std::vector<uint32_t>{0, 0, 0x123456, 0x123456}));
    // Setting the text drops the formats of the old characters, so the whole new text takes the
    // default, unlike appending, which formats the added part alone.
    f->setText("xy");
    EXPECT_EQ(colours(*f), (std::vector<uint32_t>{0x123456, 0x123456}));
}

// Appending one character at a time must measure like setting the whole text:
// the editable field builds its caret positions that way.
TEST_F(TextFieldTest, AppendingMeasuresLikeSetting) {
    const std::string text = "Type here, 42!";
    auto built = sansField("");
    for (char c : text) built->appendText(std::string(1, c));
    auto whole = sansField(text);
    EXPECT_EQ(built->text(), text);
    EXPECT_DOUBLE_EQ(built->textWidth(), whole->textWidth());
    EXPECT_DOUBLE_EQ(built->textHeight(), whole->textHeight());
}

// The bounding box and the most opaque pixel of a picture. The start values lie outside any
// bitmap, so the first inked pixel replaces all of them; without ink, count stays 0 and each
// minimum stays above its maximum.
struct Ink {
    int count = 0;
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    uint32_t strongest = 0;
};

Ink inkOf(const platform::BitmapData& bmp) {
    Ink ink;
    for (int y = 0; y < bmp.height(); ++y)
        for (int x = 0; x < bmp.width(); ++x) {
            uint32_t p = bmp.getPixel32(x, y);
            if ((p >> 24) == 0) continue;
            ++ink.count;
            ink.minX = std::min(ink.minX, x);
            ink.minY = std::min(ink.minY, y);
            ink.maxX = std::max(ink.maxX, x);
            ink.maxY = std::max(ink.maxY, y);
            // Only the top byte, the alpha, is compared, and strictly, so among equally opaque
            // pixels the first in row order is kept.
            if ((p >> 24) > (ink.strongest >> 24)) ink.strongest = p;
        }
    return ink;
}

TEST_F(TextFieldTest, DrawsVisibleGlyphsInsideTheGutter) {
    auto f = sansField("Hello", 24);
    TextFormat red;
    red.color = 0xFF0000;
    f->setTextFormat(red);
    f->setAutoSize(platform::TextFieldAutoSize::LEFT);
    auto bmp = f->renderedBitmap();
    ASSERT_TRUE(bmp);
    // The box is fractional and the bitmap rounds it up: a text of 60.832 by 29 plus 4 for the
    // gutters is 64.832 by 33, which gives 65 by 33 pixels.
    EXPECT_EQ(bmp->width(), static_cast<int>(std::ceil(f->width())));
    EXPECT_EQ(bmp->height(), static_cast<int>(std::ceil(f->height())));
    Ink ink = inkOf(*bmp);
    EXPECT_GT(ink.count, 100);
    EXPECT_EQ(ink.strongest, 0xFFFF0000u) << "full coverage is the text colour, opaque";
    EXPECT_GE(ink.minX, 2);
    EXPECT_GE(ink.minY, 2);
    EXPECT_LT(ink.maxX, bmp->width() - 1);
    // In a bitmap 33 high this allows rows up to 30; with the first at 2, that is exactly the 29
    // rows of the text.
    EXPECT_LT(ink.maxY, bmp->height() - 2);
    EXPECT_EQ(f->renderedBitmap(), bmp) << "unchanged: the same picture";
}

TEST_F(TextFieldTest, ScrollAndEmptyTextRedraw) {
    auto f = sansField("A long line of text that overflows", 12);
    f->setWidth(60);
    f->setHeight(20);
    // The measurements are copied out here, so they stay valid whatever the field later does with
    // its bitmap.
    Ink before = inkOf(*f->renderedBitmap());
    uint64_t version = f->renderVersion();
    f->setScrollH(30);
    EXPECT_NE(f->renderVersion(), version);
    Ink scrolled = inkOf(*f->renderedBitmap());
    EXPECT_NE(scrolled.count, before.count);
    f->setText("");
    EXPECT_EQ(inkOf(*f->renderedBitmap()).count, 0);
    // An empty text still counts as one line, though it draws nothing.
    EXPECT_EQ(f->numLines(), 1);
}

}  // namespace
