/*
 * Keeps the sounds that share a volume factor and passes volume changes, pause and resume on to
 * them.
 */
#include "engine/sound/VxSoundGroup.h"

#include <algorithm>

#include "engine/sound/VxSound.h"

namespace vx {

bool VxSoundGroup::add(const std::shared_ptr<VxSound>& sound) {
    if (!sound || std::find(sounds.begin(), sounds.end(), sound) != sounds.end()) return false;
    sounds.push_back(sound);
    // The sound is listed first, so an add coming back from its setter finds it and returns false.
    if (auto me = weak_from_this().lock()) sound->set_group(me);
    return true;
}

bool VxSoundGroup::remove(const std::shared_ptr<VxSound>& sound) {
    auto it = std::find(sounds.begin(), sounds.end(), sound);
    if (it == sounds.end()) return false;
    sound->set_group(nullptr);
    // Erased by value, because set_group may have changed the vector and left the iterator stale.
    sounds.erase(std::remove(sounds.begin(), sounds.end(), sound), sounds.end());
    return true;
}

double VxSoundGroup::set_volume(double volume) {
    _volume = volume;
    for (const auto& sound : std::vector(sounds)) sound->updateTransform();
    return volume;
}

void VxSoundGroup::pause() {
    for (const auto& sound : std::vector(sounds)) sound->pause();
}

void VxSoundGroup::resume() {
    for (const auto& sound : std::vector(sounds)) sound->resume();
}

}  // namespace vx
