#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/VxTypedGroup.h"
#include "engine/signal/VxSignalToken.h"
#include "engine/sound/VxSound.h"
#include "engine/sound/VxSoundAsset.h"
#include "engine/sound/VxSoundGroup.h"
#include "platform/runtime/Dynamic.h"

namespace vx {

// The engine's sound service behind VxG::sound: the music, the recycled sounds,
// master volume and mute with their keys, and the saved volume settings.
class SoundFrontEnd {
public:
    using Callback = VxSound::Callback;

    // Reads the saved "volume" and "mute" from VxG::save, and again each time it is bound.
    SoundFrontEnd();

    std::shared_ptr<VxSound> music;
    bool muted = false;
    std::function<void(double)> volumeHandler;
    std::vector<int> volumeUpKeys{187, 107};
    std::vector<int> volumeDownKeys{189, 109};
    std::vector<int> muteKeys{48, 96};
    bool soundTrayEnabled = true;
    std::shared_ptr<VxSoundGroup> defaultMusicGroup;
    std::shared_ptr<VxSoundGroup> defaultSoundGroup;
    std::shared_ptr<VxTypedGroup<VxSound>> list;

    void playMusic(const VxSoundAsset& music, double volume = 1, bool looped = true,
                   std::shared_ptr<VxSoundGroup> group = nullptr);
    // Null when both the source and the URL are absent.
    std::shared_ptr<VxSound> load(const VxSoundAsset& embeddedSound, double volume = 1, bool looped = false,
                                  std::shared_ptr<VxSoundGroup> group = nullptr, bool autoDestroy = false,
                                  bool autoPlay = false, std::optional<std::string> soundUrl = std::nullopt,
                                  Callback onComplete = {}, Callback onLoad = {});
    std::shared_ptr<VxSound> play(const VxSoundAsset& embeddedSound, double volume = 1, bool looped = false,
                                  std::shared_ptr<VxSoundGroup> group = nullptr, bool autoDestroy = true,
                                  Callback onComplete = {});
    std::shared_ptr<VxSound> stream(std::optional<std::string> soundUrl, double volume = 1, bool looped = false,
                                    std::shared_ptr<VxSoundGroup> group = nullptr, bool autoDestroy = true,
                                    Callback onComplete = {}, Callback onLoad = {});
    // The library's sound for an asset id (as sound, then music); null when missing.
    std::shared_ptr<platform::Sound> cache(const std::string& embeddedSound);
    void cacheAll();
    void pause();
    void resume();
    void onFocusLost();
    void onFocus();
    // Destroys the music and the listed sounds not marked persist (all when forced).
    void destroy(bool forceDestroy = false);
    void destroySound(const std::shared_ptr<VxSound>& sound);
    void toggleMuted();
    void changeVolume(double amount);
    void showSoundTray();
    // Advances the music and the list, then acts on the volume keys released in this step.
    void update(double elapsed);
    void loadSavedPrefs();

    double get_volume() const { return _volume; }
    double set_volume(double volume);

private:
    std::shared_ptr<VxSound> recycle();
    std::shared_ptr<VxSound> loadHelper(const std::shared_ptr<VxSound>& sound, double volume,
                                        std::shared_ptr<VxSoundGroup> group, bool autoPlay = false);
    static bool justReleased(const std::vector<int>& keys);
    void onSaveBound();

    double _volume = 1;
    VxSignalToken _saveBound;
    // The data record the settings were last read from.
    platform::Dynamic _prefsSource;
};

}  // namespace vx
