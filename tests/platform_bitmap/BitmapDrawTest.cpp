/*
 * Draws tiny bitmaps onto one another and compares single pixels with values worked out by hand.
 * The tests take the arguments of draw one at a time (matrix, colour transform, blend mode, clip,
 * smoothing) and then together. Colours are 0xAARRGGBB with straight alpha, meaning the colour
 * bytes are not scaled by alpha. The last tests cover input that must leave the target alone and a
 * bitmap drawn onto itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/bitmap/BitmapData.h"

using platform::BitmapData;
using platform::BlendMode;
using platform::ColorTransform;
using platform::Matrix;
using platform::Rectangle;

namespace {

// Compares the four channels one by one and allows a difference of 1, since blending may round or
// truncate: half of 255 may come out as 0x7F or 0x80.
void expectNear(uint32_t got, uint32_t expected, const std::string& what) {
    for (int shift : {0, 8, 16, 24})
        EXPECT_NEAR(int((got >> shift) & 0xFF), int((expected >> shift) & 0xFF), 1)
            << what << ": got 0x" << std::hex << got << ", expected 0x" << expected;
}

}  // namespace

TEST(BitmapDraw, NearestPlacementThroughMatrix) {
    BitmapData src(2, 1, true, 0);
    src.setPixel32(0, 0, 0xFFAA0000);
    src.setPixel32(1, 0, 0xFF00BB00);

    BitmapData moved(4, 1, true, 0);
    Matrix shift;
    shift.translate(1, 0);
    moved.draw(src, &shift);
    EXPECT_EQ(moved.getPixel32(0, 0), 0u);
    EXPECT_EQ(moved.getPixel32(1, 0), 0xFFAA0000u);
    EXPECT_EQ(moved.getPixel32(2, 0), 0xFF00BB00u);

    // A quarter turn clockwise, moved back into view: the row becomes a column.
    BitmapData turned(1, 2, true, 0);
    Matrix quarter;
    quarter.rotateWith(0, 1);
    // The turn sends (x, y) to (-y, x), so the row that filled y 0..1 lands at x -1..0, outside
    // the target. Moving it right by 1 makes it visible.
    quarter.translate(1, 0);
    turned.draw(src, &quarter);
    EXPECT_EQ(turned.getPixel32(0, 0), 0xFFAA0000u);
    EXPECT_EQ(turned.getPixel32(0, 1), 0xFF00BB00u);

    BitmapData doubled(4, 2, true, 0);
    Matrix scale;
    scale.scale(2, 2);
    // A target pixel takes the texel under its centre: x = 1 maps to 1.5 / 2 = 0.75, texel 0, and
    // x = 2 maps to 1.25, texel 1.
    doubled.draw(src, &scale);
    EXPECT_EQ(doubled.getPixel32(1, 1), 0xFFAA0000u);
    EXPECT_EQ(doubled.getPixel32(2, 0), 0xFF00BB00u);
    EXPECT_EQ(doubled.getPixel32(3, 1), 0xFF00BB00u);
}

TEST(BitmapDraw, ColourTransformThenSourceOver) {
    BitmapData src(1, 1, true, 0xFFFFFFFF), dst(1, 1, true, 0);
    ColorTransform ct;
    ct.redMultiplier = 0.5;
    ct.alphaMultiplier = 0.5;
    // The transform runs before blending: white becomes alpha 0x7F and red 0x7F. Over opaque black
    // below, alpha scales the colour again, so red is 127 * 127 / 255 = 63 (0x3F) and green 0x7F.
    dst.draw(src, nullptr, &ct);
    expectNear(dst.getPixel32(0, 0), 0x7F7FFFFF, "tinted onto transparent");

    BitmapData opaque(1, 1, false, 0xFF000000);
    opaque.draw(src, nullptr, &ct);
    expectNear(opaque.getPixel32(0, 0), 0xFF3F7F7F, "tinted half over black");
}

struct BlendCase {
    BlendMode mode;
    uint32_t src, dst, expected;
    const char* name;
};

TEST(BitmapDraw, BlendModesMatchHandComputedPixels) {
    // Worked for red in the opaque rows, with source 0x80 and destination 0x40: add gives 0xC0,
    // multiply 128 * 64 / 255 = 0x20, screen 128 + 64 - 32 = 0xA0, and subtract takes source from
    // destination and stops at 0. In the half red rows the source counts for 128/255, so multiply
    // keeps 127 of the blue. Erase and alpha change only the destination's alpha, to 255 - 128 and
    // to 128.
    const BlendCase cases[] = {
        {BlendMode::NORMAL, 0xFF804020, 0xFF408010, 0xFF804020, "normal opaque"},
        {BlendMode::ADD, 0xFF804020, 0xFF408010, 0xFFC0C030, "add opaque"},
        {BlendMode::ADD, 0xFFC0C0C0, 0xFF808080, 0xFFFFFFFF, "add saturates"},
        {BlendMode::ADD, 0x80FF0000, 0xFF0000FF, 0xFF8000FF, "add half red"},
        {BlendMode::MULTIPLY, 0xFF804020, 0xFF408010, 0xFF202002, "multiply opaque"},
        {BlendMode::MULTIPLY, 0x80FF0000, 0xFF0000FF, 0xFF00007F, "multiply half red"},
        {BlendMode::SCREEN, 0xFF804020, 0xFF408010, 0xFFA0A02E, "screen opaque"},
        {BlendMode::SCREEN, 0x80FF0000, 0xFF0000FF, 0xFF8000FF, "screen half red"},
        {BlendMode::SUBTRACT, 0xFF804020, 0xFF408010, 0xFF004000, "subtract opaque"},
        {BlendMode::ERASE, 0x80FF0000, 0xFF0000FF, 0x7F0000FF, "erase half"},
        {BlendMode::ALPHA, 0x80FF0000, 0xFF0000FF, 0x800000FF, "alpha half"},
        {BlendMode::OVERLAY, 0x80FF0000, 0xFF0000FF, 0xFF80007F, "unsupported mode draws as normal"},
    };
    for (const BlendCase& c : cases) {
        BitmapData src(1, 1, true, c.src), dst(1, 1, true, c.dst);
        dst.draw(src, nullptr, nullptr, c.mode);
        expectNear(dst.getPixel32(0, 0), c.expected, c.name);
    }
}

TEST(BitmapDraw, MatrixColourAndBlendTogether) {
    // 1x1 grey scaled to 2x2 at (1, 1), red halved, added onto dark blue.
    BitmapData src(1, 1, true, 0xFF808080), dst(4, 4, false, 0xFF000040);
    Matrix m;
    // Scaling comes first, so the pixel covers 0..2 and then moves to 1..3. The other order would
    // double the offset too and put it at 2..4.
    m.scale(2, 2);
    m.translate(1, 1);
    ColorTransform ct;
    ct.redMultiplier = 0.5;
    // Halved red is 0x40 and meets 0, green stays 0x80, and blue is 0x80 + 0x40 = 0xC0.
    dst.draw(src, &m, &ct, BlendMode::ADD);
    expectNear(dst.getPixel32(0, 0), 0xFF000040, "outside");
    expectNear(dst.getPixel32(1, 1), 0xFF4080C0, "inside");
    expectNear(dst.getPixel32(2, 2), 0xFF4080C0, "inside");
    expectNear(dst.getPixel32(3, 3), 0xFF000040, "outside");
}

TEST(BitmapDraw, ClipLimitsTheDrawnArea) {
    BitmapData src(4, 4, true, 0xFFFFFFFF), dst(4, 4, true, 0);
    // The fields are x, y, width and height, so columns and rows 1 and 2 are drawn and 3 is not.
    Rectangle clip{1, 1, 2, 2};
    dst.draw(src, nullptr, nullptr, BlendMode::NORMAL, &clip);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(dst.getPixel32(x, y), (x >= 1 && x <= 2 && y >= 1 && y <= 2) ? 0xFFFFFFFFu : 0u) << x << "," << y;
}

TEST(BitmapDraw, SmoothingInterpolatesBetweenTexels) {
    BitmapData src(2, 1, false, 0xFF000000);
    src.setPixel32(1, 0, 0xFFFFFFFF);
    BitmapData dst(8, 1, true, 0);
    Matrix m;
    m.scale(4, 1);
    // Texel centres lie at half positions: target x = 3 samples at 3.5 / 4 - 0.5 = 0.375, giving
    // 0x60. At x = 0 the position is -0.375 and at x = 7 it is 1.375, where the edge texel is held
    // and nothing fades out.
    dst.draw(src, &m, nullptr, BlendMode::NORMAL, nullptr, true);
    expectNear(dst.getPixel32(0, 0), 0xFF000000, "left edge holds");
    expectNear(dst.getPixel32(3, 0), 0xFF606060, "3/8 of the way");
    expectNear(dst.getPixel32(4, 0), 0xFF9F9F9F, "5/8 of the way");
    expectNear(dst.getPixel32(7, 0), 0xFFFFFFFF, "right edge holds");

    // Transparent texels do not darken their neighbours.
    BitmapData edge(2, 1, true, 0);
    edge.setPixel32(0, 0, 0xFFFF0000);
    BitmapData out(8, 1, true, 0);
    out.draw(edge, &m, nullptr, BlendMode::NORMAL, nullptr, true);
    // Alpha is masked off because it does fade here. Mixing without weighting by alpha would give
    // red 255 * 0.625 = 159 in place of 255.
    EXPECT_EQ(out.getPixel32(3, 0) & 0xFFFFFF, 0xFF0000u);
}

TEST(BitmapDraw, DegenerateInputsDrawNothing) {
    BitmapData src(2, 2, true, 0xFFFFFFFF), dst(2, 2, true, 0);
    // The version counts changes, so finding it equal at the end shows that none of the four draws
    // touched the target: zero area, a NaN entry, an offset far beyond 32-bit range, and an empty
    // source.
    uint64_t version = dst.version();
    Matrix flat{0, 0, 0, 0, 0, 0};
    dst.draw(src, &flat);
    Matrix nan{std::nan(""), 0, 0, 1, 0, 0};
    dst.draw(src, &nan);
    Matrix far;
    far.translate(1e12, -1e12);
    dst.draw(src, &far);
    BitmapData empty(0, 0);
    dst.draw(empty);
    EXPECT_EQ(dst.version(), version);
    EXPECT_EQ(dst.getPixel32(0, 0), 0u);
}

TEST(BitmapDraw, DrawingOntoItselfReadsTheOriginal) {
    BitmapData bmp(3, 1, true, 0);
    bmp.setPixel32(0, 0, 0xFF000001);
    bmp.setPixel32(1, 0, 0xFF000002);
    Matrix shift;
    shift.translate(1, 0);
    // Copying left to right in place would write 1 into pixel 1 and then read it back for pixel 2,
    // smearing it along the row.
    bmp.draw(bmp, &shift);
    EXPECT_EQ(bmp.getPixel32(1, 0), 0xFF000001u);
    EXPECT_EQ(bmp.getPixel32(2, 0), 0xFF000002u);
}
