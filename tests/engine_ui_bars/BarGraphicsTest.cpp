/*
 * Checks which images a bar draws from by looking them up in BitmapCache under their exact key
 * text and sampling single pixels. The keys spell out size, colours, border, chunk size and
 * rotation, so a change to the key format fails these tests even when the picture is right. The
 * last case switches the global render flags to blit mode, where the bar composes empty and filled
 * parts into one bitmap instead of clipping a front frame.
 */
#include "engine/graphics/VxGraphic.h"
#include "platform/bitmap/BitmapData.h"
#include "tests/engine_ui_bars/BarFixture.h"

using vx::BitmapCache;
using D = vx::VxBarFillDirection;

namespace {

// Gives null for an unknown key instead of dereferencing a missing graphic, so a test can assert
// on the result before it samples pixels.
std::shared_ptr<platform::BitmapData> cached(const std::string& key) {
    auto graphic = BitmapCache::instance().get(key);
    return graphic ? graphic->bitmap() : nullptr;
}

}  // namespace

TEST_F(BarTest, EqualBarsShareTheirCachedImages) {
    auto a = bar(), b = bar();
    ASSERT_TRUE(cached("empty: 100x10:0xFF005100"));
    ASSERT_TRUE(cached("filled: 100x10:0xFF00F400"));
    // Identity is compared, not content: two bars of equal size and colours must hold the same
    // graphic.
    EXPECT_EQ(a->graphic, b->graphic);
    EXPECT_EQ(a->frontFrames, b->frontFrames);

    a->createFilledBar(0xFFFF0000, 0xFF66FF33);
    EXPECT_EQ(cached("empty: 100x10:0xFFFF0000")->getPixel32(50, 5), 0xFFFF0000u);
    EXPECT_EQ(cached("filled: 100x10:0xFF66FF33")->getPixel32(50, 5), 0xFF66FF33u);
}

TEST_F(BarTest, BorderRingsTheColourAndNarrowBarsAreAllBorder) {
    auto b = bar(0, 0, D::LEFT_TO_RIGHT, 100, 10, nullptr, "", 0, 100, true);
    auto empty = cached("empty: 100x10:0xFF005100,border: 0xFFFFFFFF");
    ASSERT_TRUE(empty);
    for (auto [x, y] : {std::pair{0, 0}, {99, 9}, {50, 0}, {0, 5}}) EXPECT_EQ(empty->getPixel32(x, y), 0xFFFFFFFFu);
    // (1, 1) and (98, 8) are the first and last pixels inside a 100 x 10 image, so the border may
    // be only one pixel thick.
    for (auto [x, y] : {std::pair{1, 1}, {98, 8}}) EXPECT_EQ(empty->getPixel32(x, y), 0xFF005100u);
    ASSERT_TRUE(cached("filled: 100x10:0xFF00F400,border: 0xFFFFFFFF"));

    // At width 2 the left and right border columns leave 2 - 2 = 0 columns for the fill, so its
    // colour shows up only in the key.
    auto thin = bar(0, 0, D::LEFT_TO_RIGHT, 2, 10);
    thin->createColoredEmptyBar(0xFF123456, true, 0xFF0000FF);
    auto ring = cached("empty: 2x10:0xFF123456,border: 0xFF0000FF");
    ASSERT_TRUE(ring);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(ring->getPixel32(x, y), 0xFF0000FFu);
}

