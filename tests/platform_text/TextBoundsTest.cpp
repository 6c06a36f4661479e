// Whatever a text holds, a field lays out and draws a bounded part of it: the lines, the
// glyphs and the bitmap stay within the layout's bounds, and the part shown is laid out as
// it would be alone.
#include <string>

#include "TextTestSupport.h"
#include "platform/bitmap/BitmapData.h"

using platform::TextFieldAutoSize;
using textTest::sansField;

namespace {

class TextBoundsTest : public textTest::FontReset {};

// Reserving the final size first avoids repeated regrowth; 300,000 times the three bytes of "ab\n"
// is 900,000 bytes. Zero times gives an empty string.
std::string repeat(const std::string& piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

struct HostileText {
    const char* name;
    std::string text;
    bool wrap;
    double boxWidth;
    double letterSpacing;
};

TEST_F(TextBoundsTest, AHostileTextIsLaidOutAndDrawnWithinTheBounds) {
    // Each case strains a different limit: characters on one line, number of lines, box width, or
    // the distance between glyphs, forwards and backwards.
    const HostileText cases[] = {
        {"one line of a million letters", std::string(1000000, 'W'), false, 100, 0},
        {"300,000 lines", repeat("ab\n", 300000), false, 100, 0},
        {"words wrapped in a box wider than any layout", repeat("word ", 200000), true, 1e9, 0},
        {"words wrapped in a narrow box", repeat("word ", 200000), true, 60, 0},
        {"letters spaced a million pixels apart", std::string(100000, 'a'), false, 100, 1e6},
        {"letters pulled back over each other", std::string(100000, 'a'), false, 100, -1e6},
        {"blank lines in carriage returns", std::string(500000, '\r'), true, 100, 0},
    };
    for (const HostileText& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = sansField(c.text, 8);
        f->setWordWrap(c.wrap);
        f->setWidth(c.boxWidth);
        platform::TextFormat spacing;
        spacing.letterSpacing = c.letterSpacing;
        f->setTextFormat(spacing);
        // Without wrapping the box now grows to fit the text, so the bitmap checked below follows
        // the laid-out text and not the 100 pixel box. With wrapping the box keeps its width, so
        // the case of 1e9 checks that the bitmap is not simply made as wide as the box.
        f->setAutoSize(TextFieldAutoSize::LEFT);

        const platform::TextLayout& laid = f->layout();
        std::size_t glyphs = 0;
        for (const auto& line : laid.lines) glyphs += line.glyphs.size();
        EXPECT_LE(laid.lines.size(), static_cast<std::size_t>(platform::kMaxLaidLines));
        EXPECT_LE(glyphs, static_cast<std::size_t>(platform::kMaxLaidChars));
        EXPECT_LE(f->textWidth(), platform::kMaxTextWidth);
        EXPECT_LE(f->textHeight(), platform::kMaxTextHeight);
        EXPECT_EQ(f->text().size(), c.text.size()) << "the field keeps the whole text";

        const auto bitmap = f->renderedBitmap();
        ASSERT_TRUE(bitmap);
        // The bitmap holds the text plus a gutter on both sides, hence twice the gutter on top of
        // the text's own limit.
        EXPECT_LE(bitmap->width(), platform::kMaxTextWidth + 2 * platform::kTextGutter);
        EXPECT_LE(bitmap->height(), platform::kMaxTextHeight + 2 * platform::kTextGutter);
    }
}

TEST_F(TextBoundsTest, TheLinesShownAreLaidOutAsTheyWouldBeAlone) {
    const std::string start = "The first line\nand the second, which wraps at the box";
    auto alone = sansField(start);
    auto hostile = sansField(start + repeat(" more", 400000) + repeat("\nline", 100000));
    // Both fields need the same wrapping and width, or their line breaks could not be compared.
    for (auto* f : {alone.get(), hostile.get()}) {
        f->setWordWrap(true);
        f->setWidth(120);
    }
    const auto& a = alone->layout().lines;
    const auto& h = hostile->layout().lines;
    // Stops the test here if there are too few lines, as the loop would otherwise read past the
    // end of `h`.
    ASSERT_GE(h.size(), a.size());
    for (std::size_t k = 0; k + 1 < a.size(); ++k) {  // the last line of `alone` goes on in `hostile`
        SCOPED_TRACE(k);
        EXPECT_EQ(h[k].begin, a[k].begin);
        EXPECT_EQ(h[k].end, a[k].end);
        EXPECT_EQ(h[k].y, a[k].y);
        EXPECT_EQ(h[k].glyphs.size(), a[k].glyphs.size());
    }
}

TEST_F(TextBoundsTest, AppendingPastTheBoundKeepsTheTextAndLaysOutNoMore) {
    // One character short of the bound, so that "yz" straddles it: y is the last character within
    // the bound and z the first beyond it.
    auto f = sansField(std::string(platform::kMaxLaidChars - 1, 'x'));
    f->appendText("yz");
    f->appendText(std::string(1000, 'q'));
    // (bound - 1) + 2 + 1000 is the bound plus 1001: nothing appended is lost from the text,
    // though it is not laid out.
    EXPECT_EQ(f->text().size(), platform::kMaxLaidChars + 1001u);
    std::size_t glyphs = 0;
    for (const auto& line : f->layout().lines) glyphs += line.glyphs.size();
    EXPECT_LE(glyphs, static_cast<std::size_t>(platform::kMaxLaidChars));
}

}  // namespace
