/*
 * Compares rendered text with pictures built here by other means. The border tests render a text
 * without a border, and reference() tints, shifts and stacks that picture into what the bordered
 * text should look like. worstChannelDifference() then turns two pictures into one number that can
 * be held against a tolerance. The alignment test looks for the first opaque column instead, and
 * the last test compares a text that went through several changes with a newly made one.
 */
#include <cstdlib>
#include <utility>
#include <vector>

#include "tests/engine_text/TextFixture.h"

using vx::VxText;
using vx::VxTextBorderStyle;

namespace {

using Offsets = std::vector<std::pair<double, double>>;

// The plain picture recoloured, drawn at each offset, then the plain picture on top.
std::shared_ptr<platform::BitmapData> reference(const platform::BitmapData& plain, uint32_t borderRgb,
                                                const Offsets& offsets) {
    // Work on a copy, because the untinted picture is still needed for the final draw on top.
    auto tinted = plain.clone();
    platform::ColorTransform ct;
    // Zero multipliers remove the glyph colour and the offsets put the border colour in its place:
    // 0xFF0000 gives offsets 255, 0, 0. Alpha is not touched, so soft glyph edges stay soft in the
    // border.
    ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = 0;
    ct.redOffset = (borderRgb >> 16) & 0xFF;
    ct.greenOffset = (borderRgb >> 8) & 0xFF;
    ct.blueOffset = borderRgb & 0xFF;
    tinted->colorTransform(tinted->rect(), ct);
    auto out = platform::BitmapData::create(plain.width(), plain.height(), true, 0);
    for (auto [dx, dy] : offsets) {
        platform::Matrix m;
        m.translate(dx, dy);
        out->draw(*tinted, &m);
    }
    out->draw(plain);
    return out;
}

// Returns the largest gap found in any single channel, alpha included, or 0 for identical
// pictures. The loops run over the size of a, so both pictures must have the same size for the
// result to mean anything.
int worstChannelDifference(const platform::BitmapData& a, const platform::BitmapData& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            for (int shift : {24, 16, 8, 0}) {
                int pa = int((a.getPixel32(x, y) >> shift) & 0xFF), pb = int((b.getPixel32(x, y) >> shift) & 0xFF);
                worst = std::max(worst, std::abs(pa - pb));
            }
    return worst;
}

}  // namespace

TEST_F(TextTest, BorderStylesDrawTheTextAtTheirOffsetsInTheBorderColour) {
    struct Case {
        VxTextBorderStyle style;
        double size, quality;
        Offsets offsets;
    };
    const Offsets ring1 = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
    Offsets ring12 = ring1;
    // Doubles each step, so (1, -1) also yields (2, -2), and size 2 expects 16 copies: the near
    // ring and the far one. The loop reads ring1 while ring12 grows, so its iterators stay valid.
    for (auto [x, y] : ring1) ring12.emplace_back(2 * x, 2 * y);
    const Case cases[] = {
        {VxTextBorderStyle::SHADOW, 2, 1, {{1, 1}, {2, 2}}},
        {VxTextBorderStyle::SHADOW, 2, 0, {{2, 2}}},  // quality 0 still makes one pass
        {VxTextBorderStyle::OUTLINE, 1, 1, ring1},
        {VxTextBorderStyle::OUTLINE, 2, 1, ring12},
        {VxTextBorderStyle::OUTLINE_FAST, 1, 1, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}},
    };
    auto plain = text("Wx", 0, 16);
    // pixels() returns a reference to the text's own bitmap, so a clone is kept as a fixed picture
    // for all cases.
    auto plainPixels = pixels(*plain).clone();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << vx::borderStyleName(c.style) << " size " << c.size << " q " << c.quality);
        auto t = text("Wx", 0, 16);
        t->setBorderStyle(c.style, 0xFFFF0000, c.size, c.quality);
        auto& got = pixels(*t);
        // Checked first, since the comparison below takes its loop bounds from one picture only.
        ASSERT_EQ(got.width(), plainPixels->width());
        auto expected = reference(*plainPixels, 0xFF0000, c.offsets);
        EXPECT_LE(worstChannelDifference(got, *expected), 2);
    }
}

