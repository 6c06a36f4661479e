/*
 * Manages one music object and a recycled list of sounds, together with the master volume and mute
 * that sounds read when they compute their gain. A sound is taken from the list, loaded, and then
 * given its volume, group and start; the music object is kept and reloaded for the next track.
 * Pause, resume, focus changes and destruction walk the music first and then the list. An update
 * advances the sounds before it looks at the keys, so sounds pick up a key's change at their next
 * transform refresh. Settings come from the save at construction and again when a different data
 * record is bound.
 */
#include "engine/sound/SoundFrontEnd.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/core/VxGameRoot.h"
#include "engine/core/VxInputState.h"
#include "engine/core/VxResetSteps.h"
#include "engine/input/keyboard/VxKeyboard.h"
#include "engine/save/VxSave.h"
#include "engine/sound/VxSoundTray.h"
#include "platform/assets/Assets.h"

namespace vx {

namespace {
// The reset step forces destruction, so music and sounds marked persist go as well.
const bool resetStep = VxResetSteps::add(VxResetStep::DestroySound, [] {
    if (VxG::sound) VxG::sound->destroy(true);
});
}  // namespace

SoundFrontEnd::SoundFrontEnd() : list(std::make_shared<VxTypedGroup<VxSound>>()) {
    defaultSoundGroup = std::make_shared<VxSoundGroup>(1);
    defaultMusicGroup = std::make_shared<VxSoundGroup>(1);
    // volumeHandler is still empty here, so this first read sets the values without calling a
    // handler.
    loadSavedPrefs();
    // A store bound later (the game's own) holds the settings the tray wrote there.
    if (VxG::save) _saveBound = VxG::save->onBind.addScoped(VxListener<>::method(this, &SoundFrontEnd::onSaveBound));
}

void SoundFrontEnd::onSaveBound() {
    // Binding the same store again keeps changes the tray has not written yet.
    if (VxG::save && VxG::save->data != _prefsSource) loadSavedPrefs();
}

void SoundFrontEnd::loadSavedPrefs() {
    auto save = VxG::save;
    // Returning before _prefsSource is set means an empty record leaves the volume, the mute flag
    // and the remembered source as they were.
    if (!save || !save->data.hasMembers()) return;
    _prefsSource = save->data;
    platform::Dynamic volume = save->data.get("volume");
    // set_volume would turn a NaN into silence, so it is refused here and the current volume
    // stays. A number outside the range still goes through and is clamped there: 1.5 becomes 1.
    if (volume.isNumber() && !std::isnan(volume.asFloat()))
        set_volume(volume.asFloat());
    else if (!volume.isNull())
        trace("SoundFrontEnd: saved \"volume\" is not a number; kept " + std::to_string(_volume));
    platform::Dynamic mute = save->data.get("mute");
    if (mute.isBool())
        muted = mute.asBool();
    else if (!mute.isNull())
        trace("SoundFrontEnd: saved \"mute\" is not a flag; ignored");
}

double SoundFrontEnd::set_volume(double volume) {
    // A NaN would reach every sound's gain and the saved volume: it counts as silence.
    volume = std::isnan(volume) ? 0 : std::clamp(volume, 0.0, 1.0);
    // The handler receives the effective level, which is 0 while muted. It runs before _volume
    // changes, so get_volume() called inside it still gives the old value.
    if (volumeHandler) volumeHandler(muted ? 0 : volume);
    _volume = volume;
    return volume;
}

void SoundFrontEnd::playMusic(const VxSoundAsset& source, double volume, bool looped,
                              std::shared_ptr<VxSoundGroup> group) {
    if (!music)
        music = std::make_shared<VxSound>();
    else if (music->active)
        music->stop();
    music->loadEmbedded(source, looped);
    // Set after loading, because loading a source resets the sound's own volume to 1.
    music->set_volume(volume);
    // Lets the music outlive a destroy() that is not forced.
    music->persist = true;
    music->set_group(group ? group : defaultMusicGroup);
    music->play();
}

std::shared_ptr<VxSound> SoundFrontEnd::recycle() { return list->recycle(VxClassRef<VxSound>::of<VxSound>()); }

std::shared_ptr<VxSound> SoundFrontEnd::loadHelper(const std::shared_ptr<VxSound>& sound, double volume,
                                                   std::shared_ptr<VxSoundGroup> group, bool autoPlay) {
    sound->set_volume(volume);
    if (autoPlay) sound->play();
    // The group can follow play(), because set_group refreshes the transform of a running channel
    // when the group changes.
    sound->set_group(group ? group : defaultSoundGroup);
    return sound;
}

std::shared_ptr<VxSound> SoundFrontEnd::load(const VxSoundAsset& embeddedSound, double volume, bool looped,
                                             std::shared_ptr<VxSoundGroup> group, bool autoDestroy, bool autoPlay,
                                             std::optional<std::string> soundUrl, Callback onComplete,
                                             Callback onLoad) {
    if (embeddedSound.empty() && !soundUrl) return nullptr;
    auto sound = recycle();
    if (!embeddedSound.empty()) {
        sound->loadEmbedded(embeddedSound, looped, autoDestroy, std::move(onComplete));
        loadHelper(sound, volume, std::move(group), autoPlay);
        // An embedded sound has no load to wait for, so onLoad runs before this method returns,
        // and just when the asset gave a sound.
        if (onLoad && sound->hasSound()) onLoad();
        return sound;
    }
    Callback loadCallback = onLoad;
    if (autoPlay) {
        // Held weakly: the callback ends up in the sound's own load listener, and a shared pointer
        // there would form a cycle that keeps the sound alive.
        std::weak_ptr<VxSound> weak = sound;
        loadCallback = [weak, onLoad] {
            if (auto s = weak.lock()) s->play();
            if (onLoad) onLoad();
        };
    }
    sound->loadStream(*soundUrl, looped, autoDestroy, std::move(onComplete), std::move(loadCallback));
    // autoPlay stays false here because the load callback starts the sound. If the load finished
    // inside loadStream, the volume and group set now still reach the running channel.
    return loadHelper(sound, volume, std::move(group));
}

std::shared_ptr<VxSound> SoundFrontEnd::play(const VxSoundAsset& embeddedSound, double volume, bool looped,
                                             std::shared_ptr<VxSoundGroup> group, bool autoDestroy,
                                             Callback onComplete) {
    VxSoundAsset source = embeddedSound;
    // An asset that carries just an id is resolved to its sound before a list entry is taken.
    if (!source.sound && source.id) source = cache(*source.id);
    auto sound = recycle();
    sound->loadEmbedded(source, looped, autoDestroy, std::move(onComplete));
    sound->set_volume(volume);
    sound->play();
    sound->set_group(group ? group : defaultSoundGroup);
    return sound;
}

std::shared_ptr<VxSound> SoundFrontEnd::stream(std::optional<std::string> soundUrl, double volume, bool looped,
                                               std::shared_ptr<VxSoundGroup> group, bool autoDestroy,
                                               Callback onComplete, Callback onLoad) {
    // The empty asset sends load() down its URL path with autoPlay on; without a URL the result is
    // null.
    return load(VxSoundAsset(), volume, looped, std::move(group), autoDestroy, true, std::move(soundUrl),
                std::move(onComplete), std::move(onLoad));
}

std::shared_ptr<platform::Sound> SoundFrontEnd::cache(const std::string& embeddedSound) {
    return VxSoundAsset(embeddedSound).resolve();
}

void SoundFrontEnd::cacheAll() {
    for (const auto& id : platform::Assets::list(platform::AssetType::SOUND)) cache(id);
}

void SoundFrontEnd::pause() {
    if (music && music->exists && music->active) music->pause();
    for (const auto& sound : *list->members)
        if (sound && sound->exists && sound->active) sound->pause();
}

void SoundFrontEnd::resume() {
    // The active flag is not tested as in pause(), because pausing clears it. VxSound::resume does
    // nothing for a sound that is not paused.
    if (music && music->exists) music->resume();
    for (const auto& sound : *list->members)
        if (sound && sound->exists) sound->resume();
}

void SoundFrontEnd::onFocusLost() {
    if (music) music->onFocusLost();
    for (const auto& sound : *list->members)
        if (sound) sound->onFocusLost();
}

void SoundFrontEnd::onFocus() {
    if (music) music->onFocus();
    for (const auto& sound : *list->members)
        if (sound) sound->onFocus();
}

void SoundFrontEnd::destroy(bool forceDestroy) {
    if (music && (forceDestroy || !music->persist)) {
        destroySound(music);
        music = nullptr;
    }
    // Loops over a copy, so a change to the member list during destruction cannot invalidate the
    // iteration.
    for (const auto& sound : std::vector(*list->members))
        if (sound && (forceDestroy || !sound->persist)) destroySound(sound);
}

void SoundFrontEnd::destroySound(const std::shared_ptr<VxSound>& sound) {
    defaultMusicGroup->remove(sound);
    defaultSoundGroup->remove(sound);
    sound->destroy();
}

void SoundFrontEnd::toggleMuted() {
    // _volume is left alone, so unmuting returns to the earlier level.
    muted = !muted;
    if (volumeHandler) volumeHandler(muted ? 0 : _volume);
    showSoundTray();
}

void SoundFrontEnd::changeVolume(double amount) {
    // Cleared first, so that the handler called by set_volume gets the new level and not 0. From
    // 0.95 a step of 0.1 gives 1.05, which is clamped to 1.
    muted = false;
    set_volume(_volume + amount);
    showSoundTray();
}

void SoundFrontEnd::showSoundTray() {
    if (!soundTrayEnabled || !VxG::game) return;
    if (auto tray = VxG::game->soundTray) tray->show();
}

bool SoundFrontEnd::justReleased(const std::vector<int>& keys) {
    return VxG::keys && VxG::keys->checkKeyArrayState(keys, VxInputState::JUST_RELEASED);
}

void SoundFrontEnd::update(double elapsed) {
    if (music && music->active) music->update(elapsed);
    if (list->active) list->update(elapsed);
    // At most one key action is taken per update: mute goes before volume up, and volume up before
    // volume down, when several are released together.
    if (justReleased(muteKeys))
        toggleMuted();
    else if (justReleased(volumeUpKeys))
        changeVolume(0.1);
    else if (justReleased(volumeDownKeys))
        changeVolume(-0.1);
}

}  // namespace vx
