#pragma once
#include <cstdint>
#include <memory>

#include "engine/game/VxGame.h"
#include "engine/signal/VxSignalToken.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/Sprite.h"
#include "platform/text/FPS.h"
#include "sourceQRV/data/GameRoot.h"
#include "sourceQRV/main/Notice.h"

namespace platform {
class Event;
}  // namespace platform

namespace game {

// The game's root display object, first child of the root container: it fits the
// game to the stage, starts the engine on the title screen, warms up the video player
// and shows the frame-rate counter. Its window-level operations reach every screen
// through the GameRoot link it installs.
class Main : public platform::Sprite {
public:
    // Fields only; create() (or DocumentClass) finishes the construction.
    Main();
    std::string className() const override { return "Main"; }

    // A new root, not yet on a stage: it sets itself up when it gets there.
    static std::shared_ptr<Main> create();
    // Creates the root and adds it as the first child of `root` (the stage on the
    // start-up road); the game is set up inside this call.
    static void main(platform::DisplayObjectContainer& root);
    // Child 0 of `root`; throws std::runtime_error when that is not a Main.
    static Main& find(const platform::DisplayObjectContainer& root);

    // The "addedToStage" handler.
    void init(platform::Event* event = nullptr);
    // Fits the game (once), then adds, from bottom to top: the engine's game object on
    // its first screen, the probe video's player (a missing probe throws), the
    // frame-rate counter, visible when the setting "fps" is on, and the notice, shown when a
    // write of the engine's save does not reach the disk and for problems with the player's files.
    void setupGame();

    // The stage's frame rate: how often frame events come. The engine's own update and
    // draw rates do not change.
    void setFPSCap(double cap);
    double getFPSCap() const;
    // The counter's whole-number frames per second.
    double getFPS() const;
    void toggleFPS(bool enabled);
    void changeFPSColor(uint32_t color);

    // Whether the screens show their watermark texts; the flag they read through GameRoot.
    static inline bool& watermarks = GameRoot::watermarks;

    int32_t gameWidth = 1280;
    int32_t gameHeight = 720;
    vx::VxStateFactory initialState;  // the title screen
    double zoom = -1;                 // -1: fit to the stage
    int32_t framerate = 120;
    bool skipSplash = true;
    bool startFullscreen = false;
    std::shared_ptr<vx::VxGame> game;
    std::shared_ptr<platform::FPS> fpsCounter;
    std::shared_ptr<Notice> notice;

protected:
    // The last construction step: set up at once when already on a stage, else when added to one.
    void attach();

private:
    platform::ListenerToken addedToStage_;
    vx::VxSignalToken saveFailed_;
    vx::VxSignalToken songHold_;
};

}  // namespace game