TEST_F(TextTest, TranslucentBorderIsFadedBeneathTheText) {
    auto plain = text("Wx");
    auto plainPixels = pixels(*plain).clone();
    auto t = text("Wx");
    t->setBorderStyle(VxTextBorderStyle::SHADOW, 0x800000FF, 1);
    auto& got = pixels(*t);
    // The shadow alone, faded to half, then the text on top.
    auto shadow = reference(*plainPixels, 0x0000FF, {{1, 1}});
    auto onlyShadow = platform::BitmapData::create(got.width(), got.height(), true, 0);
    platform::ColorTransform tint;
    tint.redMultiplier = tint.greenMultiplier = tint.blueMultiplier = 0;
    tint.blueOffset = 255;
    auto blue = plainPixels->clone();
    blue->colorTransform(blue->rect(), tint);
    platform::Matrix m;
    m.translate(1, 1);
    onlyShadow->draw(*blue, &m);
    platform::ColorTransform half;
    // The border alpha 0x80 is 128 of 255, about 0.5. The fade is applied to the finished shadow,
    // before the text is drawn, so the text itself stays at full strength.
    half.alphaMultiplier = 128 / 255.0;
    onlyShadow->colorTransform(onlyShadow->rect(), half);
    auto expected = platform::BitmapData::create(got.width(), got.height(), true, 0);
    expected->draw(*onlyShadow);
    expected->draw(*plainPixels);
    EXPECT_LE(worstChannelDifference(got, *expected), 2);
    // Where a glyph's shadow is solid, an opaque border has alpha 255 and the faded one about 128,
    // so a border that ignored its alpha would fail this by a wide margin.
    EXPECT_GT(worstChannelDifference(got, *shadow), 40) << "the border must not be drawn opaque";
}

TEST_F(TextTest, AlignmentPlacesTheLineInTheField) {
    auto firstOpaqueColumn = [](const platform::BitmapData& px) {
        // Columns form the outer loop, so the first hit is the leftmost one. Pixels with alpha up
        // to 0x40 are passed over as faint edges, and -1 means nothing was found.
        for (int x = 0; x < px.width(); ++x)
            for (int y = 0; y < px.height(); ++y)
                if ((px.getPixel32(x, y) >> 24) > 0x40) return x;
        return -1;
    };
    struct Case {
        const char* align;
        double expectedLeft;  // as a fraction of the free space
    };
    const Case cases[] = {{"left", 0}, {"center", 0.5}, {"right", 1}, {"justify", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.align);
        auto t = text("ab", 200, 16);
        t->set_alignment(c.align);
        EXPECT_EQ(t->get_alignment(), c.align);
        // The 4 leaves two pixels at each side of the 200 pixel field. With a text 20 wide, 176
        // are free and centred text should start near 2 + 88 = 90.
        const double free = 200 - 4 - t->textField->textWidth();
        const int left = firstOpaqueColumn(pixels(*t));
        EXPECT_NEAR(left, 2 + c.expectedLeft * free, 3);
    }
}

TEST_F(TextTest, TranslucentBorderAfterASizeChangeCoversTheWholeText) {
    auto t = text("Wx", 100);
    t->setBorderStyle(VxTextBorderStyle::SHADOW, 0x800000FF);  // scratch bitmap made at one line
    t->regenGraphic();
    t->set_borderColor(0xFF0000FF);
    t->set_text("Wx\nWx");  // a taller bitmap while the border is opaque
    t->regenGraphic();
    t->set_borderColor(0x800000FF);
    auto& got = pixels(*t);

    auto fresh = text("Wx\nWx", 100);
    fresh->setBorderStyle(VxTextBorderStyle::SHADOW, 0x800000FF);
    // No tolerance here: both texts end with the same content and border, so the history of the
    // first must leave no trace at all.
    EXPECT_EQ(worstChannelDifference(got, pixels(*fresh)), 0);
}
