/*
 * Checks how a text field turns text into lines: measured widths and heights, where lines wrap,
 * how the box resizes itself, and what becomes of malformed or extreme values. The expected widths
 * are those of DejaVu Sans. Two pixels of gutter on each side recur throughout: a wrapping box of
 * width w offers w - 4 to the text, and a box fitted to its text is 4 larger than it. Changing the
 * text, format or box affects the measurements read afterwards, so each test finishes its setup
 * before it reads.
 */
#include <cmath>

#include "TextTestSupport.h"
#include "platform/bitmap/BitmapData.h"

using platform::TextField;
using platform::TextFieldAutoSize;
using textTest::lineTexts;
using textTest::sansField;

namespace {

class TextLayoutTest : public textTest::FontReset {};

// DejaVu Sans: 12 px lines are 12 up and 3 down; advances scale linearly with size.
TEST_F(TextLayoutTest, MeasuresStableMetrics) {
    struct Case {
        const char* text;
        double size;
        double width;
        int lines;
        double textHeight;
    };
    // Width doubles with the size, but line height does not: 15 at 12 pixels and 29 at 24. The
    // text width is that of the widest line, a blank line takes full height, and "\r\n" is one
    // break. An empty text has one line but no height.
    const Case cases[] = {
        {"Hello", 12, 30.416, 1, 15},
        {"Hello", 24, 60.832, 1, 29},
        {"x\n\ny", 12, 7.102, 3, 45},
        {"ab\r\ncd", 12, 14.971, 2, 30},
        {"", 12, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto f = sansField(c.text, c.size);
        EXPECT_NEAR(f->textWidth(), c.width, 0.01);
        EXPECT_EQ(f->numLines(), c.lines);
        EXPECT_DOUBLE_EQ(f->textHeight(), c.textHeight);
    }
}

TEST_F(TextLayoutTest, WrapsAtBlanksAndCutsLongWords) {
    struct Case {
        const char* text;
        double width;
        std::vector<std::string> lines;
    };
    // Blanks stay at the end of the line they break. A word too long for a line is cut: a box of
    // 40 leaves 36 pixels, which hold four letters, so 22 letters make five lines of four and one
    // of two. Leading blanks do not become a line of their own, which is why "lo" stays beside
    // them.
    const std::vector<Case> cases = {
        {"Hello world foo bar", 60, {"Hello ", "world foo ", "bar"}},
        {"aaaaaaaaaaaaaaaaaaaaaa", 40, {"aaaa", "aaaa", "aaaa", "aaaa", "aaaa", "aa"}},
        {"ab      cd", 30, {"ab      ", "cd"}},
        {"   longword", 30, {"   lo", "ngw", "ord"}},
        {"one\ntwo three", 45, {"one", "two ", "three"}},
        {"fits on one line", 200, {"fits on one line"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto f = sansField(c.text);
        f->setWordWrap(true);
        f->setWidth(c.width);
        EXPECT_EQ(lineTexts(*f), c.lines);
        // "ab" and its six blanks pass the limit of 26 in a box of 30 because the blanks at the
        // break are left out of the line's width. The small tolerance absorbs rounding.
        for (const auto& line : f->layout().lines) EXPECT_LE(line.width, c.width - 4 + 1e-9);
    }
}

TEST_F(TextLayoutTest, BlanksAtABreakDoNotCountInTheWidth) {
    auto wrapped = sansField("ab      cd");
    wrapped->setWordWrap(true);
    wrapped->setWidth(30);
    auto plain = sansField("ab");
    EXPECT_DOUBLE_EQ(wrapped->layout().lines[0].width, plain->textWidth());
    // Without a break, trailing blanks count: a caret after a typed blank moves.
    EXPECT_GT(sansField("ab ")->textWidth(), plain->textWidth());
}

// Replacing a blank where the field wraps by a line break must keep the line count:
// callers turn soft wraps into hard ones by this test.
TEST_F(TextLayoutTest, ExplicitBreaksAtWrapPointsKeepTheLineCount) {
    const std::string text = "the quick brown fox jumps over the lazy dog again and again";
    auto f = sansField(text);
    f->setWordWrap(true);
    f->setWidth(90);
    int wrappedLines = f->numLines();
    ASSERT_GT(wrappedLines, 2);
    std::string hard = text;
    // Line k begins just after the blank that ended line k - 1, so begin - 1 is that blank. The
    // loop starts at 1 because the first line has nothing before it. Every word here fits the box;
    // a word cut in two would lose a letter instead. Only the copy is edited, so the offsets being
    // read stay valid until setText.
    for (size_t k = 1; k < f->layout().lines.size(); ++k) hard[f->layout().lines[k].begin - 1] = '\n';
    f->setText(hard);
    EXPECT_EQ(f->numLines(), wrappedLines);
}

TEST_F(TextLayoutTest, WithoutWordWrapNothingWraps) {
    auto f = sansField("Hello world foo bar");
    f->setWidth(20);
    EXPECT_EQ(f->numLines(), 1);
    // The text is wider than the box and stays on one line, so there is something to scroll to.
    EXPECT_GT(f->maxScrollH(), 0);
}

TEST_F(TextLayoutTest, AutoSizeFitsTheBoxAndKeepsTheAnchor) {
    struct Case {
        TextFieldAutoSize mode;
        double anchor;  // 0 left edge, 0.5 middle, 1 right edge stays put
    };
    const Case cases[] = {
        {TextFieldAutoSize::LEFT, 0},
        {TextFieldAutoSize::CENTER, 0.5},
        {TextFieldAutoSize::RIGHT, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto f = sansField("Hello");
        f->setX(50);
        // Taken before setAutoSize, which changes both position and width. For CENTER the box runs
        // from 50 to 150 and its middle is 100; fitted to "Hello" it is 34.416 wide, so x must
        // become 82.792.
        double anchorBefore = f->x() + c.anchor * f->width();
        f->setAutoSize(c.mode);
        EXPECT_DOUBLE_EQ(f->width(), f->textWidth() + 4);
        EXPECT_DOUBLE_EQ(f->height(), f->textHeight() + 4);
        EXPECT_NEAR(f->x() + c.anchor * f->width(), anchorBefore, 1e-9);
        f->setText("Hello, wider");
        EXPECT_DOUBLE_EQ(f->width(), f->textWidth() + 4);
        EXPECT_NEAR(f->x() + c.anchor * f->width(), anchorBefore, 1e-9);
    }
}

TEST_F(TextLayoutTest, AutoSizeWithWordWrapKeepsTheWidth) {
    auto f = sansField("Hello world foo bar");
    f->setWordWrap(true);
    f->setWidth(60);
    f->setAutoSize(TextFieldAutoSize::LEFT);
    EXPECT_DOUBLE_EQ(f->width(), 60);
    EXPECT_EQ(f->numLines(), 3);
    // Three lines of 15 plus the gutters: with wrapping on, only the height follows the text.
    EXPECT_DOUBLE_EQ(f->height(), 45 + 4);
}

TEST_F(TextLayoutTest, PasswordMeasuresTheMask) {
    auto f = sansField("iiii");
    f->setDisplayAsPassword(true);
    // One asterisk is measured for each character, so the width gives away the length but not the
    // letters, while text() still returns the real ones.
    EXPECT_DOUBLE_EQ(f->textWidth(), sansField("****")->textWidth());
    EXPECT_EQ(f->text(), "iiii");
}

TEST_F(TextLayoutTest, LeadingAndLetterSpacingWiden) {
    auto plain = sansField("abc\ndef");
    auto spaced = sansField("abc\ndef");
    platform::TextFormat fmt;
    fmt.leading = 5.0;
    fmt.letterSpacing = 2.0;
    spaced->setTextFormat(fmt);
    // Leading counts between lines and not after the last, so two lines gain 5 once. Letter
    // spacing follows each letter, the last included, so three letters gain 6.
    EXPECT_DOUBLE_EQ(spaced->textHeight(), plain->textHeight() + 5);
    EXPECT_NEAR(spaced->textWidth(), plain->textWidth() + 3 * 2, 1e-9);
}

TEST_F(TextLayoutTest, OddInputStaysSafe) {
    // Two bytes that cannot occur in UTF-8, then a three-byte sequence cut after its second byte.
    // The blank after \xfe also ends the escape; a "b" directly behind it would be read as another
    // hex digit.
    auto f = sansField("\xff\xfe broken \xe2\x82");
    EXPECT_EQ(f->numLines(), 1);
    EXPECT_GT(f->textWidth(), 0);
    platform::TextFormat bad;
    bad.size = std::nan("");
    f->setTextFormat(bad);
    EXPECT_TRUE(std::isfinite(f->textHeight()));
    // A box this wide must not decide the bitmap's size, and a negative height must give a bitmap
    // of no rows, not a missing one.
    f->setWidth(1e12);
    f->setHeight(-5);
    auto bmp = f->renderedBitmap();
    EXPECT_LE(bmp->width(), 8192);
    EXPECT_EQ(bmp->height(), 0);
}

// Spacing and margins come from outside input (layouts, scripts): undefined or
// enormous values must neither poison the metrics nor reach pixel arithmetic.
TEST_F(TextLayoutTest, WildSpacingStaysFinite) {
    const double wild[] = {std::nan(""), INFINITY, -INFINITY, 1e300, -1e300};
    for (double v : wild) {
        SCOPED_TRACE(v);
        auto f = sansField("ab cd\nef");
        f->setWordWrap(true);
        f->setWidth(80);
        f->setHeight(40);
        platform::TextFormat fmt;
        fmt.letterSpacing = fmt.leading = fmt.indent = fmt.leftMargin = fmt.rightMargin = fmt.blockIndent = v;
        // Centring brings the margins and indents into the placing of each line, so a wild value
        // has a way into the glyph positions.
        fmt.align = platform::TextFormatAlign::CENTER;
        f->setTextFormat(fmt);
        EXPECT_TRUE(std::isfinite(f->textWidth()));
        EXPECT_TRUE(std::isfinite(f->textHeight()));
        // Fitting around the middle computes x from the text width, so a width that is not finite
        // would spread into the field's position.
        f->setAutoSize(TextFieldAutoSize::CENTER);
        EXPECT_TRUE(std::isfinite(f->x()));
        EXPECT_GE(f->maxScrollH(), 0);
        EXPECT_TRUE(f->renderedBitmap());
    }
}

}  // namespace
