/*
 * Makes a tilemap's settings and data readable and writable by name, as Dynamic values, through
 * the platform's property table. Plain members are registered directly, while the mode, the lists
 * and the tile objects go through accessor pairs that convert in both directions.
 * registerTilemapClass is the way in and keeps the registration from being repeated.
 */
#include <optional>
#include <vector>

#include "engine/core/VxProperties.h"
#include "engine/tile/VxBaseTilemap.h"
#include "platform/runtime/Properties.h"

namespace vx {

namespace {

using platform::Dynamic;
using platform::Properties;

constexpr const char* kClass = "VxBaseTilemap";
// Must stay in the enum's order, because the "auto" getter uses the mode's integer value as the
// index here.
constexpr const char* kModeNames[] = {"OFF", "AUTO", "ALT", "FULL"};

template <class Range>
Dynamic intArray(const Range& values) {
    Dynamic items = Dynamic::array();
    for (int v : values) items.push(v);
    return items;
}

// An unset list reads as null and an empty one as an empty array; toIntList keeps the same
// distinction when writing.
template <class Range>
Dynamic optionalIntArray(const std::optional<Range>& values) {
    return values ? intArray(*values) : Dynamic();
}

// Null, or anything but an array, clears the list.
std::optional<std::vector<int>> toIntList(const Dynamic& v) {
    if (!v.isArray()) return std::nullopt;
    std::vector<int> values;
    for (const Dynamic& item : *v.arrayRef()) values.push_back(item.asInt());
    return values;
}

// Reading builds a new array, so changing that array does not touch the map until it is assigned
// back, which replaces the whole list.
void addIntList(const char* name, std::optional<std::vector<int>> VxBaseTilemap::*member) {
    Properties::addAccessors<VxBaseTilemap>(
        kClass, name, [member](VxBaseTilemap& m) { return optionalIntArray(m.*member); },
        [member](VxBaseTilemap& m, const Dynamic& v) { m.*member = toIntList(v); });
}

void registerTilemap() {
    registerCoreProperties();
    Properties::registerClass(kClass, "VxObject");
    Properties::addAccessors<VxBaseTilemap>(
        kClass, "auto", [](VxBaseTilemap& m) { return Dynamic(kModeNames[static_cast<int>(m.auto_)]); },
        [](VxBaseTilemap& m, const Dynamic& v) {
            // An unknown name leaves the mode as it was. Setting it only stores the mode; the
            // loaded tiles are not worked out again here.
            if (auto mode = tilemapAutoTilingFromName(v.asString())) m.auto_ = *mode;
        });
    Properties::addField(kClass, "widthInTiles", &VxBaseTilemap::widthInTiles);
    Properties::addField(kClass, "heightInTiles", &VxBaseTilemap::heightInTiles);
    Properties::addField(kClass, "totalTiles", &VxBaseTilemap::totalTiles);
    Properties::addField(kClass, "_startingIndex", &VxBaseTilemap::_startingIndex);
    Properties::addField(kClass, "_drawIndex", &VxBaseTilemap::_drawIndex);
    Properties::addField(kClass, "_collideIndex", &VxBaseTilemap::_collideIndex);
    addIntList("customTileRemap", &VxBaseTilemap::customTileRemap);
    addIntList("_randomIndices", &VxBaseTilemap::_randomIndices);
    addIntList("_data", &VxBaseTilemap::_data);
    Properties::addAccessors<VxBaseTilemap>(
        kClass, "_randomChoices",
        [](VxBaseTilemap& m) {
            if (!m._randomChoices) return Dynamic();
            Dynamic lists = Dynamic::array();
            for (const auto& choices : *m._randomChoices) lists.push(intArray(choices));
            return lists;
        },
        [](VxBaseTilemap& m, const Dynamic& v) {
            if (!v.isArray()) return m._randomChoices.reset();
            std::vector<std::vector<int>> lists;
            // An item that is not an array becomes an empty list instead of being skipped, so
            // later lists keep their positions: [[1,2], null, [3]] gives three lists.
            for (const Dynamic& item : *v.arrayRef()) lists.push_back(toIntList(item).value_or(std::vector<int>{}));
            m._randomChoices = std::move(lists);
        });
    Properties::addAccessors<VxBaseTilemap>(
        kClass, "_tileObjects",
        [](VxBaseTilemap& m) {
            Dynamic objects = Dynamic::array();
            for (const auto& tile : m._tileObjects) objects.push(tile ? Dynamic(tile) : Dynamic());
            return objects;
        },
        [](VxBaseTilemap& m, const Dynamic& v) {
            // Cleared before the type test, so writing anything but an array leaves no tile
            // objects.
            m._tileObjects.clear();
            if (!v.isArray()) return;
            for (const Dynamic& item : *v.arrayRef()) m._tileObjects.push_back(item.objectAs<VxObject>());
        });
    Properties::add(kClass, "offsetAutoTile", [](platform::Object&) { return intArray(VxBaseTilemap::offsetAutoTile); });
}

}  // namespace

void registerTilemapClass() {
    static platform::RegistrationMark registered;
    if (registered.current()) return;
    // If the class is already in the table but the mark is not current, only the mark is renewed.
    if (!Properties::isRegistered(kClass)) registerTilemap();
    registered.set();
}

}  // namespace vx
