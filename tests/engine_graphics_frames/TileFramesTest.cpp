/*
 * Cuts a whole graphic, or a single atlas frame, into a grid of tiles, and gathers atlas frames
 * with a common name prefix into a row. Equal requests return the same collection, so the tests
 * compare pointers as well as geometry. Tiles cut from a frame own their rectangles, whereas tiles
 * gathered by prefix borrow the atlas's frames. Destroying either kind must leave the atlas
 * intact.
 */
#include "FramesTest.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/graphics/frames/VxAtlasFrames.h"
#include "engine/graphics/frames/VxTileFrames.h"

using namespace vx;

TEST_F(FramesTest, GridCutting) {
    // 64 by 32 pixels in tiles of 16 gives 4 columns, 2 rows and 8 frames.
    auto graphic = cache().create(64, 32, 0xFF000000);
    auto tiles = VxTileFrames::fromGraphic(graphic, VxPoint::get(16, 16));
    ASSERT_TRUE(tiles);
    EXPECT_EQ(tiles->get_numFrames(), 8);
    EXPECT_EQ(tiles->numCols, 4);
    EXPECT_EQ(tiles->numRows, 2);
    // Tiles lie row by row, so the index is row * numCols + column: 1 * 4 + 1 = 5.
    EXPECT_EQ(tiles->getByTilePosition(1, 1), tiles->frames[5]);
    // Only the resulting index is checked, not the column by itself: column 4 of row 0 runs on to
    // index 4, the first tile of row 1. Index -1 and index 8, past the end, give null.
    EXPECT_EQ(tiles->getByTilePosition(4, 0), tiles->frames[4]);
    EXPECT_FALSE(tiles->getByTilePosition(-1, 0));
    EXPECT_FALSE(tiles->getByTilePosition(0, 2));
    EXPECT_EQ(VxTileFrames::fromGraphic(graphic, VxPoint::get(16, 16)), tiles);

    // Tile sizes are cut to whole pixels, 30.7 to 30. A region height of 0 stands for the full
    // height of the graphic, 32. With 5 pixels between tiles, the width of 100 holds (100 + 5) /
    // (30 + 5) = 3 columns.
    auto spaced =
        VxTileFrames::fromGraphic(graphic, VxPoint::get(30.7, 16.2), VxRect::get(0, 0, 100, 0), VxPoint::get(5, 0));
    EXPECT_EQ(spaced->tileSize->x(), 30);
    EXPECT_EQ(spaced->numCols, 3);
    EXPECT_EQ(spaced->region->height, 32);
    // The second tile starts at 30 + 5 = 35. The third would start at 70, beyond the 64 pixels of
    // the graphic, so no width is left for it.
    EXPECT_EQ(spaced->frames[1]->get_frame()->x, 35);
    EXPECT_EQ(spaced->frames[2]->get_frame()->width, 0);  // clamped at the graphic's edge

    // A tile size of 0 makes one tile of the whole region and must not end in a division by zero.
    auto one = VxTileFrames::fromGraphic(graphic, VxPoint::get(0, 0));
    EXPECT_EQ(one->numCols, 1);
    EXPECT_EQ(one->numRows, 1);

    auto border = VxPoint::get(1, 1);
    auto bordered = std::dynamic_pointer_cast<VxTileFrames>(tiles->addBorder(*border));
    ASSERT_TRUE(bordered);
    EXPECT_EQ(bordered->numCols, 4);
    EXPECT_EQ(bordered->numRows, 2);
    EXPECT_EQ(bordered->border->x(), 1);
    // The border narrows each tile by 1 on both sides, 16 - 2 = 14, and leaves the grid at 4 by 2.
    EXPECT_EQ(bordered->tileSize->x(), 14);
    EXPECT_EQ(tiles->addBorder(*border), bordered);
}

TEST_F(FramesTest, TilesOfOneAtlasFrame) {
    auto atlas = VxAtlasFrames::fromSparrow("assets/atlas/sheet.png", "assets/atlas/sheet.xml");
    auto frame = atlas->getByName("idle0001");
    auto tiles = VxTileFrames::fromFrame(frame, VxPoint::get(5, 4));
    ASSERT_TRUE(tiles);
    EXPECT_EQ(tiles->numCols, 2);
    EXPECT_EQ(tiles->numRows, 2);
    // Tile 3 is column 1 of row 1. The frame itself starts at (10, 0) on the sheet, so the tile is
    // at 10 + 5 = 15 and 0 + 4 = 4.
    EXPECT_EQ(tiles->frames[3]->get_frame()->x, 15);
    EXPECT_EQ(tiles->frames[3]->get_frame()->y, 4);
    EXPECT_EQ(VxTileFrames::fromFrame(frame, VxPoint::get(5, 4)), tiles);
    // Never the collection of the whole graphic, and its region is its own copy.
    auto graphic = frame->parent();
    EXPECT_NE(VxTileFrames::fromGraphic(graphic, VxPoint::get(5, 4)), tiles);
    EXPECT_NE(tiles->region, frame->get_frame());
    // Destroying the tiles also gives up their region, which must not take the atlas frame's
    // rectangle with it.
    tiles->destroy();
    EXPECT_EQ(frame->get_frame()->x, 10);
    EXPECT_EQ(frame->get_frame()->width, 10);
}

TEST_F(FramesTest, TilesByPrefixBorrowTheAtlasFrames) {
    auto atlas = VxAtlasFrames::fromSparrow("assets/atlas/sheet.png", "assets/atlas/sheet.xml");
    auto tiles = VxTileFrames::fromAtlasByPrefix(atlas, "idle0");
    ASSERT_TRUE(tiles);
    // An ASSERT, since the lines below index the frames.
    ASSERT_EQ(tiles->get_numFrames(), 3);
    EXPECT_EQ(tiles->frames[0]->name, "idle0000");
    EXPECT_EQ(tiles->frames[2]->name, "idle0002");
    // The frames still belong to the atlas, so destroying the tiles, even twice, may only drop the
    // references to them. The checks below would find a cleared rectangle or name otherwise.
    tiles->destroy();
    tiles->destroy();
    auto kept = atlas->getByName("idle0000");
    ASSERT_TRUE(kept->get_frame());
    EXPECT_EQ(kept->name, "idle0000");

    EXPECT_FALSE(VxTileFrames::fromAtlasByPrefix(atlas, "nothing"));
    // Frames of different source sizes make no row.
    EXPECT_FALSE(VxTileFrames::fromFrames({atlas->getByName("idle0000"), atlas->getByName("turned")}));
    // An empty list gives null too, with no first frame to take a size from.
    EXPECT_FALSE(VxTileFrames::fromFrames({}));
}
