#include "engine/sound/VxSoundAsset.h"

#include "platform/assets/Assets.h"

namespace vx {

std::shared_ptr<platform::Sound> VxSoundAsset::resolve() const {
    if (sound || !id) return sound;
    // Sounds and music are one kind of asset; a missing or unusable one is told, naming its files.
    return platform::Assets::getSound(*id);
}

}  // namespace vx
