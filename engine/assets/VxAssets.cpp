/*
 * Reduces the forms a graphic can be given in to a bitmap and a key, and fetches sounds, the logo
 * and the virtual-pad frames. resolveBitmapData and resolveKey branch on the same variant, so a
 * new kind of source needs a case in both.
 */
#include "engine/assets/VxAssets.h"

#include "engine/assets/VxLogoParts.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/graphics/frames/VxAtlasFrames.h"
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
    // A source with no make function gives null, because calling an empty std::function would
    // throw.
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
    // Presence decides, not content, so even an empty string given as key wins over the source's
    // own name.
    if (key) return key;
    if (auto* cls = std::get_if<std::shared_ptr<const VxBitmapClass>>(&graphic))
        return *cls ? std::optional((*cls)->name) : std::nullopt;
    if (auto* id = std::get_if<std::string>(&graphic)) return *id;
    // A bare bitmap has no name to fall back on, so VxAtlas::addNode returns null for one passed
    // without a key.
    return std::nullopt;
}

void VxAssets::drawLogo(platform::Graphics& graph) {
    // The parts are centred on 0, so adding 50 moves the range -50..50 to 0..100.
    for (const auto& part : logoParts()) fillLogoPart(graph, part, 50, 50);
}

std::shared_ptr<VxAtlasFrames> VxAssets::getVirtualInputFrames() {
    auto bitmap = std::make_shared<GraphicVirtualInput>(0, 0);
    auto graphic = VxGraphic::fromBitmapData(bitmap, false, std::nullopt, true);
    return VxAtlasFrames::fromSpriteSheetPacker(graphic, VirtualInputData().toString());
}

}  // namespace vx
