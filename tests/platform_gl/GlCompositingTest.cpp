/*
 * Draws small scenes through the GL renderer and compares single pixels of the finished picture
 * with values worked out by hand. Tests build display objects, add them to the fixture's stage and
 * call frame(), which draws the stage and returns the picture. Changes to an object show up in the
 * next frame() only, so the order of edits and frames matters, above all where texture uploads are
 * counted. Probe points sit just inside and outside an edge, and colours are compared with a small
 * tolerance for rounding.
 */
#include <algorithm>
#include <cmath>

#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "tests/platform_gl/GlTestContext.h"

namespace platform::test {
namespace {

// Takes straight ARGB, not premultiplied; the blend test premultiplies its expected values itself.
std::shared_ptr<Bitmap> filled(int width, int height, uint32_t argb) {
    return std::make_shared<Bitmap>(BitmapData::create(width, height, true, argb));
}

std::shared_ptr<Shape> backdrop(uint32_t rgb) {
    auto shape = std::make_shared<Shape>();
    shape->graphics().beginFill(rgb);
    shape->graphics().drawRect(0, 0, kSize, kSize);
    return shape;
}

// One row of the blend table. The formula is a plain function pointer, so its lambdas cannot
// capture and must get all they need as arguments.
struct BlendCase {
    BlendMode mode;
    uint32_t source;  // straight ARGB
    // Result per premultiplied channel s (alpha sa) over opaque d, all 0..1.
    double (*expected)(double s, double sa, double d);
};

// Add and subtract can leave the 0 to 1 range, where the frame buffer saturates; the other
// formulas stay inside it.
double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

TEST_F(GlTest, BlendModesOverAnOpaqueBackground) {
    const uint32_t background = 0x8040C0;
    const BlendCase cases[] = {
        {BlendMode::NORMAL, 0xFF60A020, [](double s, double sa, double d) { return s + d * (1 - sa); }},
        {BlendMode::NORMAL, 0x8060A020, [](double s, double sa, double d) { return s + d * (1 - sa); }},
        {BlendMode::ADD, 0xFF60A020, [](double s, double, double d) { return clamp01(s + d); }},
        {BlendMode::MULTIPLY, 0xFF60A020, [](double s, double sa, double d) { return s * d + d * (1 - sa); }},
        {BlendMode::MULTIPLY, 0x8060A020, [](double s, double sa, double d) { return s * d + d * (1 - sa); }},
        {BlendMode::SCREEN, 0xFF60A020, [](double s, double, double d) { return s + d * (1 - s); }},
        {BlendMode::SUBTRACT, 0xFF60A020, [](double s, double, double d) { return clamp01(d - s); }},
        {BlendMode::LAYER, 0x8060A020, [](double s, double sa, double d) { return s + d * (1 - sa); }},
    };
    // Must be added before the bitmap on top, since children draw in the order they were added. It
    // fills the picture, so the destination is opaque everywhere.
    stage->addChild(backdrop(background));
    auto top = filled(8, 8, 0);
    stage->addChild(top);
    for (const BlendCase& c : cases) {
        // Refills the same bitmap for each case, so the renderer has to pick up the new pixels as
        // well as the new mode.
        top->bitmapData()->fillRect(top->bitmapData()->rect(), c.source);
        top->setBlendMode(c.mode);
        auto picture = frame();
        double sa = double(c.source >> 24) / 255;
        uint32_t expected = 0;
        for (int shift : {16, 8, 0}) {
            // Premultiplies in whole numbers, rounding as 8-bit pixels do, before going back to
            // 0..1. For source 0x8060A020 the red is (96 * 128 + 127) / 255 = 48. In normal mode
            // over 128 that gives 48 + 128 * 127 / 255, about 112.
            double s = double((((c.source >> shift) & 0xFF) * (c.source >> 24) + 127) / 255) / 255;
            double d = double((background >> shift) & 0xFF) / 255;
            expected |= uint32_t(std::lround(c.expected(s, sa, d) * 255)) << shift;
        }
        EXPECT_TRUE(rgbNear(picture->getPixel32(3, 3), expected)) << "blend mode " << int(c.mode) << std::hex
                                                                  << " source 0x" << c.source;
        // (9, 9) lies outside the 8 by 8 bitmap, so the blend mode must leave it alone.
        EXPECT_TRUE(rgbNear(picture->getPixel32(9, 9), background));
    }
}

TEST_F(GlTest, AlphaAndColourTransformsCompose) {
    auto parent = std::make_shared<Sprite>();
    parent->setAlpha(0.5);
    auto white = filled(4, 4, 0xFFFFFFFF);
    white->setAlpha(0.5);
    parent->addChild(white);

    auto tinted = filled(4, 4, 0xFFC86432);  // (200, 100, 50)
    tinted->setX(10);
    // Multipliers apply before offsets: (200, 100, 50) becomes (100, 100, 50 + 100). The parent's
    // alpha then halves this over black.
    ColorTransform ct;
    ct.redMultiplier = 0.5;
    ct.blueOffset = 100;
    tinted->setColorTransform(ct);
    parent->addChild(tinted);

    auto coloured = std::make_shared<Sprite>();
    ColorTransform setColour;
    // setColor replaces the colour outright by zeroing the colour multipliers and using offsets,
    // so nothing of the child's own colour comes through.
    setColour.setColor(0x00FF00);
    coloured->setColorTransform(setColour);
    auto inside = filled(4, 4, 0xFFC86432);
    inside->setX(20);
    coloured->addChild(inside);

    stage->addChild(parent);
    stage->addChild(coloured);
    auto picture = frame();
    EXPECT_TRUE(rgbNear(picture->getPixel32(1, 1), 0x404040));           // 255 * 0.25
    EXPECT_TRUE(rgbNear(picture->getPixel32(11, 1), 0x32324B));          // (100, 100, 150) * 0.5
    EXPECT_TRUE(rgbNear(picture->getPixel32(21, 1), 0x00FF00));          // the parent's colour wins
    EXPECT_TRUE(rgbNear(picture->getPixel32(30, 1), 0));
}

TEST_F(GlTest, AxisAlignedScrollRectClipsByScissor) {
    auto window = std::make_shared<Sprite>();
    window->setX(10);
    window->setY(10);
    // The rectangle's corner (5, 5) lands on the sprite's position, so the visible area is x 10 to
    // 29 and y 10 to 19. The content shifts to start at (5, 5) and would spill over all four sides
    // if it were not clipped.
    window->setScrollRect(Rectangle{5, 5, 20, 10});
    auto content = filled(kSize, kSize, 0xFFFFFFFF);
    window->addChild(content);
    auto after = filled(4, 4, 0xFFFF0000);
    after->setX(50);
    after->setY(50);
    stage->addChild(window);
    stage->addChild(after);
    auto picture = frame();
    EXPECT_TRUE(rgbNear(picture->getPixel32(10, 10), 0xFFFFFF));
    EXPECT_TRUE(rgbNear(picture->getPixel32(29, 19), 0xFFFFFF));
    // Four points one pixel beyond the right, left, bottom and top edges.
    for (auto [x, y] : {std::pair{30, 10}, {9, 10}, {10, 20}, {10, 9}})
        EXPECT_TRUE(rgbNear(picture->getPixel32(x, y), 0)) << x << "," << y;
    // Drawn after the window and outside its area, so it shows only if the scissor was reset.
    EXPECT_TRUE(rgbNear(picture->getPixel32(51, 51), 0xFF0000));
}

TEST_F(GlTest, RotatedScrollRectClipsByStencil) {
    auto window = std::make_shared<Sprite>();
    window->setX(32);
    window->setY(16);
    window->setRotation(45);
    window->setScrollRect(Rectangle{0, 0, 20, 20});
    // Spans -30 to 50 in both directions, more than the 20 by 20 window on every side, so the
    // diamond's edges can come only from the clip.
    auto content = filled(80, 80, 0xFFFFFFFF);
    content->setX(-30);
    content->setY(-30);
    window->addChild(content);
    auto nested = std::make_shared<Sprite>();  // a scissor window inside the stencil one
    // Has no children, yet entering and leaving its clip must not disturb the stencil around it.
    nested->setScrollRect(Rectangle{0, 0, 40, 40});
    window->addChild(nested);
    auto after = filled(4, 4, 0xFFFF0000);
    stage->addChild(window);
    stage->addChild(after);
    auto picture = frame();
    // The window is a diamond with corners (32,16), (46,30), (32,44), (18,30).
    EXPECT_TRUE(rgbNear(picture->getPixel32(32, 30), 0xFFFFFF));
    EXPECT_TRUE(rgbNear(picture->getPixel32(32, 18), 0xFFFFFF));
    // These points lie inside the diamond's bounding box but outside the diamond, so clipping to
    // the box alone would fail here.
    for (auto [x, y] : {std::pair{44, 18}, {20, 18}, {44, 42}, {20, 42}})
        EXPECT_TRUE(rgbNear(picture->getPixel32(x, y), 0)) << x << "," << y;
    EXPECT_TRUE(rgbNear(picture->getPixel32(1, 1), 0xFF0000));  // the mask is gone after the window
}

TEST_F(GlTest, TexturesFollowTheirBitmaps) {
    auto shown = filled(4, 4, 0xFF0000FF);
    stage->addChild(shown);
    auto picture = frame();
    // A second frame with unchanged pixels must reuse the texture, so the upload count stays at 1.
    frame();
    EXPECT_EQ(renderer->textures()->uploadCount(), 1u);
    EXPECT_TRUE(rgbNear(picture->getPixel32(1, 1), 0x0000FF));

    shown->bitmapData()->setPixel32(1, 1, 0xFF00FF00);
    picture = frame();
    EXPECT_EQ(renderer->textures()->uploadCount(), 2u);
    EXPECT_TRUE(rgbNear(picture->getPixel32(1, 1), 0x00FF00));
    // The changed pixels were uploaded again for the same bitmap, so the cache still has one
    // entry.
    EXPECT_EQ(renderer->textures()->size(), 1u);

    // Disposing the data frees its texture at the next frame, though the display object is still
    // on the stage.
    shown->bitmapData()->dispose();
    picture = frame();
    EXPECT_TRUE(rgbNear(picture->getPixel32(1, 1), 0));
    EXPECT_EQ(renderer->textures()->size(), 0u);

    shown->setBitmapData(BitmapData::create(4, 4, true, 0xFFFFFFFF));
    frame();
    EXPECT_EQ(renderer->textures()->size(), 1u);
    stage->removeChild(shown.get());
    // removeChild needs the pointer, so the reset comes second. It drops the test's last
    // reference, and the next frame must then evict the texture; a cache that owned its bitmaps
    // would keep it.
    shown.reset();
    frame();
    EXPECT_EQ(renderer->textures()->size(), 0u);
}

TEST_F(GlTest, BitmapFilledTriangles) {
    // Pixels run row by row: red and green above, blue and white below. Stretched over a 20 by 20
    // square, each texel covers 10 by 10 pixels.
    auto texture = BitmapData::fromPixels(2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
    auto shape = std::make_shared<Shape>();
    shape->graphics().beginBitmapFill(texture, nullptr, false, false);
    // The first two triangles make up the square. The third names vertex 7 where only 0 to 3
    // exist, and it must be skipped without spoiling the others.
    shape->graphics().drawTriangles({10, 10, 30, 10, 30, 30, 10, 30}, {0, 1, 2, 2, 3, 0, 0, 7, 1},
                                    {0, 0, 1, 0, 1, 1, 0, 1});
    shape->graphics().endFill();
    stage->addChild(shape);
    auto picture = frame();
    EXPECT_TRUE(rgbNear(picture->getPixel32(12, 12), 0xFF0000));
    EXPECT_TRUE(rgbNear(picture->getPixel32(28, 12), 0x00FF00));
    EXPECT_TRUE(rgbNear(picture->getPixel32(12, 28), 0x0000FF));
    EXPECT_TRUE(rgbNear(picture->getPixel32(28, 28), 0xFFFFFF));
    EXPECT_TRUE(rgbNear(picture->getPixel32(31, 31), 0));
}

TEST_F(GlTest, SmoothingChoosesTheFilter) {
    auto texture = BitmapData::fromPixels(2, 1, {0xFF000000, 0xFFFFFFFF});
    auto shown = std::make_shared<Bitmap>(texture);
    // Each texel becomes 16 pixels wide, with its centre at x = 8 or 24 and the boundary at 16.
    shown->setScaleX(16);
    shown->setScaleY(4);
    stage->addChild(shown);
    for (bool smoothing : {false, true}) {
        shown->setSmoothing(smoothing);
        auto picture = frame();
        // With smoothing, the pixel centre 14.5 is (14.5 - 8) / 16 = 0.41 of the way from black to
        // white, about 0x68. Without it, the nearest texel is still black.
        uint32_t nearEdge = picture->getPixel32(14, 1) & 0xFF;  // just left of the texel boundary
        if (smoothing) {
            EXPECT_GT(nearEdge, 0x20u);
            EXPECT_LT(nearEdge, 0x80u);
        } else {
            EXPECT_EQ(nearEdge, 0u);
        }
        // Blending at 20.5 gives 12.5 / 16 of white, about 0xC7, which the wider tolerance around
        // 0xBF allows for.
        EXPECT_TRUE(rgbNear(picture->getPixel32(20, 1), smoothing ? 0xBFBFBF : 0xFFFFFF, smoothing ? 0x10 : 1));
    }
}

TEST_F(GlTest, VectorFills) {
    auto shape = std::make_shared<Shape>();
    shape->graphics().beginFill(0x204080, 0.5);
    shape->graphics().drawRect(0, 0, 16, 16);
    // Starts the second fill without ending the first, which must still be drawn with its own
    // colour and alpha.
    shape->graphics().beginFill(0xFF0000);
    shape->graphics().drawCircle(40, 40, 10);
    shape->graphics().endFill();
    stage->addChild(shape);
    auto picture = frame();
    EXPECT_TRUE(rgbNear(picture->getPixel32(8, 8), 0x102040));
    EXPECT_TRUE(rgbNear(picture->getPixel32(40, 40), 0xFF0000));
    // Inside the circle's bounding box, which starts at 30, but about 12 from its centre with a
    // radius of 10, so a filled box would fail here.
    EXPECT_TRUE(rgbNear(picture->getPixel32(31, 31), 0));
    EXPECT_TRUE(rgbNear(picture->getPixel32(20, 20), 0));
}

}  // namespace
}  // namespace platform::test
