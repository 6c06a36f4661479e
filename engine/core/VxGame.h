#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/assets/ChangeSignal.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/Sprite.h"

namespace platform {
class Stage;
}

namespace vx {

class VxSoundTray;
class VxState;

using VxStateFactory = std::function<std::shared_ptr<VxState>()>;
using VxSoundTrayFactory = std::function<std::shared_ptr<VxSoundTray>()>;

// The engine's game object: a sprite on the stage that runs the frame loop on the
// stage's "enterFrame", switches screens between steps and pauses without focus.
// Declared in the core, where the input and sound libraries read its counters and tray;
// defined with the screens in engine/game.
class VxGame : public platform::Sprite {
public:
    // `stage` is the stage the game will be added to: a size of 0 takes its size.
    // The loop starts once the game is added to the stage.
    static std::shared_ptr<VxGame> make(platform::Stage& stage, int gameWidth = 0, int gameHeight = 0,
                                        VxStateFactory initialState = nullptr, double zoom = 1,
                                        int updateFramerate = 60, int drawFramerate = 60, bool skipSplash = false,
                                        bool startFullscreen = false);
    std::string className() const override { return "VxGame"; }

    int focusLostFramerate = 10;
    std::shared_ptr<VxSoundTray> soundTray;
    // Milliseconds since create(), read once per frame.
    int ticks = 0;
    // Display frames begun so far: advanced once at the start of every enterFrame, so two
    // frames within one millisecond still differ (the input actions cache by it).
    uint64_t frameSerial = 0;
    bool filtersEnabled = true;
    // The loop's clock in whole milliseconds (the platform clock by default).
    std::function<int()> getTimer;

    // One engine step: a pending reset, then update().
    void step();
    void update();
    void updateElapsed();
    void updateInput();
    void draw();
    void switchState();
    void resetGame();
    void gameStart();
    int getTicks() const { return getTimer() - _startTime; }
    void onEnterFrame();
    void onFocus();
    void onFocusLost();
    void onResize();
    void resizeGame(int width, int height);
    // Display filters of the game object, applied at the end of the next step.
    void setFilters(platform::FilterList filters) { _filters = std::move(filters); }
    void handleReplayRequests() {}

    // The stage the game is on, or the one it was made for.
    platform::Stage* hostStage() const { return stage() ? stage() : madeFor_; }
    // Drops the stage listeners and leaves the stage (tests).
    void detach();

    // Loop state, read and written by VxG.
    bool _gameJustStarted = false;
    VxStateFactory _initialState;
    std::shared_ptr<VxState> _state;
    int _total = 0;
    int _startTime = 0;
    double _accumulator = 0;
    double _elapsedMS = 0;
    double _stepMS = 0;
    double _stepSeconds = 0;
    double _maxAccumulation = 0;
    bool _lostFocus = false;
    platform::FilterList _filters;
    std::shared_ptr<platform::Sprite> _inputContainer = std::make_shared<platform::Sprite>();
    VxSoundTrayFactory _customSoundTray;
    bool _skipSplash = false;
    bool _startFullscreen = false;
    std::shared_ptr<VxState> _requestedState;
    bool _resetGame = false;

private:
    VxGame() = default;
    void create();

    platform::Stage* madeFor_ = nullptr;
    platform::ListenerToken addedListener_;
    std::vector<platform::ListenerToken> stageListeners_;
    platform::Subscription assetsListener_;
};

}  // namespace vx
