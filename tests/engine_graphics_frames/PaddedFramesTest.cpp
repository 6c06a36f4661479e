/*
 * Checks the padded copies made when frames get spacing and repeated edge pixels, for single
 * images, tile grids and several tile sets packed together. Test sheets encode a tag and the
 * source coordinates in each pixel, so a checked pixel tells which sheet and place it came from.
 * The main helper compares a tile and the ring around it with the source, while the size checks
 * pin the layout of the padded bitmap. Cache keys spelled out in the tests fix how region, tile
 * size, spacing and border tell one copy from another.
 */
#include "FramesTest.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/graphics/frames/VxImageFrame.h"
#include "engine/graphics/frames/VxTileFrames.h"
#include "platform/bitmap/BitmapData.h"

using namespace vx;
using platform::BitmapData;

namespace {

// Every pixel distinct: opaque, `tag` in red, x in green, y in blue.
uint32_t sheetPixel(int tag, int x, int y) {
    // Each part has eight bits, so tags and coordinates must stay below 256. Tag 1 at (8, 8) gives
    // 0xFF010808.
    return 0xFF000000u | uint32_t(tag) << 16 | uint32_t(x) << 8 | uint32_t(y);
}

std::shared_ptr<BitmapData> sheet(int width, int height, int tag = 1) {
    auto bmd = BitmapData::create(width, height, true, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bmd->setPixel32(x, y, sheetPixel(tag, x, y));
    return bmd;
}

// The coordinates are those of the frame's whole bitmap, not relative to the frame, which lets
// callers look at pixels outside it.
uint32_t pixelOf(const VxFrame::Ptr& frame, int x, int y) { return frame->parent()->bitmap()->getPixel32(x, y); }

// The frame shows source (sx, sy, w, h) and the ring of pixels around it repeats its edge.
void expectBorderedTile(const VxFrame::Ptr& frame, int tag, int sx, int sy, int w, int h) {
    const VxRect& r = *frame->get_frame();
    ASSERT_EQ(r.width, w);
    ASSERT_EQ(r.height, h);
    int x0 = int(r.x), y0 = int(r.y);
    // Running from -1 to h and w inclusive takes in one pixel on every side, corners too, so the
    // frame needs a border of at least 1 or the reads fall outside its own padding.
    for (int y = -1; y <= h; ++y)
        for (int x = -1; x <= w; ++x) {
            // Clamping sends a ring pixel to the nearest edge: with w = 4, x = -1 is compared with
            // column 0 and x = 4 with column 3.
            int cx = std::clamp(x, 0, w - 1), cy = std::clamp(y, 0, h - 1);
            ASSERT_EQ(pixelOf(frame, x0 + x, y0 + y), sheetPixel(tag, sx + cx, sy + cy)) << x << "," << y;
        }
}

}  // namespace

TEST_F(FramesTest, ImageFrameWithBorderPixels) {
    cache().add(sheet(4, 3), false, "img");
    auto image = VxImageFrame::fromBitmapAddSpacesAndBorders("img", VxPoint::get(1, 1));
    ASSERT_TRUE(image);
    // The padded copy is cached under a key of its own that adds the border, so the source graphic
    // "img" stays as it was.
    auto padded = cache().get("img_Border:1_1");
    ASSERT_TRUE(padded);
    EXPECT_EQ(image->parent(), padded);
    // The border counts on both sides: 4 + 2 = 6 wide and 3 + 2 = 5 high.
    EXPECT_EQ(padded->width, 6);
    EXPECT_EQ(padded->height, 5);
    EXPECT_EQ(image->border->x(), 1);
    expectBorderedTile(image->get_frame(), 1, 0, 0, 4, 3);
    // A second request reuses the cached copy.
    auto again = VxImageFrame::fromBitmapAddSpacesAndBorders("img", VxPoint::get(1, 1));
    EXPECT_EQ(again->parent(), padded);
    // Still 1: reusing the copy must not inset the frame by the border a second time.
    EXPECT_EQ(again->get_frame()->get_frame()->x, 1);

    auto region = VxImageFrame::fromBitmapAddSpacesAndBorders("img", VxPoint::get(2, 1), VxRect::get(1, 0, 2, 3));
    ASSERT_TRUE(region);
    auto regionGraphic = cache().get("img_Region:1_0_2_3_Border:2_1");
    ASSERT_TRUE(regionGraphic);
    EXPECT_EQ(region->parent(), regionGraphic);
    // The region is 2 by 3 with borders of 2 and 1, so 2 + 2 * 2 = 6 and 3 + 2 * 1 = 5.
    EXPECT_EQ(regionGraphic->width, 6);
    EXPECT_EQ(regionGraphic->height, 5);
    expectBorderedTile(region->get_frame(), 1, 1, 0, 2, 3);
    EXPECT_EQ(regionGraphic->bitmap()->getPixel32(0, 0), sheetPixel(1, 1, 0));  // two columns of border

    // An image that can't be loaded gives null.
    EXPECT_FALSE(VxImageFrame::fromBitmapAddSpacesAndBorders("assets/none.png", VxPoint::get(1, 1)));
}

TEST_F(FramesTest, ImageFrameOfFrameWithBorderPixels) {
    auto tiles = VxTileFrames::fromGraphic(cache().add(sheet(8, 4, 3), false, "strip"), VxPoint::get(4, 4));
    // Frame 1 is the right half of the strip, so its pixels start at source x = 4 and tiles from
    // the left half must not leak into the border.
    auto image = VxImageFrame::fromFrameAddSpacesAndBorders(tiles->frames[1], VxPoint::get(1, 1));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->parent()->width, 6);
    EXPECT_EQ(image->parent()->height, 6);
    expectBorderedTile(image->get_frame(), 3, 4, 0, 4, 4);
}

