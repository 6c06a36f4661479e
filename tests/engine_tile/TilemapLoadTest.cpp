/*
 * Loads tile maps from CSV text, flat and nested arrays and images, and checks the resulting grid
 * and what remains after a refused load. Further tests cover access to fields by name, reads and
 * writes of single tiles, collision settings per tile value, and the remapping applied during a
 * load. Most use GridMap, whose graphics hooks do nothing; one uses the bare base class to see
 * which hook it asks for first. Several tests reuse one map across loads on purpose, because the
 * state left by one step is what the next step checks.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/VxG.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/runtime/Properties.h"
#include "tests/engine_tile/GridMap.h"

using vx::VxTilemapAutoTiling;
using vxtest::GridMap;

namespace {

class TilemapLoadTest : public ::testing::Test {
protected:
    // The engine's global state is reset on both sides, so no test sees what another left there.
    void SetUp() override { vx::VxG::resetForTests(); }
    void TearDown() override { vx::VxG::resetForTests(); }

    static std::string loadError(GridMap& map, const std::string& csv) {
        try {
            // Only runtime errors are turned into text; an exception of another type passes
            // through and fails the test.
            map.loadMapFromCSV(csv);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(TilemapLoadTest, CsvTextsLoadAsGrids) {
    struct Case {
        const char* csv;
        int width, height;
        std::vector<int> data;
    };
    // The first row sets the width. In the first text the comma at the row's end and the blank
    // lines at the end add no cells. In the third a lone CR ends the row, 0x1F reads as 31 and -3
    // becomes 0. In the last a leading blank and trailing letters are skipped over.
    for (const Case& c : {
             Case{"1,1,\n0,1,\n\n\n", 2, 2, {1, 1, 0, 1}},
             Case{"1,2\r\n3,4,5,6\r\n", 2, 2, {1, 2, 3, 4}},  // extra cells ignored
             Case{"1,0 \t\r \t0x1F,-3", 2, 2, {1, 0, 31, 0}},  // blanks around a CR, hex, negatives cleared
             Case{" 7,8abc", 2, 1, {7, 8}},                   // lenient cells
         }) {
        GridMap map;
        map.loadMapFromCSV(c.csv);
        EXPECT_EQ(map.widthInTiles, c.width) << c.csv;
        EXPECT_EQ(map.heightInTiles, c.height) << c.csv;
        EXPECT_EQ(map.totalTiles, static_cast<int>(c.data.size())) << c.csv;
        EXPECT_EQ(map.getData(), c.data) << c.csv;
        // The pixel width follows from GridMap's computeDimensions, so the load must have called
        // it.
        EXPECT_EQ(map.get_width(), c.width * GridMap::kTile);
    }
}

TEST_F(TilemapLoadTest, BadCellsNameTheirRowAndColumn) {
    GridMap map;
    EXPECT_EQ(loadError(map, "1,1\nx,1\n"), "String in row 1, column 0 is not a valid integer: \"x\"");
    // Fields are already replaced when a cell is rejected.
    EXPECT_EQ(map.widthInTiles, 2);
    EXPECT_EQ(map.heightInTiles, 2);
    // Only the first row was stored before the bad cell stopped the load.
    EXPECT_EQ(map.getData(), (std::vector<int>{1, 1}));
    // A short row is an error, unlike a long one: its missing third cell is read as empty text and
    // rejected.
    EXPECT_EQ(loadError(map, "1,1,1\n2,2\n"), "String in row 1, column 2 is not a valid integer: \"\"");
}

TEST_F(TilemapLoadTest, ArraysAndImagesLoad) {
    GridMap flat;
    flat.loadMapFromArray({0, 1, 2, 3, 4, 5}, 3, 2);
    // Cells lie row by row: column 2 of row 1 in a map 3 wide is index 1 * 3 + 2 = 5.
    EXPECT_EQ(flat.getTile(2, 1), 5);
    EXPECT_EQ(flat.getTile(0, 1), 3);

    GridMap rows;
    rows.loadMapFrom2DArray({{1, 2}, {3, 4}, {5, 6}});
    EXPECT_EQ(rows.widthInTiles, 2);
    EXPECT_EQ(rows.heightInTiles, 3);
    EXPECT_EQ(rows.getData(), (std::vector<int>{1, 2, 3, 4, 5, 6}));

    // Black pixels are solid cells.
    auto image = platform::BitmapData::create(3, 2, false, 0xFFFFFFFF);
    // Pixels (0, 0) and (2, 1) of the 3 x 2 image become cells 0 and 5.
    image->setPixel32(0, 0, 0xFF000000);
    image->setPixel32(2, 1, 0xFF000000);
    GridMap fromImage;
    fromImage.loadMapFromGraphic(image);
    EXPECT_EQ(fromImage.getData(), (std::vector<int>{1, 0, 0, 0, 0, 1}));
    GridMap inverted;
    inverted.loadMapFromGraphic(image, true);
    EXPECT_EQ(inverted.getData(), (std::vector<int>{0, 1, 1, 1, 1, 0}));
}

TEST_F(TilemapLoadTest, SizesTheDataCannotFillAreRefusedAndTheMapStays) {
    GridMap map;
    map.loadMapFromArray({1, 0, 0, 1}, 2, 2);
    struct Case {
        int width, height;
        const char* message;
    };
    // In the third case the product of -1 and -2 is 2, just the number of values given, so the
    // signs have to be checked as well as the product. The last case is short by a single value.
    for (const Case& c : {
             Case{32767, 32767, "A tile map of 32767 x 32767 tiles cannot be loaded from 2 values"},
             Case{65536, 65536, "A tile map of 65536 x 65536 tiles cannot be loaded from 2 values"},  // wraps to 0 in 32 bits
             Case{-1, -2, "A tile map of -1 x -2 tiles cannot be loaded from 2 values"},
             Case{3, 1, "A tile map of 3 x 1 tiles cannot be loaded from 2 values"},
         }) {
        try {
            map.loadMapFromArray({1, 1}, c.width, c.height);
            ADD_FAILURE() << c.message;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // The map still holds its first load after each refusal, so the size check has to come
        // before any field is replaced.
        EXPECT_EQ(map.widthInTiles, 2);
        EXPECT_EQ(map.heightInTiles, 2);
        EXPECT_EQ(map.getData(), (std::vector<int>{1, 0, 0, 1}));
    }
    // A first row longer than the rest makes the grid larger than the data.
    EXPECT_THROW(map.loadMapFrom2DArray({{1, 1, 1}, {1}}), std::runtime_error);
    EXPECT_EQ(map.widthInTiles, 2);

    map.loadMapFromArray({1, 2, 3}, 1, 2);  // values past the grid are kept, as before
    EXPECT_EQ(map.totalTiles, 3);
    // The reverse order is accepted: width 1 times 2 rows needs 2 cells and 3 values are there.
    map.loadMapFrom2DArray({{1}, {2, 3}});
    EXPECT_EQ(map.heightInTiles, 2);
    // Zero columns need no data, however many rows are asked for.
    map.loadMapFromArray({}, 0, 100000);
    EXPECT_EQ(map.getData(true), std::vector<int>{});
}

TEST_F(TilemapLoadTest, TheBaseAloneNamesTheMissingConcreteOperation) {
    vx::VxBaseTilemap base;
    try {
        // The negative value is already cleared to 0 by the time the graphics hook throws, as the
        // data check below shows.
        base.loadMapFromArray({1, -2}, 2, 1);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "cacheGraphics must be implemented");
    }
    EXPECT_EQ(base.getData(), (std::vector<int>{1, 0}));  // loaded as far as it got
    EXPECT_THROW(base.setTile(0, 0, 3), std::runtime_error);        // setDirty
    // With the last argument false the graphics are left alone, so the hook that throws above is
    // not reached.
    EXPECT_TRUE(base.setTile(0, 0, 3, false));
    vx::VxPoint p(1, 1);
    EXPECT_THROW(base.overlapsPoint(p), std::runtime_error);
    vx::VxBaseTilemap::Points twoPoints{vx::VxPoint::get(0, 0), vx::VxPoint::get(8, 0)};
    try {
        base.raySimplifyPath(twoPoints);
        FAIL() << "the first point after the source asks for a ray";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "ray must be implemented");
    }
}

TEST_F(TilemapLoadTest, FieldsAndTheOffsetTableByName) {
    GridMap map;
    vx::VxTilemapGraphics graphics;
    graphics.startingIndex = 3;
    map.loadMapFromCSV("1,0\n0,2", graphics);
    using platform::getProperty;
    using platform::setProperty;
    EXPECT_EQ(getProperty(map, "widthInTiles").asInt(), 2);
    EXPECT_EQ(getProperty(map, "totalTiles").asInt(), 4);
    // The starting index keeps the given 3 because auto-tiling is off; with it on, the index would
    // be forced to 1.
    EXPECT_EQ(getProperty(map, "_startingIndex").asInt(), 3);
    EXPECT_EQ(getProperty(map, "auto").asString(), "OFF");
    EXPECT_EQ(getProperty(map, "_data").size(), 4u);
    EXPECT_EQ(getProperty(map, "_data").at(3).asInt(), 2);
    // The largest value is 2, so there are objects for 0, 1 and 2.
    EXPECT_EQ(getProperty(map, "_tileObjects").size(), 3u);
    EXPECT_EQ(getProperty(map, "offsetAutoTile").at(255).asInt(), 209);
    EXPECT_TRUE(getProperty(map, "customTileRemap").isNull());

    // The mode is read and written by its name as text, although the C++ field is an enum called
    // auto_.
    EXPECT_TRUE(setProperty(map, "auto", "FULL"));
    EXPECT_EQ(map.auto_, VxTilemapAutoTiling::FULL);
    EXPECT_TRUE(setProperty(map, "customTileRemap", platform::Dynamic::array({5, 6})));
    EXPECT_EQ(map.customTileRemap, (std::vector<int>{5, 6}));
    EXPECT_TRUE(setProperty(map, "heightInTiles", 7));
    EXPECT_EQ(map.heightInTiles, 7);
}

TEST_F(TilemapLoadTest, TileValuesAreReadAndWrittenOnlyInsideTheMap) {
    GridMap map;
    EXPECT_FALSE(map.setTile(0, 0, 1));  // before any load
    EXPECT_FALSE(map.setTileByIndex(0, 1));
    EXPECT_EQ(map.getTile(0, 0), 0);

    map.loadMapFromArray({1, 0, 2, 1}, 2, 2);
    // Column 2 is outside a map 2 wide. It must be refused and not run on into the next row, where
    // index 2 is a valid cell.
    EXPECT_FALSE(map.setTile(2, 0, 9));
    EXPECT_FALSE(map.setTile(-1, 0, 9));
    EXPECT_FALSE(map.setTileByIndex(4, 9));
    EXPECT_EQ(map.getData(), (std::vector<int>{1, 0, 2, 1}));
    EXPECT_TRUE(map.setTile(1, 0, 7));
    EXPECT_EQ(map.getTileByIndex(1), 7);
    // Reading outside the map gives 0, the same as an empty cell, so the result alone does not
    // tell the two apart.
    EXPECT_EQ(map.getTileByIndex(99), 0);
    EXPECT_EQ(map.getTileByIndex(-1), 0);

    EXPECT_EQ(map.getTileInstances(1), (std::vector<int>{0, 3}));
    // A value that no cell holds gives no list at all, not an empty one.
    EXPECT_FALSE(map.getTileInstances(5).has_value());
    map.destroy();
    EXPECT_FALSE(map.setTile(0, 0, 1));
}

TEST_F(TilemapLoadTest, TilePropertiesAndMappingsCheckTheirArguments) {
    GridMap map;
    map.loadMapFromArray({0, 1, 2}, 3, 1);  // tile objects 0..2, 1 and 2 solid
    // The simple form reports 1 where the tile's object can collide and 0 elsewhere, so it follows
    // the collision settings and not the cell values.
    EXPECT_EQ(map.getData(true), (std::vector<int>{0, 1, 1}));
    // Range 2 starting at tile 1 covers tiles 1 and 2, which clears all collisions.
    map.setTileProperties(1, vx::VxObject::NONE, {}, {}, 2);
    EXPECT_EQ(map.getData(true), (std::vector<int>{0, 0, 0}));
    map.setTileProperties(2, vx::VxObject::UP, {}, {}, 0);  // a range below 1 counts as 1
    EXPECT_EQ(map.getTileCollisions(2), vx::VxObject::UP);
    try {
        // 2 + 2 = 4 is past the 3 tile objects, while 1 + 2 = 3 above just fits.
        map.setTileProperties(2, vx::VxObject::ANY, {}, {}, 2);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "Index 4 exceeds the maximum tile index of 3. Please verify the Tile (2) and Range (2) parameters.");
    }
    // Indices to randomise without a list of choices are refused.
    EXPECT_THROW(map.setCustomTileMappings(std::nullopt, std::vector<int>{1}), std::runtime_error);
    EXPECT_TRUE(map._randomIndices.has_value());  // stored all the same
}

// A tile object that takes a callback and its filter by name.
class CallbackTile : public vx::VxObject {
public:
    CallbackTile() {
        // The static makes registration happen once, when the first object is built. The name must
        // equal what className returns, as fields are looked up by it.
        static const bool registered = [] {
            platform::Properties::registerClass("TestCallbackTile", "VxObject");
            platform::Properties::addField("TestCallbackTile", "callbackFunction", &CallbackTile::callback);
            platform::Properties::addField("TestCallbackTile", "filter", &CallbackTile::filter);
            return true;
        }();
        (void)registered;
    }
    std::string className() const override { return "TestCallbackTile"; }
    std::string callback = "none", filter = "none";
};

TEST_F(TilemapLoadTest, TilePropertiesWriteTheCallbackAndItsFilterByName) {
    GridMap map;
    map.loadMapFromArray({0, 1, 2}, 3, 1);
    // Replaces the plain objects made by the load; the cast below depends on every entry being a
    // CallbackTile.
    for (auto& tile : map._tileObjects) tile = std::make_shared<CallbackTile>();
    map.setTileProperties(1, vx::VxObject::UP, platform::Dynamic("onTouch"), platform::Dynamic("Player"), 2);
    const auto tile = [&](int i) { return std::static_pointer_cast<CallbackTile>(map._tileObjects[i]); };
    // Tile 0 lies before the range and keeps its defaults.
    EXPECT_EQ(tile(0)->callback, "none");
    for (int i : {1, 2}) {
        EXPECT_EQ(tile(i)->callback, "onTouch") << i;
        EXPECT_EQ(tile(i)->filter, "Player") << i;
        EXPECT_EQ(tile(i)->allowCollisions, vx::VxObject::UP) << i;
    }
}

TEST_F(TilemapLoadTest, RemapThenRandomiseOnLoad) {
    GridMap map;
    double draws[] = {0.0, 0.99, 0.5};
    int next = 0;
    // Must be set before the load, which applies them. Remapping replaces a value by the list
    // entry at that position: 1 becomes 5, 2 becomes 6, and 3 is past the end and stays. Each
    // resulting 5 then picks from three choices by draw: 0.0 * 3 gives entry 0 (10), 0.99 * 3 =
    // 2.97 gives entry 2 (12), and 0.5 * 3 = 1.5 gives entry 1 (11).
    map.setCustomTileMappings(std::vector<int>{0, 5, 6}, std::vector<int>{5}, std::vector<std::vector<int>>{{10, 11, 12}},
                              [&] { return draws[next++ % 3]; });
    map.loadMapFromArray({1, 1, 2, 1, 0, 3}, 6, 1);
    EXPECT_EQ(map.getData(), (std::vector<int>{10, 12, 6, 11, 0, 3}));
}

}  // namespace
