/*
 * Replays recorded Graphics commands into small bitmaps and compares single pixels. drawGraphics
 * is checked with matrix, colour transform, blend mode and clip all at once, so each expected
 * pixel depends on several of them. replayVector is checked for the commands it passes over and
 * for the range of commands it is given.
 */
#include <gtest/gtest.h>

#include "platform/graphics/VectorReplay.h"

using platform::BitmapData;
using platform::BlendMode;
using platform::ColorTransform;
using platform::Graphics;
using platform::Matrix;
using platform::Rectangle;

TEST(DrawGraphics, VectorCommandsReachTheBitmapThroughMatrixColourBlendAndClip) {
    Graphics g;
    g.beginFill(0x808080);
    g.drawRect(0, 0, 2, 2);
    g.endFill();

    BitmapData bmp(6, 6, false, 0xFF000040);
    Matrix m;
    m.scale(2, 2);
    m.translate(1, 1);  // covers 1..5
    ColorTransform ct;
    ct.redMultiplier = 0.5;
    Rectangle clip{0, 0, 3, 6};
    platform::drawGraphics(bmp, g, &m, &ct, BlendMode::ADD, &clip);
    EXPECT_EQ(bmp.getPixel32(0, 0), 0xFF000040u);
    // The fill's 0x80 red is halved to 0x40, then ADD puts 40,80,80 on top of the background's
    // 00,00,40, which gives 40,80,C0.
    EXPECT_EQ(bmp.getPixel32(2, 2), 0xFF4080C0u);
    EXPECT_EQ(bmp.getPixel32(4, 2), 0xFF000040u);  // clipped away
}

TEST(DrawGraphics, ReplaySkipsGpuOnlyCommandsAndHonoursTheRange) {
    Graphics g;
    auto texture = BitmapData::create(2, 2, true, 0xFFFFFFFF);
    g.beginFill(0xFF0000);  // 0
    g.drawRect(0, 0, 1, 1);  // 1
    g.beginBitmapFill(texture);  // 2
    g.drawRect(1, 0, 1, 1);  // 3: under a bitmap fill, drawn on the GPU only
    g.drawTriangles({0, 0, 3, 0, 0, 3});  // 4
    g.beginFill(0x00FF00);  // 5
    g.drawRect(2, 0, 1, 1);  // 6
    g.endFill();  // 7

    BitmapData all(3, 1, true, 0);
    platform::replayVector(g, all);
    EXPECT_EQ(all.getPixel32(0, 0), 0xFFFF0000u);
    // This pixel lies under both the bitmap-filled rectangle and the triangles, so staying
    // transparent shows that both were skipped.
    EXPECT_EQ(all.getPixel32(1, 0), 0u);
    EXPECT_EQ(all.getPixel32(2, 0), 0xFF00FF00u);

    BitmapData tail(3, 1, true, 0);
    // The end of 100 is past the eight commands and is cut to the list. Starting at 5 leaves out
    // the red fill and its rectangle.
    platform::replayVector(g, tail, {}, {}, 5, 100);
    EXPECT_EQ(tail.getPixel32(0, 0), 0u);
    EXPECT_EQ(tail.getPixel32(2, 0), 0xFF00FF00u);

    EXPECT_FALSE(platform::isVectorCommand(g.commands()[4]));
    EXPECT_TRUE(platform::isVectorCommand(g.commands()[1]));
}