TEST_F(FramesTest, TileFramesWithSpacesAndBorders) {
    cache().add(sheet(32, 16), false, "sheet");
    auto tiles = VxTileFrames::fromBitmapAddSpacesAndBorders("sheet", VxPoint::get(16, 16), VxPoint::get(2, 2),
                                                             VxPoint::get(1, 1));
    ASSERT_TRUE(tiles);
    auto padded = cache().get("sheet_FrameSize:16_16_Spaces:2_2_Border:1_1");
    ASSERT_TRUE(padded);
    EXPECT_EQ(tiles->parent(), padded);
    // Two tiles of 16 with a border on each side take 36, and the one gap of 2 between them makes
    // 38. There is no gap after the last tile, so the single row is just 16 + 2 = 18 high.
    EXPECT_EQ(padded->width, 38);
    EXPECT_EQ(padded->height, 18);
    EXPECT_EQ(tiles->numCols, 2);
    EXPECT_EQ(tiles->numRows, 1);
    EXPECT_EQ(tiles->border->x(), 1);
    EXPECT_EQ(tiles->tileSize->x(), 16);
    ASSERT_EQ(tiles->get_numFrames(), 2);
    EXPECT_EQ(tiles->frames[0]->get_frame()->x, 1);
    // The step is tile, two borders and spacing: 16 + 2 + 2 = 20, counted from the first tile's x
    // of 1.
    EXPECT_EQ(tiles->frames[1]->get_frame()->x, 21);
    for (int i = 0; i < 2; ++i) expectBorderedTile(tiles->frames[i], 1, 16 * i, 0, 16, 16);
    // The same request returns the same collection, not just the same cached bitmap.
    EXPECT_EQ(VxTileFrames::fromBitmapAddSpacesAndBorders("sheet", VxPoint::get(16, 16), VxPoint::get(2, 2),
                                                          VxPoint::get(1, 1)),
              tiles);

    // No border: the padded grid itself, tiles one spacing apart.
    auto spaced = VxTileFrames::fromBitmapAddSpacesAndBorders("sheet", VxPoint::get(8, 8), VxPoint::get(1, 0));
    ASSERT_TRUE(spaced);
    EXPECT_EQ(spaced->parent(), cache().get("sheet_FrameSize:8_8_Spaces:1_0"));
    EXPECT_EQ(spaced->numCols, 4);
    EXPECT_EQ(spaced->numRows, 2);
    // With four columns, frame 5 is column 1 of row 1. Spacing exists only in x, so x is 8 + 1 = 9
    // while y stays 8.
    EXPECT_EQ(spaced->frames[5]->get_frame()->x, 9);
    EXPECT_EQ(spaced->frames[5]->get_frame()->y, 8);
    EXPECT_EQ(pixelOf(spaced->frames[5], 9, 8), sheetPixel(1, 8, 8));

    // A null spacing counts as none and leaves the spacing part out of the key below.
    auto region = VxTileFrames::fromBitmapAddSpacesAndBorders("sheet", VxPoint::get(4, 4), nullptr, VxPoint::get(1, 1),
                                                              VxRect::get(8, 4, 8, 4));
    ASSERT_TRUE(region);
    EXPECT_EQ(region->parent(), cache().get("sheet_Region:8_4_8_4_FrameSize:4_4_Border:1_1"));
    ASSERT_EQ(region->get_numFrames(), 2);
    // The second tile starts 4 to the right of the region's origin (8, 4), at source (12, 4).
    expectBorderedTile(region->frames[1], 1, 12, 4, 4, 4);
}

