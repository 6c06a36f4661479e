/*
 * Rewrites the loaded tile values in place: auto-tiling picks a value from the filled neighbours,
 * remapping goes through a table, and randomising draws from a list. Auto-tiling reads neighbours
 * that may already be rewritten. That works because an empty cell stays 0 and a tiled one gets at
 * least 1, so a solid cell stays solid along the way.
 */
#include "engine/tile/VxBaseTilemap.h"
#include "engine/tile/VxTilemapAutoTiling.h"
#include "engine/core/VxG.h"
#include "engine/math/VxRandom.h"
#include "platform/runtime/IntMath.h"

namespace vx {

namespace {

// The 47 masks full auto-tiling can produce, ascending; the k-th (from 1) gives value k.
constexpr int kFullMasks[] = {0,   1,   4,   5,   7,   16,  17,  20,  21,  23,  28,  29,  31,  64,  65,  68,
                              69,  71,  80,  81,  84,  85,  87,  92,  93,  95,  112, 113, 116, 117, 119, 124,
                              125, 127, 193, 197, 199, 209, 213, 215, 221, 223, 241, 245, 247, 253, 255};

// Mask 5 is the 4th listed, so its offset is 5 + 1 - 4 = 2, and autoTileFull gets the 4 back as 5
// - 2 + 1. Masks not listed keep 0.
std::array<int, 256> makeOffsets() {
    std::array<int, 256> offsets{};
    int k = 1;
    for (int mask : kFullMasks) offsets[mask] = mask + 1 - k++;
    return offsets;
}

}  // namespace

const std::array<int, 256> VxBaseTilemap::offsetAutoTile = makeOffsets();

// Reads _data without testing that it is there, so callers do that first. A cell off the grid is
// not solid here; callers count the map's edge as filled themselves.
bool VxBaseTilemap::isSolid(int index) const {
    return index >= 0 && index < static_cast<int>(_data->size()) && (*_data)[index] > 0;
}

void VxBaseTilemap::applyAutoTile() {
    if (auto_ == VxTilemapAutoTiling::OFF) return;
    for (int i = 0; i < totalTiles; ++i) autoTile(i);
}

void VxBaseTilemap::autoTile(int i) {
    if (!_data || i < 0 || i >= static_cast<int>(_data->size()) || (*_data)[i] == 0) return;
    if (auto_ == VxTilemapAutoTiling::FULL) return autoTileFull(i);

    const int w = widthInTiles;
    const int column = platform::intMod(i, w);  // throws "Mod by 0 Error." for a map 0 wide
    const bool top = i - w < 0, bottom = i + w >= totalTiles;
    const bool first = column == 0, last = column == w - 1;
    int value = 0;
    // Up, right, down and left weigh 1, 2, 4 and 8: with up and right filled, value is 3 and the
    // cell gets 4.
    if (top || isSolid(i - w)) value += 1;
    if (last || isSolid(i + 1)) value += 2;
    if (bottom || isSolid(i + w)) value += 4;
    if (first || isSolid(i - 1)) value += 8;
    if (auto_ == VxTilemapAutoTiling::ALT && value == 15) {
        // All four sides are filled, so an open diagonal decides. A later test overrides an
        // earlier one: with both lower corners open, value ends as 8.
        if (!first && !bottom && !isSolid(i + w - 1)) value = 1;
        if (!first && !top && !isSolid(i - w - 1)) value = 2;
        if (!last && !top && !isSolid(i - w + 1)) value = 4;
        if (!last && !bottom && !isSolid(i + w + 1)) value = 8;
    }
    (*_data)[i] = value + 1;
}

void VxBaseTilemap::autoTileFull(int i) {
    if (!_data || i < 0 || i >= static_cast<int>(_data->size())) return;
    (*_data)[i] = 0;
    const int w = widthInTiles;
    const int column = platform::intMod(i, w);  // throws "Mod by 0 Error." for a map 0 wide
    const bool top = i - w < 0, bottom = i + w >= totalTiles;
    const bool first = column == 0, last = column == w - 1;
    const bool up = top || isSolid(i - w);
    // The edge tests also keep a diagonal index from running into the wrong row.
    const bool upRight = top || last || isSolid(i - w + 1);
    const bool right = last || isSolid(i + 1);
    const bool rightDown = last || bottom || isSolid(i + w + 1);
    const bool down = bottom || isSolid(i + w);
    const bool downLeft = bottom || first || isSolid(i + w - 1);
    const bool left = first || isSolid(i - 1);
    const bool leftUp = first || top || isSolid(i - w - 1);
    int mask = 0;
    if (up) mask += 1;
    // A corner counts when both sides next to it are filled: up and right alone give 5, or 7 with
    // their corner, which end as values 4 and 5.
    if (upRight && up && right) mask += 2;
    if (right) mask += 4;
    if (rightDown && right && down) mask += 8;
    if (down) mask += 16;
    if (downLeft && down && left) mask += 32;
    if (left) mask += 64;
    if (leftUp && left && up) mask += 128;
    (*_data)[i] = mask - offsetAutoTile[mask] + 1;
}

void VxBaseTilemap::applyCustomRemap() {
    if (!customTileRemap || !_data) return;
    for (int i = 0; i < totalTiles && i < static_cast<int>(_data->size()); ++i) {
        const int value = (*_data)[i];
        // Each cell is looked up once, so the table {0, 2, 1} swaps 1 and 2; values outside the
        // table stay.
        if (value >= 0 && value < static_cast<int>(customTileRemap->size())) (*_data)[i] = (*customTileRemap)[value];
    }
}

void VxBaseTilemap::randomizeIndices() {
    if (!_randomIndices || !_data) return;
    auto random = _randomLambda ? _randomLambda : [] { return VxG::random->float_(); };
    const auto& indices = *_randomIndices;
    for (int i = 0; i < totalTiles && i < static_cast<int>(_data->size()); ++i) {
        const int value = (*_data)[i];
        int result = value;
        for (size_t j = 0; j < indices.size(); ++j) {
            // Compares with the cell's old value, not the result, so if an index is listed twice
            // the later entry wins.
            if (value != indices[j]) continue;
            const std::vector<int> none;
            const auto& choices = _randomChoices && j < _randomChoices->size() ? (*_randomChoices)[j] : none;
            const int k = platform::toInt32(random() * static_cast<double>(choices.size()));
            // With 4 choices a draw of 0.5 picks number 2, counted from 0. A missing or empty
            // list, or a draw of 1, falls outside and gives 0.
            result = k >= 0 && k < static_cast<int>(choices.size()) ? choices[k] : 0;
        }
        (*_data)[i] = result;
    }
}

}  // namespace vx
