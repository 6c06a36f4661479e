#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/VxAssets.h"
#include "engine/camera/VxObject.h"
#include "engine/collision/IVxTilemapCollision.h"
#include "engine/math/VxPoint.h"
#include "engine/math/VxRect.h"
#include "engine/tile/VxTilemapAutoTiling.h"
#include "platform/runtime/Dynamic.h"

namespace vx {

// Registers the tile map's fields (and the static "offsetAutoTile") for by-name access once;
// lists read as arrays of copies. The random source is not a value and has no name.
void registerTilemapClass();

// What every load hands on to the concrete map with the tile values.
struct VxTilemapGraphics {
    VxGraphicSource tileGraphic;
    int tileWidth = 0;
    int tileHeight = 0;
    std::optional<VxTilemapAutoTiling> autoTile;
    int startingIndex = 0;
    int drawIndex = 1;
    int collideIndex = 1;
};

// The grid of tile values behind a tile map: loading from CSV, integer lists or an image,
// auto-tiling, remapping and randomising values, tile queries, collision flags per value and
// breadth-first path distances. Drawing, tile objects, pixel coordinates and rays belong to a
// concrete map: here those operations throw "<name> must be implemented".
class VxBaseTilemap : public VxObject, public IVxTilemapCollision {
public:
    using Ptr = std::shared_ptr<VxBaseTilemap>;
    using Points = std::vector<VxPoint::Ptr>;

    VxBaseTilemap();
    std::string className() const override { return "VxBaseTilemap"; }

    // For each admissible full auto-tiling mask m (the k-th), m + 1 - k; 0 elsewhere.
    static const std::array<int, 256> offsetAutoTile;

    VxTilemapAutoTiling auto_ = VxTilemapAutoTiling::OFF;
    int32_t widthInTiles = 0;
    int32_t heightInTiles = 0;
    int32_t totalTiles = 0;
    std::optional<std::vector<int>> customTileRemap;
    std::optional<std::vector<int>> _randomIndices;
    std::optional<std::vector<std::vector<int>>> _randomChoices;
    std::function<double()> _randomLambda;
    std::vector<VxObject::Ptr> _tileObjects;
    int32_t _startingIndex = 0;
    // Tile value of every cell, row by row; none before a load and after destroy.
    std::optional<std::vector<int>> _data;
    int32_t _drawIndex = 0;
    int32_t _collideIndex = 0;

    void destroy() override;

    // Loading. A CSV text naming a text asset loads that asset; a bad cell throws
    // "String in row R, column C is not a valid integer: "cell"". A negative size, or one
    // with more cells than the data has values, throws before the map changes.
    void loadMapFromCSV(const std::string& mapData, const VxTilemapGraphics& graphics = {});
    void loadMapFromArray(const std::vector<int>& mapData, int width, int height,
                          const VxTilemapGraphics& graphics = {});
    void loadMapFrom2DArray(const std::vector<std::vector<int>>& mapData, const VxTilemapGraphics& graphics = {});
    void loadMapFromGraphic(const VxGraphicSource& mapGraphic, bool invert = false, int scale = 1,
                            std::vector<uint32_t>* colorMap = nullptr, const VxTilemapGraphics& graphics = {});
    // Clamps negatives to 0, settles the indexes, auto-tiles, remaps, randomises, then hands
    // the graphics to the concrete map.
    void loadMapHelper(const VxTilemapGraphics& graphics);
    virtual void postGraphicLoad();