TEST_F(FramesTest, TileFramesOfFrameWithSpacesAndBorders) {
    auto strip = VxTileFrames::fromGraphic(cache().add(sheet(16, 8, 2), false, "strip"), VxPoint::get(8, 8));
    auto tiles =
        VxTileFrames::fromFrameAddSpacesAndBorders(strip->frames[1], VxPoint::get(4, 4), nullptr, VxPoint::get(1, 1));
    ASSERT_TRUE(tiles);
    // The 8 by 8 frame holds two tiles across, each 4 + 2 wide with its border, so 12 in all.
    EXPECT_EQ(tiles->parent()->width, 12);
    ASSERT_EQ(tiles->get_numFrames(), 4);
    // Frame 3 is column 1 of row 1 within the strip's second tile, which starts at x = 8, hence
    // source (12, 4).
    expectBorderedTile(tiles->frames[3], 2, 12, 4, 4, 4);
}

TEST_F(FramesTest, CombinedTileFramesArePackedNearSquare) {
    auto a = VxTileFrames::fromGraphic(cache().add(sheet(64, 32, 1)), VxPoint::get(16, 16));
    auto b = VxTileFrames::fromGraphic(cache().add(sheet(32, 32, 2)), VxPoint::get(16, 16));
    // Both ways of combining must give the same layout, so they share this check. Twelve tiles go
    // into 3 columns and 4 rows: 3 * 18 + 2 * 2 = 58 wide and 4 * 18 + 3 * 2 = 78 high.
    auto check = [](const VxTileFrames::Ptr& combined) {
        ASSERT_TRUE(combined);
        EXPECT_EQ(combined->parent()->width, 58);
        EXPECT_EQ(combined->parent()->height, 78);
        EXPECT_EQ(combined->numCols, 3);
        EXPECT_EQ(combined->numRows, 4);
        ASSERT_EQ(combined->get_numFrames(), 12);
        for (int k = 0; k < 12; ++k) {
            SCOPED_TRACE(k);
            const auto& frame = combined->frames[k];
            EXPECT_EQ(frame->get_frame()->x, 1 + 20 * (k % 3));
            EXPECT_EQ(frame->get_frame()->y, 1 + 20 * (k / 3));
            EXPECT_FALSE(frame->name);
            // The first eight tiles come from the 4-column sheet and the rest from the 2-column
            // one. For k = 9 the source index is 1, which is tile (16, 0) of sheet 2.
            int source = k < 8 ? k : k - 8;
            int cols = k < 8 ? 4 : 2;
            expectBorderedTile(frame, k < 8 ? 1 : 2, 16 * (source % cols), 16 * (source / cols), 16, 16);
        }
    };
    // The null entry is skipped without leaving a gap in the numbering.
    check(VxTileFrames::combineTileFrames({a, nullptr, b}, VxPoint::get(2, 2), VxPoint::get(1, 1)));
    check(VxTileFrames::combineTileSets({sheet(64, 32, 1), sheet(32, 32, 2)}, VxPoint::get(16, 16), VxPoint::get(2, 2),
                                        VxPoint::get(1, 1)));

    // With no collection left to combine, the result is null rather than an empty sheet.
    EXPECT_FALSE(VxTileFrames::combineTileFrames({}));
    EXPECT_FALSE(VxTileFrames::combineTileFrames({nullptr}));
    // One tile much wider than tall still gets a column.
    auto wide = VxTileFrames::fromGraphic(cache().add(sheet(40, 2, 4)), VxPoint::get(40, 2));
    auto single = VxTileFrames::combineTileFrames({wide});
    ASSERT_TRUE(single);
    EXPECT_EQ(single->numCols, 1);
    // Spacing and border are left out here, so the combined bitmap is no wider than the tile
    // itself.
    EXPECT_EQ(single->parent()->width, 40);
    EXPECT_EQ(pixelOf(single->frames[0], 39, 1), sheetPixel(4, 39, 1));
}
