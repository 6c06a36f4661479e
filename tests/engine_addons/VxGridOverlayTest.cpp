/*
 * Checks the checkerboard overlays pixel by pixel. Two tests read their results straight from
 * bitmaps: one for the cell pattern, one for the sizes that give null or fall back to the game's
 * size. The last one draws a grid sprite and an overlaid sprite through the GL fixture and reads
 * the screenshot.
 */
#include <gtest/gtest.h>

#include "engine/addons/VxGridOverlay.h"
#include "platform/bitmap/BitmapData.h"
#include "tests/engine_addons/AddonGlFixture.h"

namespace vx {
namespace {

constexpr uint32_t kC1 = 0xFFE7E6E6, kC2 = 0xFFD9D5D5;

TEST(VxGridOverlayTest, CellsAlternateByRowAndColumn) {
    struct Case {
        const char* name;
        int width, height;
        bool alternate;
        int x, y;
        uint32_t expected;
    };
    // A cell's column is x / 40 and its row y / 40. With alternation an even sum of the two takes
    // the first colour: pixel (319, 639) is column 7, row 15, sum 22. Without it the column alone
    // decides, so (0, 79) in row 1 keeps the first colour.
    const Case cases[] = {
        {"top-left", 320, 640, true, 0, 0, kC1},
        {"right neighbour", 320, 640, true, 40, 0, kC2},
        {"lower neighbour", 320, 640, true, 0, 40, kC2},
        {"diagonal", 320, 640, true, 45, 45, kC1},
        {"last cell", 320, 640, true, 319, 639, kC1},  // 8 x 16 cells
        {"cut third cell", 100, 80, true, 99, 0, kC1},
        {"cut third cell, second row", 100, 80, true, 99, 79, kC2},
        {"stripes: row start", 100, 80, false, 0, 79, kC1},
        {"stripes: second column", 100, 80, false, 41, 79, kC2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = VxGridOverlay::createGrid(40, 40, c.width, c.height, c.alternate, kC1, kC2);
        ASSERT_TRUE(grid);
        EXPECT_EQ(grid->width(), c.width);
        EXPECT_EQ(grid->height(), c.height);
        EXPECT_EQ(grid->getPixel32(c.x, c.y), c.expected);
    }
}

TEST(VxGridOverlayTest, SizesBelowOneCellOrWithoutCellsGiveNull) {
    test::resetTileEngine(320, 240);
    // A width of 30 holds no whole cell of 40, so there is no grid, although a longer row may end
    // in a cut cell.
    EXPECT_FALSE(VxGridOverlay::create(40, 40, 30, 100));
    EXPECT_FALSE(VxGridOverlay::create(40, 300));  // game height 240
    EXPECT_FALSE(VxGridOverlay::create(0, 10, 100, 100));
    EXPECT_FALSE(VxGridOverlay::createGrid(10, -1, 100, 100, true, kC1, kC2));
    auto sprite = VxSprite::create();
    sprite->makeGraphic(8, 8, 0xFF0000FF);
    // A cell of 10 does not fit the 8 x 8 area, and the refusal has to come before a pixel is
    // written.
    EXPECT_FALSE(VxGridOverlay::overlay(sprite, 10, 10, 8, 8));
    EXPECT_EQ(sprite->get_pixels()->getPixel32(0, 0), 0xFF0000FFu) << "the sprite is unchanged";

    auto whole = VxGridOverlay::create(40, 40);
    auto explicitSize = VxGridOverlay::create(40, 40, -1, -1);
    ASSERT_TRUE(whole && explicitSize);
    EXPECT_EQ(whole->get_pixels()->width(), 320);
    EXPECT_EQ(explicitSize->get_pixels()->height(), 240);
    VxG::resetForTests();
}

using GridOverlayGlTest = test::AddonGlTest;

TEST_F(GridOverlayGlTest, DrawnGridAndOverlayShowTheirCells) {
    auto grid = VxGridOverlay::create(8, 8, 16, 16, true, 0xFFFF0000, 0xFF0000FF);
    ASSERT_TRUE(grid);
    auto base = VxSprite::create(32, 0);
    base->makeGraphic(16, 16, 0xFF00FF00, true);
    // The cells have alpha 0x80, so over green the first one gives about 128 red and 127 green,
    // which is 0x807F00. The call returns the sprite it was given.
    ASSERT_EQ(VxGridOverlay::overlay(base, 8, 8, 16, 16, true, 0x80FF0000, 0x800000FF), base);
    base->dirty = true;
    auto shot = shoot({grid, base});
    ASSERT_TRUE(shot);
    EXPECT_TRUE(platform::test::rgbNear(shot->getPixel32(2, 2), 0xFF0000));
    EXPECT_TRUE(platform::test::rgbNear(shot->getPixel32(10, 2), 0x0000FF));
    EXPECT_TRUE(platform::test::rgbNear(shot->getPixel32(10, 10), 0xFF0000));
    EXPECT_TRUE(platform::test::rgbNear(shot->getPixel32(20, 2), 0x000000)) << "nothing beside the grid";
    // Half-transparent cells merged over green.
    EXPECT_TRUE(platform::test::rgbNear(shot->getPixel32(34, 2), 0x807F00, 3));
    EXPECT_TRUE(platform::test::rgbNear(shot->getPixel32(42, 2), 0x007F80, 3));
}

}  // namespace
}  // namespace vx
