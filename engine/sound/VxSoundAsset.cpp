#include "engine/sound/VxSoundAsset.h"

#include "platform/assets/Assets.h"

namespace vx {

std::shared_ptr<platform::Sound> VxSoundAsset::resolve() const {
    if (sound || !id) return sound;
    using platform::AssetType;
    using platform::Assets;
    if (Assets::exists(*id, AssetType::SOUND)) return Assets::getSound(*id);
    if (Assets::exists(*id, AssetType::MUSIC)) return Assets::getMusic(*id);
    return nullptr;
}

}  // namespace vx
