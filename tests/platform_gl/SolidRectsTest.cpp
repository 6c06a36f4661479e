/*
 * Checks the two steps that turn recorded rectangles into plain coloured ones. solidRects reads a
 * range of a Graphics command list and gives rectangles with their fill, or nothing at all if the
 * range needs more than flat fills. fillColour then combines such a rectangle with its owner's
 * alpha and colour transform into four floats.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/gl/SolidRects.h"

namespace platform {
namespace {

TEST(SolidRects, TakesTheFillInEffectAndRefusesAnythingElse) {
    Graphics g;
    g.beginFill(0x123456, 0.5);
    g.drawRect(0, 0, 1, 1);
    g.drawQuads({}, {}, {});  // a run boundary
    g.drawRect(1, 2, 3, 4);
    g.endFill();
    g.drawRect(9, 9, 9, 9);  // no fill: nothing
    // The range starts at command 3, after the fill was set at command 0, so the fill has to be
    // picked up from before the range. The rectangle after endFill adds nothing, yet does not
    // cause a refusal.
    auto rects = solidRects(g, 3, g.commands().size());
    ASSERT_TRUE(rects);
    ASSERT_EQ(rects->size(), 1u);
    EXPECT_EQ((*rects)[0].rect, (Rectangle{1, 2, 3, 4}));
    EXPECT_EQ((*rects)[0].color, 0x123456u);
    EXPECT_DOUBLE_EQ((*rects)[0].alpha, 0.5);

    Graphics lined;
    lined.lineStyle(1, 0);
    lined.beginFill(0);
    lined.drawRect(0, 0, 1, 1);
    // The line style is command 0, outside the range, and still causes the refusal because it is
    // in effect there.
    EXPECT_FALSE(solidRects(lined, 1, 3));
    Graphics circle;
    circle.beginFill(0);
    circle.drawCircle(0, 0, 1);
    EXPECT_FALSE(solidRects(circle, 0, 2));
    Graphics gradient;
    gradient.beginGradientFill(GradientType::LINEAR, {0, 0xFFFFFF}, {1, 1}, {0, 255});
    gradient.drawRect(0, 0, 1, 1);
    EXPECT_FALSE(solidRects(gradient, 0, 2));
}

TEST(SolidRects, FillColourIsPremultipliedAndClamped) {
    struct Case {
        SolidRect rect;
        double ownerAlpha;
        ColorTransform ct;
        std::array<float, 4> expected;
    };
    ColorTransform tint;
    tint.redMultiplier = 0.5;
    tint.blueOffset = 300;
    ColorTransform fadeIn;
    fadeIn.alphaOffset = 255;
    // Second case: alpha is 0.5 * 0.5 = 0.25, and green is 128/255 * 0.25 = 32/255. In the tinted
    // case the blue offset of 300 is clamped to 1. An alpha offset of 255 makes a fully
    // transparent fill opaque, and a NaN alpha gives all zeros.
    const Case cases[] = {
        {{{}, 0xFF8000, 1}, 1, {}, {1, 128 / 255.0f, 0, 1}},
        {{{}, 0xFF8000, 0.5}, 0.5, {}, {0.25f, 32 / 255.0f, 0, 0.25f}},
        {{{}, 0xFF8000, 1}, 1, tint, {0.5f, 128 / 255.0f, 1, 1}},
        {{{}, 0xFFFFFF, 0}, 1, fadeIn, {1, 1, 1, 1}},
        {{{}, 0xFFFFFF, std::nan("")}, 1, {}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::array<float, 4> got = fillColour(c.rect, c.ownerAlpha, c.ct);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-5) << "channel " << i;
    }
}

}  // namespace
}  // namespace platform
