/*
 * Loads a tile map from CSV text, a flat array, nested rows or a picture, and reduces each to one
 * row-by-row list of values with a width and a height. A picture is first written out as CSV and
 * nested rows are flattened, so all the routes end in loadMapHelper. That step cleans the values,
 * settles the index settings, runs the tiling passes in a fixed order and then has the map build
 * itself. Input that does not fit throws a runtime_error.
 */
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/tile/VxBaseTilemap.h"
#include "engine/util/VxArrayUtil.h"
#include "engine/util/VxStringUtil.h"
#include "platform/assets/Assets.h"
#include "platform/runtime/NumberParse.h"

namespace vx {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The text's lines, split at CR LF, CR or LF with the blanks around each break swallowed;
// empty lines dropped.
std::vector<std::string> csvRows(std::string_view text) {
    std::vector<std::string> rows;
    size_t start = 0;
    // Blanks are trimmed only on a side that touches a line break, so those at the very start and
    // end of the text stay: " 1,2 \n 3 " gives " 1,2" and "3 ".
    auto push = [&](size_t from, size_t to, bool breakBefore, bool breakAfter) {
        if (breakBefore)
            while (from < to && isBlank(text[from])) ++from;
        if (breakAfter)
            while (to > from && isBlank(text[to - 1])) --to;
        if (to > from) rows.emplace_back(text.substr(from, to - from));
    };
    bool afterBreak = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        push(start, i, afterBreak, true);
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
        afterBreak = true;
    }
    push(start, text.size(), afterBreak, false);
    return rows;
}

std::vector<std::string> splitCells(std::string row) {
    // One trailing comma ends the row instead of opening another cell: "1,2," gives two cells,
    // while "1,2,," gives three, the last one empty.
    if (!row.empty() && row.back() == ',') row.pop_back();
    std::vector<std::string> cells;
    size_t start = 0;
    for (size_t comma; (comma = row.find(',', start)) != std::string::npos; start = comma + 1)
        cells.push_back(row.substr(start, comma - start));
    cells.push_back(row.substr(start));
    return cells;
}

// A grid of width x height cells must find each cell's value in the data; the product is
// taken in 64 bits, so no size can wrap round to a small one.
void checkGridFitsData(int64_t width, int64_t height, size_t values) {
    // The signs are tested first, so two negative sizes cannot pass by having a positive product.
    // Surplus values are accepted: 3 x 2 needs 6 and also passes with 8.
    if (width >= 0 && height >= 0 && static_cast<uint64_t>(width * height) <= values) return;
    throw std::runtime_error("A tile map of " + std::to_string(width) + " x " + std::to_string(height) +
                             " tiles cannot be loaded from " + std::to_string(values) + " values");
}

}  // namespace

void VxBaseTilemap::loadMapFromCSV(const std::string& mapData, const VxTilemapGraphics& graphics) {
    std::string text = mapData;
    // The string may be an asset's name or the CSV itself; when no asset text is found, it is
    // parsed as it stands.
    if (platform::Assets::exists(text, platform::AssetType::TEXT))
        if (auto asset = platform::Assets::getText(text)) text = *asset;

    _data.emplace();
    const auto rows = csvRows(text);
    heightInTiles = static_cast<int32_t>(rows.size());
    widthInTiles = 0;
    for (size_t row = 0; row < rows.size(); ++row) {
        const auto cells = splitCells(rows[row]);
        // The first row fixes the width. If it has 3 cells, a later row of 5 loses its last two,
        // and a row of 2 offers an empty string for column 2, which must pass the same integer
        // check.
        if (row == 0) widthInTiles = static_cast<int32_t>(cells.size());
        for (int32_t column = 0; column < widthInTiles; ++column) {
            const std::string cell = column < static_cast<int32_t>(cells.size()) ? cells[column] : std::string();
            auto value = platform::parseInt(cell);
            if (!value)
                throw std::runtime_error("String in row " + std::to_string(row) + ", column " +
                                         std::to_string(column) + " is not a valid integer: \"" + cell + "\"");
            _data->push_back(*value);
        }
    }
    loadMapHelper(graphics);
}

void VxBaseTilemap::loadMapFromArray(const std::vector<int>& mapData, int width, int height,
                                     const VxTilemapGraphics& graphics) {
    // Checked before a member is written, so a throw leaves the current map as it was.
    checkGridFitsData(width, height, mapData.size());
    widthInTiles = width;
    heightInTiles = height;
    _data = mapData;
    loadMapHelper(graphics);
}

void VxBaseTilemap::loadMapFrom2DArray(const std::vector<std::vector<int>>& mapData,
                                       const VxTilemapGraphics& graphics) {
    auto data = VxArrayUtil::flatten2DArray(mapData);
    // The first row's length is the width; with no rows the map is 0 x 0, which passes the check
    // with no values.
    const int64_t width = mapData.empty() ? 0 : static_cast<int64_t>(mapData.front().size());
    checkGridFitsData(width, static_cast<int64_t>(mapData.size()), data.size());
    widthInTiles = static_cast<int32_t>(width);
    heightInTiles = static_cast<int32_t>(mapData.size());
    _data = std::move(data);
    loadMapHelper(graphics);
}

void VxBaseTilemap::loadMapFromGraphic(const VxGraphicSource& mapGraphic, bool invert, int scale,
                                       std::vector<uint32_t>* colorMap, const VxTilemapGraphics& graphics) {
    auto bitmap = VxAssets::resolveBitmapData(mapGraphic);
    loadMapFromCSV(VxStringUtil::bitmapToCSV(bitmap, invert, scale, colorMap), graphics);
}

void VxBaseTilemap::loadMapHelper(const VxTilemapGraphics& graphics) {
    if (!_data) _data.emplace();
    for (int& value : *_data)
        if (value < 0) value = 0;
    totalTiles = static_cast<int32_t>(_data->size());
    auto_ = graphics.autoTile.value_or(VxTilemapAutoTiling::OFF);
    _startingIndex = graphics.startingIndex > 0 ? graphics.startingIndex : 0;
    int drawIndex = graphics.drawIndex, collideIndex = graphics.collideIndex;
    // With a tiling mode on, the three indices are forced to 1 and those in the graphics settings
    // are ignored; with OFF, the draw and collide indices are taken unchanged.
    if (auto_ != VxTilemapAutoTiling::OFF) _startingIndex = drawIndex = collideIndex = 1;
    _drawIndex = drawIndex;
    _collideIndex = collideIndex;
    applyAutoTile();
    applyCustomRemap();
    randomizeIndices();
    cacheGraphics(graphics.tileWidth, graphics.tileHeight, graphics.tileGraphic);
    postGraphicLoad();
}

// The concrete map makes its tile objects, measures itself and builds its picture.
void VxBaseTilemap::postGraphicLoad() {
    initTileObjects();
    computeDimensions();
    updateMap();
}

}  // namespace vx
