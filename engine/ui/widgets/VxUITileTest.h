#pragma once
#include <cstdint>

#include "engine/ui/widgets/VxUISprite.h"

namespace vx {

// A grid of square tiles in two alternating colours, one pixel per tile scaled up.
// Made with VxSprite::create<VxUITileTest>(x, y, tileWidth, tileHeight, tilesWide, tilesTall, ...).
class VxUITileTest : public VxUISprite {
public:
    VxUITileTest(double x, double y, int tileWidth, int tileHeight, int tilesWide, int tilesTall,
                 uint32_t color1 = 0xFF808080, uint32_t color2 = 0xFFC4C4C4, bool floorToEven = false);
    std::string className() const override { return "VxUITileTest"; }

    int tileWidth, tileHeight;
    bool floorToEven;
    int baseTileSize = -1;

    int widthInTiles() const { return _tilesWide; }
    int heightInTiles() const { return _tilesTall; }
    // Counts below 1 become 1.
    void makeTiles(int tileWidth, int tileHeight, int tilesWide, int tilesTall, uint32_t color1 = 0xFF808080,
                   uint32_t color2 = 0xFFC4C4C4);
    VxPoint::Ptr constrain(double w, double h) const;
    // Repaints at the stored sizes; the size does not change.
    void resize(double w, double h) override;

protected:
    void postConstruct() override;

private:
    int _tilesWide, _tilesTall;
    uint32_t _color1, _color2;
};

}  // namespace vx
