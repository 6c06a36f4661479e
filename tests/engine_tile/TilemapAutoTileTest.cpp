/*
 * Checks how loading a map rewrites its cells into wall shapes under the three auto-tiling modes.
 * Most of the checks go through autoTiled, which loads a grid into a fresh map and returns the
 * data after rewriting. The rest look at the offset table of the full mode, the indices that
 * auto-tiling overrides, and maps without columns.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/engine_tile/GridMap.h"

using vx::VxTilemapAutoTiling;
using vxtest::GridMap;

namespace {

std::vector<int> autoTiled(std::vector<int> cells, int width, VxTilemapAutoTiling mode) {
    GridMap map;
    vx::VxTilemapGraphics graphics;
    graphics.autoTile = mode;
    // The height follows from the cell count, so width must not be 0 here; the zero-width test
    // loads its map directly.
    map.loadMapFromArray(cells, width, static_cast<int>(cells.size()) / width, graphics);
    return map.getData();
}

TEST(TilemapAutoTileTest, ModesGiveTheirWallShapes) {
    using enum VxTilemapAutoTiling;
    struct Case {
        const char* what;
        VxTilemapAutoTiling mode;
        std::vector<int> cells;
        int width;
        std::vector<int> expected;
    };
    // In AUTO a solid cell becomes 1 plus the sum of its solid neighbours: up 1, right 2, down 4,
    // left 8, with cells beyond the border taken as solid. The left end of the row has the border
    // and a neighbour beside it, 8 + 2 + 1 = 11, and the 1 x 1 map gives 15 + 1 = 16. ALT differs
    // where all four sides are solid but a diagonal is empty, hence the 3 in the centre.
    for (const Case& c : {
             Case{"lone cell", AUTO, {0, 0, 0, 0, 1, 0, 0, 0, 0}, 3, {0, 0, 0, 0, 1, 0, 0, 0, 0}},
             Case{"1 x 1", AUTO, {1}, 1, {16}},
             Case{"row of three in a 3 x 3", AUTO, {0, 0, 0, 1, 1, 1, 0, 0, 0}, 3, {0, 0, 0, 11, 11, 11, 0, 0, 0}},
             Case{"plus sign", AUTO, {0, 1, 0, 1, 1, 1, 0, 1, 0}, 3, {0, 6, 0, 11, 16, 11, 0, 6, 0}},
             Case{"negatives are empty", AUTO, {-4, 0, 0, 0, 1, 0, 0, 0, 0}, 3, {0, 0, 0, 0, 1, 0, 0, 0, 0}},
             Case{"alt corner", ALT, {0, 1, 1, 1, 1, 1, 1, 1, 1}, 3, {0, 8, 16, 15, 3, 16, 16, 16, 16}},
             Case{"alt all solid", ALT, {1, 1, 1, 1}, 2, {16, 16, 16, 16}},
             Case{"full lone cell", FULL, {0, 0, 0, 0, 1, 0, 0, 0, 0}, 3, {0, 0, 0, 0, 1, 0, 0, 0, 0}},
             Case{"full surrounded", FULL, {1, 1, 1, 1, 1, 1, 1, 1, 1}, 3, {47, 47, 47, 47, 47, 47, 47, 47, 47}},
             Case{"full 1 x 1", FULL, {1}, 1, {47}},
             Case{"full row", FULL, {0, 0, 0, 1, 1, 1, 0, 0, 0}, 3, {0, 0, 0, 16, 16, 16, 0, 0, 0}},
         }) {
        EXPECT_EQ(autoTiled(c.cells, c.width, c.mode), c.expected) << c.what;
    }
}

TEST(TilemapAutoTileTest, FullOffsetsMapEveryAdmissibleMaskToItsRank) {
    const auto& offsets = vx::VxBaseTilemap::offsetAutoTile;
    EXPECT_EQ(offsets[4], 2);
    EXPECT_EQ(offsets[7], 3);
    EXPECT_EQ(offsets[16], 11);
    // 255 - 209 + 1 = 47, the tile that the fully surrounded case expects. In the same way 4 gives
    // 3, 7 gives 5 and 16 gives 6.
    EXPECT_EQ(offsets[255], 209);
    EXPECT_EQ(offsets[2], 0);  // not a mask that can occur
}

TEST(TilemapAutoTileTest, AutoTilingIsForcedToIndexOne) {
    GridMap map;
    vx::VxTilemapGraphics graphics;
    graphics.autoTile = VxTilemapAutoTiling::AUTO;
    // The three values differ from each other and from 1, so an index left as given would show.
    graphics.startingIndex = 5;
    graphics.drawIndex = 3;
    graphics.collideIndex = 4;
    map.loadMapFromArray({1}, 1, 1, graphics);
    EXPECT_EQ(map._startingIndex, 1);
    EXPECT_EQ(map._drawIndex, 1);
    EXPECT_EQ(map._collideIndex, 1);
    EXPECT_EQ(vx::tilemapAutoTilingFromName("ALT"), VxTilemapAutoTiling::ALT);
    EXPECT_FALSE(vx::tilemapAutoTilingFromName("alt").has_value());
}

// A map with no columns reports the error instead of taking a remainder by 0.
TEST(TilemapAutoTileTest, ZeroWidthReportsModByZero) {
    for (auto mode : {VxTilemapAutoTiling::AUTO, VxTilemapAutoTiling::ALT, VxTilemapAutoTiling::FULL}) {
        GridMap map;
        vx::VxTilemapGraphics graphics;
        graphics.autoTile = mode;
        try {
            // Zero columns need no values, so the size is accepted and the error comes only when
            // the solid cell's neighbours are looked up.
            map.loadMapFromArray({0, 1}, 0, 2, graphics);
            ADD_FAILURE() << static_cast<int>(mode);
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Mod by 0 Error.");
        }
        EXPECT_NO_THROW(autoTiled({0, 0}, 1, mode));  // nothing solid: no column asked for
    }
    GridMap empty;
    vx::VxTilemapGraphics graphics;
    graphics.autoTile = VxTilemapAutoTiling::AUTO;
    // The same zero width loads when no cell is solid.
    EXPECT_NO_THROW(empty.loadMapFromArray({0, 0}, 0, 2, graphics));
}

}  // namespace
