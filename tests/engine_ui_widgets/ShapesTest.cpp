// Line, region, tile test and UI bar.
#include "engine/ui/widgets/VxUIBar.h"
#include "engine/ui/widgets/VxUILine.h"
#include "engine/ui/widgets/VxUIRegion.h"
#include "engine/ui/widgets/VxUITileTest.h"
#include "tests/engine_ui_widgets/WidgetFixture.h"

using vx::LineAxis;
using platform::Dynamic;

TEST_F(WidgetTest, LineIsLengthByThicknessAndANegativeExtentIsAPixel) {
    // For a vertical line the length of 100 is the height and the thickness of 3 the width. The
    // resize below takes width and height, not length and thickness.
    auto v = vx::VxSprite::create<vx::VxUILine>(5, 5, LineAxis::VERTICAL, 100, 3, 0xFF00FF00);
    EXPECT_DOUBLE_EQ(v->get_width(), 3);
    EXPECT_DOUBLE_EQ(v->get_height(), 100);
    v->resize(3, 50);
    EXPECT_DOUBLE_EQ(v->get_height(), 50);
    auto h = vx::VxSprite::create<vx::VxUILine>(0, 0, LineAxis::HORIZONTAL, -1, -1, 0xFF000000);
    EXPECT_DOUBLE_EQ(h->get_width(), 1);
    EXPECT_DOUBLE_EQ(h->get_height(), 1);
    h->resize(40, 0.5);  // a thickness under a pixel is as given
    EXPECT_DOUBLE_EQ(h->get_width(), 40);
    EXPECT_DOUBLE_EQ(h->get_height(), 0.5);
}

TEST_F(WidgetTest, RegionHasOnlyASize) {
    // At construction a width of 0 is raised to 1, whereas a later resize to 0 is taken as given.
    auto r = vx::VxSprite::create<vx::VxUIRegion>(0, 0, 0, 20);
    EXPECT_DOUBLE_EQ(r->get_width(), 1);
    EXPECT_DOUBLE_EQ(r->get_height(), 20);
    r->resize(0, 0);
    EXPECT_DOUBLE_EQ(r->get_width(), 0);
}

TEST_F(WidgetTest, TileTestAlternatesItsColours) {
    const uint32_t c1 = 0xFF808080, c2 = 0xFFC4C4C4;
    // Tiles come out square, by the smaller side: 10 x 16 is treated as 10 x 10, so 3 by 2 tiles
    // measure 30 x 20.
    auto t = vx::VxSprite::create<vx::VxUITileTest>(0, 0, 10, 16, 3, 2, c1, c2);
    EXPECT_DOUBLE_EQ(t->get_width(), 30);
    EXPECT_DOUBLE_EQ(t->get_height(), 20);
    // The bitmap has one pixel per tile and the sprite's scale enlarges it, so pixel (1, 0) is the
    // second tile of the top row.
    auto px = t->get_pixels();
    EXPECT_EQ(px->getPixel32(0, 0), c2);
    EXPECT_EQ(px->getPixel32(1, 1), c2);
    EXPECT_EQ(px->getPixel32(2, 0), c2);
    EXPECT_EQ(px->getPixel32(1, 0), c1);

    auto even = vx::VxSprite::create<vx::VxUITileTest>(0, 0, 9, 9, 2, 2, c1, c2, true);
    // With the last argument set, a tile size of 9 is brought down to 8, and the scale shows it
    // because each tile is one pixel.
    EXPECT_DOUBLE_EQ(even->scale->x(), 8);
    EXPECT_EQ(even->get_pixels()->getPixel32(1, 0), c2);  // rows of one colour
    EXPECT_EQ(even->get_pixels()->getPixel32(0, 1), c1);
    even->baseTileSize = 4;
    even->tileWidth = even->tileHeight = 10;
    // With a base size of 4, a tile of 10 is cut to 8, the largest multiple of 4 that fits.
    even->resize(0, 0);
    EXPECT_DOUBLE_EQ(even->scale->x(), 8);

    // Tile counts of zero or less are raised to 1, so there is always a bitmap to draw.
    auto none = vx::VxSprite::create<vx::VxUITileTest>(0, 0, 10, 10, 0, -3, c1, c2);
    EXPECT_EQ(none->widthInTiles(), 1);
    EXPECT_EQ(none->heightInTiles(), 1);
}

TEST_F(WidgetTest, UIBarRebuildsFromItsStyle) {
    auto bar = vx::VxSprite::create<vx::VxUIBar>(0, 0, std::nullopt, 50, 10);
    auto style = Dynamic::record();
    // The colour is above the signed 32-bit range, so it is stored as an int with the same bits.
    style.set("filledColor", Dynamic(int(0xFF00FF00)));
    style.set("filledImgSrc", "");
    bar->set_style(style);
    bar->set_value(100);
    ASSERT_TRUE(bar->frontFrames);
    EXPECT_EQ(bar->barWidth, 50);

    // A negative side becomes one pixel, while the 0.5 below is cut to 0 because bar sizes are
    // whole numbers.
    bar->resize(-1, -1);
    EXPECT_EQ(bar->barWidth, 1);
    EXPECT_EQ(bar->barHeight, 1);
    bar->resize(0, 0.5);
    EXPECT_EQ(bar->barWidth, 0) << "a side of 0 stays 0";
    EXPECT_EQ(bar->barHeight, 0);
    // Setting a value and drawing must both get through with a bar of no size.
    bar->set_value(50);
    bar->draw();
    EXPECT_EQ(vx::VxSprite::create<vx::VxUIBar>(0, 0, std::nullopt, 0, 10)->barWidth, 0);

    auto bordered = vx::VxSprite::create<vx::VxUIBar>(0, 0, std::nullopt, 102, 12);
    auto withBorder = Dynamic::record();
    withBorder.set("borderColor", Dynamic(int(0xFFFFFFFF)));
    withBorder.set("filledColor", Dynamic(int(0xFF0000FF)));
    bordered->set_style(withBorder);
    bordered->set_value(40);
    auto copy = bordered->cloneBar();
    // The border takes one pixel on each side, so 102 x 12 leaves a bar of 100 x 10, and the copy
    // carries that inner size along with the value.
    EXPECT_EQ(copy->barWidth, 100);
    EXPECT_EQ(copy->barHeight, 10);
    EXPECT_DOUBLE_EQ(copy->value, 40);

    auto plain = vx::VxSprite::create<vx::VxUIBar>();
    plain->resize(30, 5);  // no style: a plain bar, no crash
    EXPECT_EQ(plain->barWidth, 30);
}
