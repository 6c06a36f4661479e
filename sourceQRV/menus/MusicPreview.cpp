/*
 * Holds at most one song id waiting to be played: select() replaces it and asks for its decode,
 * and update() starts it and clears it once decoding is over.
 */
#include "sourceQRV/menus/MusicPreview.h"

#include "engine/core/VxG.h"
#include "engine/sound/SoundFrontEnd.h"
#include "platform/assets/AssetPrefetch.h"
#include "platform/assets/Assets.h"

namespace game {

MusicPreview::~MusicPreview() {
    if (!pending_.empty()) platform::AssetPrefetch::forget(pending_);
}

void MusicPreview::select(const std::string& id) {
    if (id == pending_) return;
    if (!pending_.empty()) platform::AssetPrefetch::forget(pending_);
    pending_ = id;
    if (!platform::Assets::hasCachedSound(id)) platform::AssetPrefetch::sounds({id});
    // A sound already cached starts at once, without waiting for the next frame.
    update();
}

void MusicPreview::update() {
    if (pending_.empty() || platform::AssetPrefetch::decoding(pending_)) return;
    if (vx::VxG::sound) vx::VxG::sound->playMusic(pending_, 0);
    pending_.clear();
}

}  // namespace game
