/*
 * Answers queries, edits and overlap tests on a tile grid, leaving drawing and geometry to a
 * derived map. A cell's value in _data indexes _tileObjects, whose allowCollisions says whether
 * the tile collides. Access by position comes down to an index tested against _data, so before a
 * load and after destroy getTile gives 0 and setTile gives false. Overlap tests take groups apart
 * through callbacks and end in overlapsWithCallback or getTileIndexByCoords, which throw here
 * unless a derived map overrides them.
 */
#include "engine/tile/VxBaseTilemap.h"

#include <stdexcept>

#include "engine/camera/VxCamera.h"
#include "engine/core/VxG.h"
#include "engine/core/VxTypedGroup.h"
#include "platform/runtime/Properties.h"

namespace vx {

namespace {
// Being noreturn lets the stubs below that return a value end without a return statement.
[[noreturn]] void notImplemented(const char* operation) {
    throw std::runtime_error(std::string(operation) + " must be implemented");
}
}  // namespace

VxBaseTilemap::VxBaseTilemap() : VxObject(0, 0, 0, 0) {
    registerTilemapClass();
    // The overlap tests let other maps through by this value.
    vxType = VxType::TILEMAP;
    set_immovable(true);
    set_moves(false);
}

void VxBaseTilemap::destroy() {
    _data.reset();
    VxObject::destroy();
}

int VxBaseTilemap::getTile(int x, int y) const {
    // Rows follow one another: in a map 10 wide, (3, 2) is cell 23. The product is taken in 64
    // bits, so a far-off y does not overflow the multiplication.
    return getTileByIndex(static_cast<int>(int64_t(y) * widthInTiles + x));
}

int VxBaseTilemap::getTileByIndex(int index) const {
    if (!_data || index < 0 || index >= static_cast<int>(_data->size())) return 0;
    return (*_data)[index];
}

// Takes a tile value, not a cell index; a value with no tile object behind it gives 0, which
// counts as not colliding.
int VxBaseTilemap::getTileCollisions(int value) const {
    if (value < 0 || value >= static_cast<int>(_tileObjects.size()) || !_tileObjects[value]) return 0;
    return _tileObjects[value]->allowCollisions;
}

// Gives cell indexes in ascending order, and nullopt rather than an empty list when no cell has
// the value.
std::optional<std::vector<int>> VxBaseTilemap::getTileInstances(int value) const {
    std::vector<int> found;
    const int cells = widthInTiles * heightInTiles;
    for (int i = 0; i < cells; ++i)
        if (getTileByIndex(i) == value) found.push_back(i);
    if (found.empty()) return std::nullopt;
    return found;
}

std::vector<int> VxBaseTilemap::getData(bool simple) const {
    // A copy, so changing it does not touch the map; empty when nothing is loaded.
    if (!simple) return _data.value_or(std::vector<int>{});
    std::vector<int> solid;
    const int cells = widthInTiles * heightInTiles;
    for (int i = 0; i < cells; ++i) solid.push_back(getTileCollisions(getTileByIndex(i)) > 0 ? 1 : 0);
    return solid;
}

bool VxBaseTilemap::setTile(int x, int y, int value, bool updateGraphics) {
    // x and y are tested apart because the index alone would not show the fault: in a map 10 wide,
    // (10, 0) would become cell 10, the first of the next row.
    if (x < 0 || y < 0 || x >= widthInTiles || y >= heightInTiles) return false;
    return setTileByIndex(y * widthInTiles + x, value, updateGraphics);
}

bool VxBaseTilemap::setTileByIndex(int index, int value, bool updateGraphics) {
    if (!_data || index < 0 || index >= static_cast<int>(_data->size())) return false;
    (*_data)[index] = value;
    if (!updateGraphics) return true;
    // The value is already stored, so updateTile sees the new one. Both calls belong to the
    // derived map and throw in this class; passing updateGraphics as false avoids them.
    setDirty(true);
    updateTile(index);
    return true;
}

void VxBaseTilemap::setTileProperties(int value, int32_t allowCollisions, const platform::Dynamic& callback,
                                      const platform::Dynamic& callbackFilter, int range) {
    // Value 4 with range 3 covers tiles 4, 5 and 6 and needs at least 7 tile objects; a range
    // below 1 counts as 1.
    if (range < 1) range = 1;
    const int end = value + range;
    // Tested before the loop, so a bad span throws with no tile changed.
    if (static_cast<int>(_tileObjects.size()) < end || value < 0)
        throw std::runtime_error("Index " + std::to_string(end) + " exceeds the maximum tile index of " +
                                 std::to_string(_tileObjects.size()) + ". Please verify the Tile (" +
                                 std::to_string(value) + ") and Range (" + std::to_string(range) + ") parameters.");
    for (int i = value; i < end; ++i) {
        const auto& tile = _tileObjects[i];
        if (!tile) continue;
        tile->allowCollisions = allowCollisions;
        platform::setProperty(*tile, "callbackFunction", callback);
        platform::setProperty(*tile, "filter", callbackFilter);
    }
}

// Stores the mappings for applyCustomRemap and randomizeIndices and changes no cell itself, so
// they have to be set before those run. randomIndices and randomChoices pair up by position: the
// list at j serves the value at j.
void VxBaseTilemap::setCustomTileMappings(std::optional<std::vector<int>> mappings,
                                          std::optional<std::vector<int>> randomIndices,
                                          std::optional<std::vector<std::vector<int>>> randomChoices,
                                          std::function<double()> randomLambda) {
    customTileRemap = std::move(mappings);
    _randomIndices = std::move(randomIndices);
    _randomChoices = std::move(randomChoices);
    _randomLambda = std::move(randomLambda);
    if (_randomIndices && (!_randomChoices || _randomChoices->empty()))
        throw std::runtime_error(
            "You must provide valid 'randomChoices' if you wish to randomize tilemap indices, please read "
            "documentation of 'setCustomTileMappings' function.");
}

VxRect::Ptr VxBaseTilemap::getBounds(VxRect::Ptr bounds) const {
    if (!bounds) bounds = VxRect::get();
    bounds->set(x, y, get_width(), get_height());
    return bounds;
}

bool VxBaseTilemap::overlaps(const std::shared_ptr<VxBasic>& objectOrGroup, bool inScreenSpace,
                             std::shared_ptr<VxCamera> camera) {
    // The callback leads back into overlaps, so a member that is itself a group is taken apart in
    // the same way.
    if (auto group = VxGroupBase::resolveGroup(objectOrGroup)) {
        return VxGroup::overlaps(
            [this](const std::shared_ptr<VxBasic>& m, double mx, double my, bool screen,
                   const std::shared_ptr<VxCamera>& cam) { return tilemapOverlapsCallback(m, mx, my, screen, cam); },
            group, 0, 0, inScreenSpace, camera);
    }
    if (!objectOrGroup || (objectOrGroup->vxType != VxType::OBJECT && objectOrGroup->vxType != VxType::TILEMAP))
        return false;
    auto object = std::dynamic_pointer_cast<VxObject>(objectOrGroup);
    // The cast gives null if the type tag and the real class disagree, and that counts as no
    // overlap.
    return object && overlapsWithCallback(object);
}

bool VxBaseTilemap::tilemapOverlapsCallback(const std::shared_ptr<VxBasic>& object, double, double, bool inScreenSpace,
                                            const std::shared_ptr<VxCamera>& camera) {
    return overlaps(object, inScreenSpace, camera);
}

bool VxBaseTilemap::overlapsAt(double X, double Y, const std::shared_ptr<VxBasic>& objectOrGroup, bool inScreenSpace,
                               std::shared_ptr<VxCamera> camera) {
    if (auto group = VxGroupBase::resolveGroup(objectOrGroup)) {
        return VxGroup::overlaps(
            [this](const std::shared_ptr<VxBasic>& m, double mx, double my, bool screen,
                   const std::shared_ptr<VxCamera>& cam) { return tilemapOverlapsAtCallback(m, mx, my, screen, cam); },
            group, X, Y, inScreenSpace, camera);
    }
    return overlapsObjectAt(objectOrGroup, X, Y);
}

bool VxBaseTilemap::tilemapOverlapsAtCallback(const std::shared_ptr<VxBasic>& object, double X, double Y,
                                              bool inScreenSpace, const std::shared_ptr<VxCamera>& camera) {
    return overlapsAt(X, Y, object, inScreenSpace, camera);
}

// An object (or another map) against this map placed at (X, Y); other kinds never overlap.
bool VxBaseTilemap::overlapsObjectAt(const std::shared_ptr<VxBasic>& objectOrGroup, double X, double Y) {
    if (!objectOrGroup || (objectOrGroup->vxType != VxType::OBJECT && objectOrGroup->vxType != VxType::TILEMAP))
        return false;
    auto object = std::dynamic_pointer_cast<VxObject>(objectOrGroup);
    return object && overlapsWithCallback(object, nullptr, false, VxPoint::get(X, Y));
}

// In screen space the point is read into a copy before a weak one goes back to the pool,
// and the caller's point is left as it was (a second call would shift it again).
bool VxBaseTilemap::overlapsPoint(VxPoint& point, bool inScreenSpace, std::shared_ptr<VxCamera> camera) {
    if (!inScreenSpace) return tileAtPointAllowsCollisions(point);
    // Falls back to the default camera; if that is null too, the point is used unshifted.
    if (!camera) camera = VxG::camera;
    auto local = VxPoint::get(point.x(), point.y());
    if (camera) local->subtract(camera->scroll.x, camera->scroll.y);
    point.putWeak();
    bool hit = tileAtPointAllowsCollisions(*local);
    local->put();
    return hit;
}

bool VxBaseTilemap::tileAtPointAllowsCollisions(VxPoint& point) {
    const int index = getTileIndexByCoords(point);
    // A point whose index falls off the grid hits nothing.
    if (!_data || index < 0 || index >= static_cast<int>(_data->size())) return false;
    return getTileCollisions((*_data)[index]) > 0;
}

// A derived map has to override the stubs its callers reach: setTileByIndex needs setDirty and
// updateTile, overlapsPoint needs getTileIndexByCoords, and overlaps needs overlapsWithCallback.
void VxBaseTilemap::updateTile(int) { notImplemented("updateTile"); }
void VxBaseTilemap::cacheGraphics(int, int, const VxGraphicSource&) { notImplemented("cacheGraphics"); }
void VxBaseTilemap::initTileObjects() { notImplemented("initTileObjects"); }
void VxBaseTilemap::updateMap() { notImplemented("updateMap"); }
void VxBaseTilemap::computeDimensions() { notImplemented("computeDimensions"); }
int VxBaseTilemap::getTileIndexByCoords(VxPoint&) { notImplemented("getTileIndexByCoords"); }
VxPoint::Ptr VxBaseTilemap::getTileCoordsByIndex(int, bool) { notImplemented("getTileCoordsByIndex"); }
bool VxBaseTilemap::ray(VxPoint&, VxPoint&, VxPoint::Ptr, double) { notImplemented("ray"); }
bool VxBaseTilemap::overlapsWithCallback(const std::shared_ptr<VxObject>&, const VxProcessCallback&, bool,
                                         const VxPoint::Ptr&) {
    notImplemented("overlapsWithCallback");
}
void VxBaseTilemap::setDirty(bool) { notImplemented("setDirty"); }

}  // namespace vx
