// Tile maps: CSV text, and the same values as an array under a width and height taken from
// the input's first eight bytes, loaded into a minimal concrete map, then auto-tiled, queried
// and path-searched. Load errors (std::runtime_error) are the documented outcome.
#include <cstring>
#include <stdexcept>

#include "engine/tile/VxBaseTilemap.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// The least a concrete map must do: one tile object per value up to the largest, solid from 1.
class FuzzMap : public vx::VxBaseTilemap {
public:
    void cacheGraphics(int, int, const vx::VxGraphicSource&) override {}
    void initTileObjects() override {
        _tileObjects.clear();
        int largest = 0;
        for (int v : *_data) largest = std::max(largest, std::min(v, 255));
        for (int v = 0; v <= largest; ++v) {
            auto tile = std::make_shared<vx::VxObject>(0, 0, 8, 8);
            tile->allowCollisions = v >= _collideIndex ? ANY : NONE;
            _tileObjects.push_back(tile);
        }
    }
    void computeDimensions() override {}
    void updateMap() override {}
    void updateTile(int) override {}
    void setDirty(bool) override {}
};

void exercise(FuzzMap& map, int mode) {
    (void)map.getData(true);
    (void)map.getTileInstances(1);
    const int cells = map.totalTiles;
    if (cells > 0) (void)map.computePathDistance(0, cells - 1, mode % 3, mode % 2 == 0);
    map.setTile(map.widthInTiles - 1, map.heightInTiles - 1, 2, false);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietTraces();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 9) return 0;
    int32_t width = 0, height = 0;
    std::memcpy(&width, data, 4);
    std::memcpy(&height, data + 4, 4);
    const int mode = data[8];
    const std::string csv = fuzz::text(data + 9, size - 9);
    vx::VxTilemapGraphics graphics;
    graphics.autoTile = static_cast<vx::VxTilemapAutoTiling>(mode % 4);
    try {
        FuzzMap fromText;
        fromText.loadMapFromCSV(csv, graphics);
        exercise(fromText, mode);
    } catch (const std::runtime_error&) {
    }
    try {
        std::vector<int> values(csv.begin(), csv.end());
        FuzzMap fromArray;
        fromArray.loadMapFromArray(values, width, height, graphics);
        exercise(fromArray, mode);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
