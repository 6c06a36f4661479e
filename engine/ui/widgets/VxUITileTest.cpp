/*
 * Paints a small grid bitmap with one pixel per tile and lets the sprite's scale enlarge it to the
 * tile size. Construction and resize both go through makeTiles, which asks constrain for the side
 * of a square tile.
 */
#include "engine/ui/widgets/VxUITileTest.h"

#include <algorithm>

#include "platform/bitmap/BitmapData.h"
#include "platform/runtime/IntMath.h"

namespace vx {

using platform::toInt32;

VxUITileTest::VxUITileTest(double x, double y, int tileWidth, int tileHeight, int tilesWide, int tilesTall,
                           uint32_t color1, uint32_t color2, bool floorToEven)
    : VxUISprite(x, y),
      tileWidth(tileWidth),
      tileHeight(tileHeight),
      floorToEven(floorToEven),
      _tilesWide(std::max(1, tilesWide)),
      _tilesTall(std::max(1, tilesTall)),
      _color1(color1),
      _color2(color2) {}

void VxUITileTest::postConstruct() {
    VxUISprite::postConstruct();
    makeTiles(tileWidth, tileHeight, _tilesWide, _tilesTall, _color1, _color2);
}

// The side is the largest whole number that fits both ways. With 4 by 3 tiles in 100 by 60 the
// limits are 25 and 20, giving 20; a baseTileSize of 8 then lowers it to 16. The side comes out as
// 0 when the box is too small.
VxPoint::Ptr VxUITileTest::constrain(double w, double h) const {
    int s = std::min(toInt32(w / _tilesWide), toInt32(h / _tilesTall));
    if (floorToEven && s > 0 && s % 2 == 1) s -= 1;
    if (baseTileSize > 0) s = (s / baseTileSize) * baseTileSize;
    return VxPoint::get(s, s);
}

void VxUITileTest::makeTiles(int tw, int th, int tilesWide, int tilesTall, uint32_t color1, uint32_t color2) {
    tilesWide = std::max(1, tilesWide);
    tilesTall = std::max(1, tilesTall);
    auto size = constrain(double(tw) * _tilesWide, double(th) * _tilesTall);
    // Read before put gives the point back.
    const double s = size->x();
    size->put();
    auto grid = platform::BitmapData::create(tilesWide, tilesTall, true, color1);
    int counter = 0;
    for (int x = 0; x < tilesWide; ++x) {
        for (int y = 0; y < tilesTall; ++y) {
            if (counter % 2 == 0) grid->setPixel32(x, y, color2);
            ++counter;
        }
        if (tilesWide % 2 == 1) ++counter;
    }
    set_pixels(grid);
    scale->set(s, s);
    updateHitbox();
}

void VxUITileTest::resize(double, double) {
    makeTiles(tileWidth, tileHeight, _tilesWide, _tilesTall, _color1, _color2);
}

}  // namespace vx
