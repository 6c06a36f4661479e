#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/VxGameRoot.h"
#include "platform/assets/ChangeSignal.h"
#include "platform/display/EventDispatcher.h"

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
class VxGame : public VxGameRoot {
public:
    // `stage` is the stage the game will be added to: a size of 0 takes its size.
    // The loop starts once the game is added to the stage.
    static std::shared_ptr<VxGame> make(platform::Stage& stage, int gameWidth = 0, int gameHeight = 0,
                                        VxStateFactory initialState = nullptr, double zoom = 1,
                                        int updateFramerate = 60, int drawFramerate = 60, bool skipSplash = false,
                                        bool startFullscreen = false);
    std::string className() const override { return "VxGame"; }
    // VxG::game as the game object, or null.
    static VxGame* current();

    int focusLostFramerate = 10;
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
    VxSoundTrayFactory _customSoundTray;
    bool _skipSplash = false;
    bool _startFullscreen = false;
    std::shared_ptr<VxState> _requestedState;
    bool _resetGame = false;

private:
    VxGame() = default;
    void create();

    platform::ListenerToken addedListener_;
    std::vector<platform::ListenerToken> stageListeners_;
    platform::Subscription assetsListener_;
};

}  // namespace vx
