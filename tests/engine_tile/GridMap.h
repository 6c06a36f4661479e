/*
 * Supplies the operations that the base tile map leaves to its subclasses, just far enough for
 * collision, ray and path tests to run without graphics. Cell values index a list of tile objects,
 * and each object stands for all cells of its value. Point lookups turn world positions into cell
 * indices, and the ray check builds on them.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/tile/VxBaseTilemap.h"

namespace vxtest {

// The least concrete tile map: 8 x 8 tiles, no picture, one tile object per value from 0 to
// the largest loaded one, solid from the collide index on.
class GridMap : public vx::VxBaseTilemap {
public:
    static constexpr int kTile = 8;

    void cacheGraphics(int, int, const vx::VxGraphicSource&) override {}
    void initTileObjects() override {
        _tileObjects.clear();
        // Starting at 0 gives even an empty map the object for value 0. Data and collide index
        // must be set before this runs.
        int largest = 0;
        for (int v : *_data) largest = std::max(largest, v);
        for (int v = 0; v <= largest; ++v) {
            auto tile = std::make_shared<vx::VxObject>(0, 0, kTile, kTile);
            tile->allowCollisions = v >= _collideIndex ? ANY : NONE;
            tile->immovable = true;
            _tileObjects.push_back(tile);
        }
    }
    void computeDimensions() override { setSize(widthInTiles * kTile, heightInTiles * kTile); }
    void updateMap() override {}
    void updateTile(int) override {}
    void setDirty(bool) override {}

    int getTileIndexByCoords(vx::VxPoint& p) override {
        // floor and not a plain cast: 4 pixels left of the map gives -0.5, which must become
        // column -1 and not 0.
        const int column = static_cast<int>(std::floor((p.x() - x) / kTile));
        const int row = static_cast<int>(std::floor((p.y() - y) / kTile));
        if (column < 0 || row < 0 || column >= widthInTiles || row >= heightInTiles) return -1;
        // With 4 columns and the map at the origin, point (18, 10) is column 2, row 1, index 6.
        return row * widthInTiles + column;
    }
    vx::VxPoint::Ptr getTileCoordsByIndex(int index, bool midpoint) override {
        const double half = midpoint ? kTile / 2.0 : 0;
        // Index 6 in a map 4 tiles wide has its midpoint at 2 * 8 + 4 = 20, 1 * 8 + 4 = 12.
        return vx::VxPoint::get(x + (index % widthInTiles) * kTile + half, y + (index / widthInTiles) * kTile + half);
    }
    // Samples the segment every pixel; false at the first solid tile.
    bool ray(vx::VxPoint& start, vx::VxPoint& end, vx::VxPoint::Ptr, double) override {
        const double length = std::hypot(end.x() - start.x(), end.y() - start.y());
        for (double t = 0; t <= length; t += 1) {
            auto p = vx::VxPoint::get(start.x() + (end.x() - start.x()) * t / length,
                                      start.y() + (end.y() - start.y()) * t / length);
            const int index = getTileIndexByCoords(*p);
            p->put();
            // Samples outside the map have index -1 and block nothing.
            if (index >= 0 && getTileCollisions(getTileByIndex(index)) > 0) return false;
        }
        return true;
    }
    // Every solid tile under the object, placed at its cell, goes to the callback.
    bool overlapsWithCallback(const std::shared_ptr<vx::VxObject>& object, const vx::VxProcessCallback& callback,
                              bool flip, const vx::VxPoint::Ptr& position) override {
        const double mapX = position ? position->x() : x, mapY = position ? position->y() : y;
        bool any = false;
        for (int row = 0; row < heightInTiles; ++row)
            for (int column = 0; column < widthInTiles; ++column) {
                auto tile = _tileObjects[getTile(column, row)];
                if (tile->allowCollisions == NONE) continue;
                // The object is shared by all cells of this value, so it must be moved to the
                // current cell before each test.
                tile->reset(mapX + column * kTile, mapY + row * kTile);
                if (!tile->overlaps(object)) continue;
                // The callback stands before any so that it still runs for later tiles once one
                // has been accepted. flip puts the object first.
                any = !callback || (flip ? callback(object, tile) : callback(tile, object)) || any;
            }
        return any;
    }
};

}  // namespace vxtest
