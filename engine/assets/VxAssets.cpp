#include "engine/assets/VxAssets.h"

#include <initializer_list>
#include <utility>

#include "engine/frames/VxAtlasFrames.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/input/touch/GraphicVirtualInput.h"
#include "engine/input/touch/VirtualInputData.h"
#include "platform/assets/Assets.h"
#include "platform/graphics/Graphics.h"

namespace vx {

std::shared_ptr<platform::BitmapData> VxAssets::getBitmapData(const std::string& id) {
    if (!platform::Assets::exists(id, platform::AssetType::IMAGE)) return nullptr;
    return platform::Assets::getBitmapData(id, false);
}

std::shared_ptr<platform::BitmapData> VxAssets::getBitmapFromClass(const VxBitmapClass& source) {
    return source.make ? source.make() : nullptr;
}

std::shared_ptr<platform::Sound> VxAssets::getSound(const std::string& id) {
    return platform::Assets::getSound(id + ".ogg");
}

std::shared_ptr<platform::BitmapData> VxAssets::resolveBitmapData(const VxGraphicSource& graphic) {
    if (auto* bitmap = std::get_if<std::shared_ptr<platform::BitmapData>>(&graphic)) return *bitmap;
    if (auto* cls = std::get_if<std::shared_ptr<const VxBitmapClass>>(&graphic))
        return *cls ? getBitmapFromClass(**cls) : nullptr;
    if (auto* id = std::get_if<std::string>(&graphic)) return getBitmapData(*id);
    return nullptr;
}

std::optional<std::string> VxAssets::resolveKey(const VxGraphicSource& graphic, const std::optional<std::string>& key) {
    if (key) return key;
    if (auto* cls = std::get_if<std::shared_ptr<const VxBitmapClass>>(&graphic))
        return *cls ? std::optional((*cls)->name) : std::nullopt;
    if (auto* id = std::get_if<std::string>(&graphic)) return *id;
    return std::nullopt;
}

namespace {

using Points = std::initializer_list<std::pair<double, double>>;

void fillPolygon(platform::Graphics& graph, uint32_t color, Points points) {
    graph.beginFill(color, 1);
    bool first = true;
    for (auto [x, y] : points) {
        if (first) graph.moveTo(x, y);
        else graph.lineTo(x, y);
        first = false;
    }
    graph.endFill();
}

}  // namespace

void VxAssets::drawLogo(platform::Graphics& graph) {
    fillPolygon(graph, 0x00B922,
                {{50, 13}, {51, 13}, {87, 50}, {87, 51}, {51, 87}, {50, 87}, {13, 51}, {13, 50}, {50, 13}});
    fillPolygon(graph, 0xFFC132, {{0, 0}, {25, 0}, {50, 13}, {13, 50}, {0, 25}, {0, 0}});
    fillPolygon(graph, 0xF5274E, {{100, 0}, {75, 0}, {51, 13}, {87, 50}, {100, 25}, {100, 0}});
    fillPolygon(graph, 0x3641FF, {{0, 100}, {25, 100}, {50, 87}, {13, 51}, {0, 75}, {0, 100}});
    fillPolygon(graph, 0x04CDFB, {{100, 100}, {75, 100}, {51, 87}, {87, 51}, {100, 75}, {100, 100}});
}

std::shared_ptr<VxAtlasFrames> VxAssets::getVirtualInputFrames() {
    auto bitmap = std::make_shared<GraphicVirtualInput>(0, 0);
    auto graphic = VxGraphic::fromBitmapData(bitmap, false, std::nullopt, true);
    return VxAtlasFrames::fromSpriteSheetPacker(graphic, VirtualInputData().toString());
}

}  // namespace vx