TEST_F(BarTest, GradientImagesAreKeyedByColoursAndShared) {
    auto b = bar();
    b->createGradientBar({0xFFFF0000, 0xFF0000FF}, {0xFFFF0000, 0xFF0000FF});
    // Each colour in the key is followed by a comma, the last one too. Chunk size 1 and rotation
    // 180 are what the call uses when it is given only colours.
    auto gradient = cached("Gradient:100x10,colors:[0xFFFF0000,0xFF0000FF,],chunkSize: 1,rotation: 180");
    ASSERT_TRUE(gradient);
    EXPECT_EQ(b->graphic->bitmap(), gradient);  // empty and filled share one graphic
    // Rotation 180 runs the colours right to left.
    EXPECT_GT(gradient->getPixel32(0, 5) & 0xFF, 0xC0u);
    EXPECT_GT((gradient->getPixel32(99, 5) >> 16) & 0xFF, 0xC0u);

    b->createGradientFilledBar({0xFF00FF00});
    auto single = cached("Gradient:100x10,colors:[0xFF00FF00,],chunkSize: 1,rotation: 180");
    ASSERT_TRUE(single);
    EXPECT_EQ(single->getPixel32(50, 5), 0xFF00FF00u);

    // The border covers columns 0 and 99, so the ends of the gradient are sampled at 1 and 98.
    // Rotation 0 starts with the first colour on the left.
    b->createGradientEmptyBar({0xFF000000, 0xFFFFFFFF}, 1, 0, true, 0xFFFF00FF);
    auto bordered = cached("Gradient:100x10,colors:[0xFF000000,0xFFFFFFFF,],chunkSize: 1,rotation: 0,border: 0xFFFF00FF");
    ASSERT_TRUE(bordered);
    EXPECT_EQ(bordered->getPixel32(0, 0), 0xFFFF00FFu);
    EXPECT_LT(bordered->getPixel32(1, 5) & 0xFF, 0x10u);
    EXPECT_GT(bordered->getPixel32(98, 5) & 0xFF, 0xF0u);
}

TEST_F(BarTest, ImageBarsFallBackToTheirBackgroundsAndKeepTheSizeInTileMode) {
    auto b = bar();
    b->createImageBar();
    EXPECT_TRUE(cached("empty: 100x10:0xFF000000"));
    EXPECT_TRUE(cached("filled: 100x10:0xFF00FF00"));
    b->createImageBar(std::string("no/such/picture.png"));
    EXPECT_EQ(b->graphic->bitmap(), cached("empty: 100x10:0xFF000000"));

    auto picture = platform::BitmapData::create(40, 4, true, 0xFF336699);
    // In tile mode the 40 x 4 picture becomes the graphic itself while the bar stays 100 x 10; the
    // blit case below expects the opposite.
    b->createImageEmptyBar(picture);
    EXPECT_EQ(b->barWidth, 100);
    EXPECT_EQ(b->barHeight, 10);
    EXPECT_EQ(b->graphic->bitmap(), picture);
    b->set_backFrames(b->get_frontFrames());
    EXPECT_EQ(b->get_backFrames(), b->get_frontFrames());
}

TEST_F(BarTest, BlitModeComposesEmptyAndFilledPixels) {
    vx::VxG::renderTile = false;
    vx::VxG::renderBlit = true;
    auto b = bar(0, 0, D::RIGHT_TO_LEFT, 10, 2, nullptr, "", 0, 10);
    b->createFilledBar(0xFF000011, 0xFF0000EE);
    b->set_value(3);
    auto pixels = b->get_pixels();
    ASSERT_TRUE(pixels);
    // Value 3 of 10 on a 10 px bar fills 3 columns. Filling from the right puts them at x 7 to 9,
    // so x 6 is the last empty one.
    EXPECT_EQ(pixels->getPixel32(6, 1), 0xFF000011u);
    EXPECT_EQ(pixels->getPixel32(7, 1), 0xFF0000EEu);
    EXPECT_EQ(pixels->getPixel32(9, 0), 0xFF0000EEu);
    EXPECT_EQ(b->get_frontFrames(), nullptr);

    // A picture changes the bar's size in blit mode.
    b->createImageEmptyBar(platform::BitmapData::create(20, 4, true, 0xFF222222));
    EXPECT_EQ(b->barWidth, 20);
    EXPECT_EQ(b->barHeight, 4);
    EXPECT_EQ(b->get_pixels()->width(), 20);
}
