/*
 * Plays one music track and a recycled list of sounds, and holds the master volume, the mute flag
 * and their saved settings. The play, load and stream calls take a sound from the list, load it,
 * set its volume and put it in a group. The music is kept outside the list, so pausing, focus
 * changes, destruction and updates handle it separately. Volume changes go out through
 * volumeHandler, and key releases read in update can change volume or mute, which also asks for
 * the tray.
 */
#include "engine/sound/VxSoundFrontEnd.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/core/VxGame.h"
#include "engine/save/VxSaveStore.h"
#include "engine/sound/VxVolumeTray.h"
#include "platform/assets/Assets.h"

namespace vx {

VxSoundFrontEnd::VxSoundFrontEnd()
    : defaultSoundGroup(std::make_shared<VxSoundGroup>(1)),
      defaultMusicGroup(std::make_shared<VxSoundGroup>(1)),
      list(std::make_shared<VxTypedGroup<VxSound>>()) {
    loadSavedPrefs();
    // A store bound later (the game's own) holds the settings the tray wrote there.
    if (auto save = std::dynamic_pointer_cast<VxSaveStore>(VxG::save))
        _saveBound = save->onBind.addScoped(VxListener<>::method(this, &VxSoundFrontEnd::onSaveBound));
}

void VxSoundFrontEnd::onSaveBound() {
    // Binding the same store again keeps changes the tray has not written yet.
    auto save = std::dynamic_pointer_cast<VxSaveStore>(VxG::save);
    if (save && save->data != _prefsSource) loadSavedPrefs();
}

VxSoundFrontEnd* VxSoundFrontEnd::current() { return dynamic_cast<VxSoundFrontEnd*>(VxG::sound.get()); }

void VxSoundFrontEnd::loadSavedPrefs() {
    auto save = std::dynamic_pointer_cast<VxSaveStore>(VxG::save);
    if (!save || !save->data.hasMembers()) return;
    _prefsSource = save->data;
    platform::Dynamic volume = save->data.get("volume");
    // An infinite or non-number value is reported and the current volume kept; a null one is
    // passed over silently.
    if (volume.isNumber() && std::isfinite(volume.asFloat()))
        set_volume(volume.asFloat());
    else if (!volume.isNull())
        trace("SoundFrontEnd: saved \"volume\" is not a number; kept " + std::to_string(_volume));
    platform::Dynamic mute = save->data.get("mute");
    if (mute.isBool())
        muted = mute.asBool();
    else if (!mute.isNull())
        trace("SoundFrontEnd: saved \"mute\" is not a flag; ignored");
}

double VxSoundFrontEnd::set_volume(double volume) {
    // NaN is caught first because it compares false with both bounds and std::clamp would let it
    // through. A volume such as 1.3 becomes 1.
    volume = std::isnan(volume) ? 0 : std::clamp(volume, 0.0, 1.0);
    // While muted the handler gets 0, but _volume still takes the new level, so unmuting brings
    // that level back.
    if (volumeHandler) volumeHandler(muted ? 0 : volume);
    _volume = volume;
    return volume;
}

void VxSoundFrontEnd::playMusic(const VxSoundAsset& source, double volume, bool looped,
                                std::shared_ptr<VxSoundGroup> group) {
    // The music object is reused for the next track; one that is still active is stopped before
    // anything is loaded into it.
    if (!music)
        music = std::make_shared<VxSound>();
    else if (music->active)
        music->stop();
    music->loadEmbedded(source, looped);
    music->set_volume(volume);
    // A persisting sound survives destroy unless forceDestroy is given.
    music->persist = true;
    music->set_group(group ? group : defaultMusicGroup);
    music->play();
}

std::shared_ptr<VxSound> VxSoundFrontEnd::recycle() { return list->recycle(VxClassRef<VxSound>::of<VxSound>()); }

std::shared_ptr<VxSound> VxSoundFrontEnd::loadHelper(const std::shared_ptr<VxSound>& sound, double volume,
                                                      std::shared_ptr<VxSoundGroup> group, bool autoPlay) {
    sound->set_volume(volume);
    if (autoPlay) sound->play();
    sound->set_group(group ? group : defaultSoundGroup);
    return sound;
}

std::shared_ptr<VxSound> VxSoundFrontEnd::load(const VxSoundAsset& embeddedSound, double volume, bool looped,
                                                std::shared_ptr<VxSoundGroup> group, bool autoDestroy, bool autoPlay,
                                                std::optional<std::string> soundUrl, Callback onComplete,
                                                Callback onLoad) {
    // With neither source there is nothing to load, and no sound is taken from the list.
    if (embeddedSound.empty() && !soundUrl) return nullptr;
    auto sound = recycle();
    if (!embeddedSound.empty()) {
        sound->loadEmbedded(embeddedSound, looped, autoDestroy, std::move(onComplete));
        loadHelper(sound, volume, std::move(group), autoPlay);
        // An embedded sound is ready at once, so onLoad runs before load returns, and not at all
        // when the asset gave no platform sound.
        if (onLoad && sound->hasSound()) onLoad();
        return sound;
    }
    Callback loadCallback = onLoad;
    if (autoPlay) {
        // The file can finish loading after the sound is gone. The weak pointer avoids keeping the
        // sound alive until then, and onLoad still runs.
        std::weak_ptr<VxSound> weak = sound;
        loadCallback = [weak, onLoad] {
            if (auto s = weak.lock()) s->play();
            if (onLoad) onLoad();
        };
    }
    sound->loadStream(*soundUrl, looped, autoDestroy, std::move(onComplete), std::move(loadCallback));
    return loadHelper(sound, volume, std::move(group));
}

std::shared_ptr<VxSound> VxSoundFrontEnd::play(const VxSoundAsset& embeddedSound, double volume, bool looped,
                                                std::shared_ptr<VxSoundGroup> group, bool autoDestroy,
                                                Callback onComplete) {
    VxSoundAsset source = embeddedSound;
    // An id is resolved here, so loadEmbedded gets a loaded sound. A missing asset leaves the
    // source empty, which loadEmbedded ignores, and a sound is still returned.
    if (!source.sound && source.id) source = cache(*source.id);
    auto sound = recycle();
    sound->loadEmbedded(source, looped, autoDestroy, std::move(onComplete));
    sound->set_volume(volume);
    sound->play();
    sound->set_group(group ? group : defaultSoundGroup);
    return sound;
}

std::shared_ptr<VxSound> VxSoundFrontEnd::stream(std::optional<std::string> soundUrl, double volume, bool looped,
                                                  std::shared_ptr<VxSoundGroup> group, bool autoDestroy,
                                                  Callback onComplete, Callback onLoad) {
    return load(VxSoundAsset(), volume, looped, std::move(group), autoDestroy, true, std::move(soundUrl),
                std::move(onComplete), std::move(onLoad));
}

std::shared_ptr<platform::Sound> VxSoundFrontEnd::cache(const std::string& embeddedSound) {
    return VxSoundAsset(embeddedSound).resolve();
}

void VxSoundFrontEnd::cacheAll() {
    for (const auto& id : platform::Assets::list(platform::AssetType::SOUND)) cache(id);
}

void VxSoundFrontEnd::pause() {
    if (music && music->exists && music->active) music->pause();
    for (const auto& sound : *list->members)
        if (sound && sound->exists && sound->active) sound->pause();
}

void VxSoundFrontEnd::resume() {
    // Unlike pause, this does not ask for active, so inactive sounds get the call too.
    if (music && music->exists) music->resume();
    for (const auto& sound : *list->members)
        if (sound && sound->exists) sound->resume();
}

void VxSoundFrontEnd::onFocusLost() {
    if (music) music->onFocusLost();
    for (const auto& sound : *list->members)
        if (sound) sound->onFocusLost();
}

void VxSoundFrontEnd::onFocus() {
    if (music) music->onFocus();
    for (const auto& sound : *list->members)
        if (sound) sound->onFocus();
}

void VxSoundFrontEnd::destroy(bool forceDestroy) {
    if (music && (forceDestroy || !music->persist)) {
        destroySound(music);
        music = nullptr;
    }
    // A copy is walked, so the list may change while sounds are destroyed.
    for (const auto& sound : std::vector(*list->members))
        if (sound && (forceDestroy || !sound->persist)) destroySound(sound);
}

void VxSoundFrontEnd::destroySound(const std::shared_ptr<VxSound>& sound) {
    // remove returns false for a non-member, so both default groups can be tried. Left in one of
    // them, the sound would be kept alive by the group's pointer.
    defaultMusicGroup->remove(sound);
    defaultSoundGroup->remove(sound);
    sound->destroy();
}

void VxSoundFrontEnd::toggleMuted() {
    muted = !muted;
    if (volumeHandler) volumeHandler(muted ? 0 : _volume);
    showSoundTray();
}

void VxSoundFrontEnd::changeVolume(double amount) {
    // Unmuting comes first so that set_volume passes the real level to the handler. At 0.95 a step
    // of 0.1 gives 1.05, clamped to 1.
    muted = false;
    set_volume(_volume + amount);
    showSoundTray();
}

void VxSoundFrontEnd::showSoundTray() {
    if (!soundTrayEnabled || !VxG::game) return;
    if (auto tray = std::dynamic_pointer_cast<VxVolumeTray>(VxG::game->soundTray)) tray->show();
}

bool VxSoundFrontEnd::justReleased(const std::vector<int>& keys) const {
    // An unset keysJustReleased or an empty key list counts as no release.
    return keysJustReleased && !keys.empty() && keysJustReleased(keys);
}

void VxSoundFrontEnd::update(double elapsed) {
    if (music && music->active) music->update(elapsed);
    if (list->active) list->update(elapsed);
    // One action per update: mute wins over volume up, and up over down.
    if (justReleased(muteKeys))
        toggleMuted();
    else if (justReleased(volumeUpKeys))
        changeVolume(0.1);
    else if (justReleased(volumeDownKeys))
        changeVolume(-0.1);
}

}  // namespace vx