    // Tile values (0 outside the map).
    int getTile(int x, int y) const;
    int getTileByIndex(int index) const;
    int getTileCollisions(int value) const;
    std::optional<std::vector<int>> getTileInstances(int value) const;
    // With simple, 1 per cell whose tile collides, else 0; otherwise the values themselves.
    std::vector<int> getData(bool simple = false) const;
    bool setTile(int x, int y, int value, bool updateGraphics = true);
    // False outside the loaded map (and before any load).
    bool setTileByIndex(int index, int value, bool updateGraphics = true);
    // The callback and its filter are written by name into each tile object's
    // "callbackFunction" and "filter" (tile classes without them take nothing).
    void setTileProperties(int value, int32_t allowCollisions = ANY, const platform::Dynamic& callback = {},
                           const platform::Dynamic& callbackFilter = {}, int range = 1);
    void setCustomTileMappings(std::optional<std::vector<int>> mappings,
                               std::optional<std::vector<int>> randomIndices = std::nullopt,
                               std::optional<std::vector<std::vector<int>>> randomChoices = std::nullopt,
                               std::function<double()> randomLambda = nullptr);

    void applyAutoTile();
    void autoTile(int index);
    void autoTileFull(int index);
    void applyCustomRemap();
    void randomizeIndices();

    VxRect::Ptr getBounds(VxRect::Ptr bounds = nullptr) const;

    bool overlaps(const std::shared_ptr<VxBasic>& objectOrGroup, bool inScreenSpace = false,
                  std::shared_ptr<VxCamera> camera = nullptr) override;
    bool overlapsAt(double X, double Y, const std::shared_ptr<VxBasic>& objectOrGroup, bool inScreenSpace = false,
                    std::shared_ptr<VxCamera> camera = nullptr) override;
    bool overlapsPoint(VxPoint& point, bool inScreenSpace = false, std::shared_ptr<VxCamera> camera = nullptr) override;
    bool tilemapOverlapsCallback(const std::shared_ptr<VxBasic>& object, double X, double Y, bool inScreenSpace,
                                 const std::shared_ptr<VxCamera>& camera);
    bool tilemapOverlapsAtCallback(const std::shared_ptr<VxBasic>& object, double X, double Y, bool inScreenSpace,
                                   const std::shared_ptr<VxCamera>& camera);
    bool tileAtPointAllowsCollisions(VxPoint& point);

    // Breadth-first distances from the start cell (walls -2, unreached -1); none when the
    // end cell was never reached. Diagonal policy: 0 none, 2 not past wall corners, else any.
    std::optional<std::vector<int>> computePathDistance(int startIndex, int endIndex, int diagonalPolicy,
                                                        bool stopOnEnd = true) const;
    // Nulls the points that lie on a straight line between their neighbours.
    static void simplifyPath(Points& points);
    // Nulls the points that a clear ray between their neighbours makes unnecessary.
    void raySimplifyPath(Points& points);
    // The cell centres from start to end (the exact points at both ends); none without a way.
    std::optional<Points> findPath(VxPoint& start, VxPoint& end, bool simplify = true, bool raySimplify = false,
                                   int diagonalPolicy = 1);
    // Walks the distances down from `start` to the cell at distance 0, adding cell centres.
    void walkPath(const std::vector<int>& data, int start, Points& points);

    // The concrete map's part.
    virtual void updateTile(int index);
    virtual void cacheGraphics(int tileWidth, int tileHeight, const VxGraphicSource& tileGraphic);
    virtual void initTileObjects();
    virtual void updateMap();
    virtual void computeDimensions();
    virtual int getTileIndexByCoords(VxPoint& coord);
    virtual VxPoint::Ptr getTileCoordsByIndex(int index, bool midpoint = true);
    virtual bool ray(VxPoint& start, VxPoint& end, VxPoint::Ptr result = nullptr, double resolution = 1);
    bool overlapsWithCallback(const std::shared_ptr<VxObject>& object, const VxProcessCallback& callback = nullptr,
                              bool flipCallbackParams = false, const VxPoint::Ptr& position = nullptr) override;
    virtual void setDirty(bool dirty = true);

private:
    bool isSolid(int index) const;
    bool overlapsObjectAt(const std::shared_ptr<VxBasic>& object, double X, double Y);
};

}  // namespace vx
