#pragma once
#include <memory>
#include <string>

#include "engine/game/VxState.h"
#include "engine/sprite/VxSprite.h"
#include "platform/assets/AssetLibrary.h"
#include "sourceQRV/beat/MusicBeatState.h"
#include "sourceQRV/play/MultiCallback.h"

namespace game {

// The way into song play. Its statics make the story week's assets the first looked up;
// the screen itself (logo and dancing girlfriend while the week's libraries and the
// song's audio load, then a switch to `target`) is built but entered by no menu.
class LoadingState : public MusicBeatState {
public:
    // Seconds the screen stays after its fade-in.
    static inline double MIN_TIME = 1.0;

    LoadingState(std::shared_ptr<vx::VxState> target, bool stopMusic);
    std::string className() const override { return "LoadingState"; }

    // Sets the asset level "week" + the story week, stops the music when asked, and
    // returns `target` for the caller to switch to.
    static std::shared_ptr<vx::VxState> getNextState(std::shared_ptr<vx::VxState> target, bool stopMusic = false);
    // getNextState, then a switch request to the screen it returns.
    static void loadAndSwitchState(std::shared_ptr<vx::VxState> target, bool stopMusic = false);
    // The current chart's instrumental and vocals ("songs:assets/songs/<song>/Inst.ogg").
    static std::string getSongPath();
    static std::string getVocalPath();

    void create() override;
    void beatHit() override;
    void destroy() override;

    // Loads `library` unless it is loaded, counted as a pending load; throws
    // "Missing library: <library>" when the platform has no manifest for it.
    void checkLibrary(const std::string& library);
    // Loads the sound at `path`, counted as a pending load.
    void checkLoadSong(const std::string& path);
    // The "songs" library, loaded from its manifest when it is not yet; throws the
    // manifest's failure message.
    static std::shared_ptr<platform::AssetLibrary> initSongsManifest();
    // Every load is done: stops the music when asked, then switches to `target`.
    void onLoad();

    std::shared_ptr<vx::VxState> target;
    bool stopMusic = false;
    std::shared_ptr<MultiCallback> callbacks;
    std::shared_ptr<vx::VxSprite> logo;
    std::shared_ptr<vx::VxSprite> gfDance;
    bool danceLeft = false;

private:
    void buildScene();
    void startLoads();
};

}  // namespace game
