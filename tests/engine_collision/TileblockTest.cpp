/*
 * Checks how VxTileblock fills its canvas with randomly chosen tiles. Most tests make a block,
 * load a four-colour strip whose colours identify the frames, and read pixels back to see which
 * tile landed in which cell. The choices come from the shared generator VxG::random, so the
 * fixture seeds it and some tests reseed it to make a fill repeatable. Bitmap cache and pool are
 * shared as well and are emptied after the tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/bitmaputil/VxBitmapDataPool.h"
#include "engine/collision/VxTileblock.h"
#include "engine/core/VxG.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/graphics/frames/VxFramesCollection.h"
#include "engine/math/VxRandom.h"
#include "platform/bitmap/BitmapData.h"
#include "tests/support/TileEngine.h"

using vx::VxSprite;
using vx::VxTileblock;

namespace {

// Indexed by frame number. All four are opaque, so a nonzero alpha tells a filled cell from an
// empty one.
constexpr uint32_t kTileColors[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};

// Four 16 x 16 tiles of one colour each, side by side (or stacked when vertical).
std::shared_ptr<platform::BitmapData> strip(bool vertical = false) {
    auto bitmap = platform::BitmapData::create(vertical ? 16 : 64, vertical ? 64 : 16, true, 0);
    // Tile i starts at i * 16 along the strip: frame 2 covers pixels 32 to 47.
    for (int i = 0; i < 4; ++i)
        bitmap->fillRect(platform::Rectangle{vertical ? 0.0 : i * 16.0, vertical ? i * 16.0 : 0.0, 16, 16},
                         kTileColors[i]);
    return bitmap;
}

class TileblockTest : public ::testing::Test {
protected:
    void SetUp() override {
        vx::test::resetTileEngine(640, 480, 60);
        vx::VxG::random->set_initialSeed(7);
    }
    void TearDown() override {
        vx::VxG::resetForTests();
        vx::BitmapCache::instance().reset();
        vx::VxBitmapDataPool::resetStatics();
    }

    static std::shared_ptr<VxTileblock> block(int w, int h) { return VxSprite::create<VxTileblock>(10, 20, w, h); }

    // How many of the block's cells show a tile at their corner.
    static int filledCells(VxTileblock& b) {
        // One pixel per 16 px cell is enough; the shift by 24 leaves its alpha. The count holds
        // only for 16 px tiles.
        int filled = 0;
        for (int y = 0; y < b.get_height(); y += 16)
            for (int x = 0; x < b.get_width(); x += 16) filled += (b.get_pixels()->getPixel32(x, y) >> 24) != 0;
        return filled;
    }
};

TEST_F(TileblockTest, NewBlockIsAnInactiveImmovableTransparentCanvas) {
    auto b = block(40, 30);
    EXPECT_FALSE(b->active);
    EXPECT_TRUE(b->immovable);
    EXPECT_FALSE(b->moves);
    ASSERT_TRUE(b->get_pixels());
    EXPECT_EQ(b->get_pixels()->width(), 40);
    EXPECT_EQ(b->get_pixels()->getPixel32(5, 5), 0u);
}

TEST_F(TileblockTest, CanvasGrowsToWholeTilesOrIsClearedInPlace) {
    struct Case {
        int w, h, expectW, expectH;
        bool remade;
    };
    // 100 by 50 is rounded up to 7 by 4 tiles, or 112 by 64, which needs a new bitmap. 96 by 48 is
    // already 6 by 3 tiles, so the same bitmap stays in use.
    for (const Case& c : {Case{100, 50, 112, 64, true}, Case{96, 48, 96, 48, false}}) {
        auto b = block(c.w, c.h);
        // Keeping the old bitmap alive makes the pointer comparison below reliable, as its address
        // cannot be reused.
        auto before = b->get_pixels();
        // A half-transparent colour that no tile has, so any leftover is recognisable.
        before->fillRect(before->rect(), 0x80123456);
        b->loadTiles(strip(), 16, 16, 4);
        EXPECT_EQ(b->get_width(), c.expectW);
        EXPECT_EQ(b->get_height(), c.expectH);
        EXPECT_EQ(b->get_pixels()->width(), c.expectW);
        EXPECT_EQ(b->get_pixels() != before, c.remade) << c.w;
        // Cleared first: an empty cell is transparent, never the old fill.
        for (int y = 0; y < c.expectH; y += 16)
            for (int x = 0; x < c.expectW; x += 16) EXPECT_NE(b->get_pixels()->getPixel32(x, y), 0x80123456u);
    }
}

TEST_F(TileblockTest, EmptiesDecideHowManyCellsAreFilled) {
    auto full = block(160, 160);
    full->loadTiles(strip(), 16, 16, 0);
    // No empties means that all 10 by 10 cells are filled.
    EXPECT_EQ(filledCells(*full), 100);

    auto half = block(160, 160);
    // Four empties against four frames give a cell an even chance, about 50 of 100. The limits of
    // 25 and 75 leave wide room for the random spread.
    half->loadTiles(strip(), 16, 16, 4);
    const int filled = filledCells(*half);
    EXPECT_GT(filled, 25);
    EXPECT_LT(filled, 75);

    // Every filled cell shows one of the tiles, whole.
    for (int y = 0; y < 160; y += 16)
        for (int x = 0; x < 160; x += 16) {
            uint32_t corner = half->get_pixels()->getPixel32(x, y);
            // Equal opposite corners show that the stamp covers the full 16 by 16 cell.
            EXPECT_EQ(half->get_pixels()->getPixel32(x + 15, y + 15), corner);
        }
}

TEST_F(TileblockTest, SameSeedGivesTheSameBlock) {
    auto fill = [] {
        // Reseeded inside the lambda because a fill advances the shared generator; otherwise the
        // second fill would continue where the first stopped.
        vx::VxG::random->set_initialSeed(42);
        auto b = block(128, 64);
        b->loadTiles(strip(), 16, 16, 2);
        std::vector<uint32_t> corners;
        for (int y = 0; y < 64; y += 16)
            for (int x = 0; x < 128; x += 16) corners.push_back(b->get_pixels()->getPixel32(x, y));
        return corners;
    };
    EXPECT_EQ(fill(), fill());
}

// One draw per cell, row by row from the top left, and a frame pick only for a filled
// cell: replayed on a generator of the same seed, every cell comes out as drawn.
TEST_F(TileblockTest, CellsDrawRowByRowAndFilledOnesPickTheirFrame) {
    vx::VxG::random->set_initialSeed(99);
    auto b = block(80, 48);
    b->loadTiles(strip(), 16, 16, 3);
    vx::VxRandom replay(99);
    // Four frames plus three empties: a cell is filled when its draw, scaled to 0 to 7, exceeds 3,
    // a chance of 4 in 7.
    const double total = 4 + 3;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 5; ++column) {
            const bool filled = replay.float_() * total > 3;
            // The frame is drawn only for a filled cell. A draw for an empty one would shift the
            // replay against the block for all later cells.
            const uint32_t expected = filled ? kTileColors[replay.int_(0, 3)] : 0;
            EXPECT_EQ(b->get_pixels()->getPixel32(column * 16 + 8, row * 16 + 8), expected)
                << "row " << row << ", column " << column;
        }
}

TEST_F(TileblockTest, ZeroTileSizesCutSquaresOfTheShorterSide) {
    for (bool vertical : {false, true}) {
        auto b = block(32, 32);
        // With no sizes given, the 64 by 16 strip and the 16 by 64 strip both yield 16 px squares,
        // four frames each.
        b->loadTiles(strip(vertical));
        ASSERT_TRUE(b->tileSprite);
        EXPECT_EQ(b->tileSprite->get_width(), 16) << vertical;
        EXPECT_EQ(b->tileSprite->get_height(), 16) << vertical;
        EXPECT_EQ(b->tileSprite->numFrames, 4) << vertical;
    }
}

TEST_F(TileblockTest, MissingGraphicOrFramesLeaveTheBlockUnchanged) {
    auto b = block(40, 30);
    auto canvas = b->get_pixels();
    // Four ways to have nothing to draw: no asset, an unknown path, null frames and a collection
    // without frames. None may replace the canvas or create the tile sprite.
    b->loadTiles(std::nullopt);
    b->loadTiles(vx::VxGraphicAsset("no/such/tiles.png"));
    b->loadFrames(nullptr);
    auto graphic = vx::BitmapCache::instance().add(strip());
    b->loadFrames(vx::VxFramesCollection::make<vx::VxFramesCollection>(graphic, std::nullopt));  // no frames
    EXPECT_FALSE(b->tileSprite);
    EXPECT_EQ(b->get_pixels(), canvas);
    EXPECT_EQ(b->get_width(), 40);
}

TEST_F(TileblockTest, SetTileStampsTheChosenFrameAndIsRefusedBeforeALoad) {
    auto b = block(64, 32);
    // Before a load there is no tile to stamp, so the call returns false and leaves the pixels
    // alone.
    EXPECT_FALSE(b->setTile(0, 0, 1));
    EXPECT_EQ(b->get_pixels()->getPixel32(0, 0), 0u);

    b->loadTiles(strip(), 16, 16, 1000000);  // practically every cell stays empty
    // Column 2, row 1 covers x 32 to 47 and y 16 to 31; the two corner pixels below confirm the
    // full stamp.
    EXPECT_TRUE(b->setTile(2, 1, 3));
    EXPECT_EQ(b->get_pixels()->getPixel32(32, 16), kTileColors[3]);
    EXPECT_EQ(b->get_pixels()->getPixel32(47, 31), kTileColors[3]);
    EXPECT_TRUE(b->dirty);
}

TEST_F(TileblockTest, DestroyReleasesTheBrush) {
    auto b = block(32, 32);
    b->loadTiles(strip());
    b->destroy();
    EXPECT_FALSE(b->tileSprite);
}

}  // namespace
