/*
 * Runs the engine's loop on the stage's frame event. make wires the services and waits for the
 * game to be added to the stage; create then attaches the stage listeners and brings up the first
 * screen. Each frame measures the time passed, runs fixed steps out of an accumulator or one step
 * of variable length, and draws once. Resets and screen changes are left as requests in _resetGame
 * and _requestedState, which a step picks up before it updates the input, the plugins and the
 * screen.
 */
#include "engine/game/VxGame.h"

#include <algorithm>

#include "engine/camera/CameraFrontEnd.h"
#include "engine/camera/VxCamera.h"
#include "engine/camera/VxDrawItems.h"
#include "engine/core/VxG.h"
#include "engine/game/PluginFrontEnd.h"
#include "engine/game/VxSplash.h"
#include "engine/game/VxState.h"
#include "engine/input/VCRFrontEnd.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSoundTray.h"
#include "platform/assets/Assets.h"
#include "platform/display/Event.h"
#include "platform/display/Stage.h"
#include "platform/runtime/FreedMemory.h"
#include "platform/time/Clock.h"

namespace vx {

std::shared_ptr<VxGame> VxGame::make(platform::Stage& stage, int gameWidth, int gameHeight, VxStateFactory initialState,
                                     double zoom, int updateFramerate, int drawFramerate, bool skipSplash,
                                     bool startFullscreen) {
    auto game = std::shared_ptr<VxGame>(new VxGame());
    game->getTimer = [] { return platform::getTimer(); };
    game->_customSoundTray = [] { return std::make_shared<VxSoundTray>(); };
    game->madeFor_ = &stage;
    game->_startFullscreen = startFullscreen;
    if (gameWidth == 0) gameWidth = stage.stageWidth();
    if (gameHeight == 0) gameHeight = stage.stageHeight();
    // init has to precede the rate setters: they reach the game through VxGame::current(), which
    // reads VxG::game, and would otherwise leave the step length at 0.
    VxG::init(game, gameWidth, gameHeight, zoom);
    VxG::set_updateFramerate(updateFramerate);
    VxG::set_drawFramerate(drawFramerate);
    // Starting with one full step in hand lets the first fixed-step frame update before it draws,
    // however little time has passed.
    game->_accumulator = game->_stepMS;
    game->_skipSplash = skipSplash;
    game->_initialState = initialState ? std::move(initialState) : [] { return std::make_shared<VxState>(); };
    // The game holds the listener's token, so the listener holds the game weakly; a strong pointer
    // would keep the game alive through itself.
    std::weak_ptr<VxGame> weak = game;
    game->addedListener_ = game->listen(platform::Event::ADDED_TO_STAGE, [weak](platform::Event&) {
        if (auto g = weak.lock()) g->create();
    });
    return game;
}

// Only VxGame makes a game root.
VxGame* VxGame::current() { return static_cast<VxGame*>(VxG::game.get()); }

void VxGame::create() {
    auto* theStage = stage();
    if (!theStage) return;
    // From here on, adding the game to the stage again does not repeat the setup.
    addedListener_.reset();
    _startTime = getTimer();
    _total = getTimer() - _startTime;
    // Only a start in full screen switches: a window opened full screen stays so.
    if (_startFullscreen) VxG::set_fullscreen(true);
    theStage->setScaleMode(platform::StageScaleMode::NO_SCALE);
    theStage->setAlign(platform::StageAlign::TOP_LEFT);
    theStage->setFrameRate(VxG::drawFramerate);
    addChild(_inputContainer);
    soundTray = _customSoundTray();
    if (soundTray) addChild(soundTray);

    std::weak_ptr<VxGame> weak = std::static_pointer_cast<VxGame>(shared_from_this());
    auto on = [&](const char* type, void (VxGame::*handler)()) {
        stageListeners_.push_back(theStage->listen(type, [weak, handler](platform::Event&) {
            if (auto g = weak.lock()) (g.get()->*handler)();
        }));
    };
    on(platform::Event::DEACTIVATE, &VxGame::onFocusLost);
    on(platform::Event::ACTIVATE, &VxGame::onFocus);
    // resetGame chooses the first screen and switchState creates it. Both run before the frame
    // listener is attached, so the loop starts with a screen in place.
    resetGame();
    switchState();
    on(platform::Event::ENTER_FRAME, &VxGame::onEnterFrame);
    on(platform::Event::RESIZE, &VxGame::onResize);
    resizeGame(theStage->stageWidth(), theStage->stageHeight());
    assetsListener_ = platform::Assets::onChange().add([] { VxG::bitmap->onAssetsReload(); });
}

void VxGame::detach() {
    addedListener_.reset();
    stageListeners_.clear();
    assetsListener_.cancel();
    if (auto* p = parent()) p->removeChild(this);
}

void VxGame::resetGame() {
    VxG::signals->preGameReset.dispatch();
    // Once VxSplash::nextState is set, a reset goes straight to the initial screen and leaves
    // _gameJustStarted alone, so it does not ask for the game-start signals.
    if (_skipSplash || VxSplash::nextState) {
        _requestedState = _initialState();
        if (!VxSplash::nextState) _gameJustStarted = true;
    } else {
        // The splash runs once, then hands over to the initial screen.
        VxSplash::nextState = _initialState;
        _requestedState = std::make_shared<VxSplash>();
        _skipSplash = true;
    }
    VxG::reset();
    VxG::signals->postGameReset.dispatch();
}

void VxGame::onEnterFrame() {
    ++frameSerial;
    ticks = getTimer() - _startTime;
    _elapsedMS = ticks - _total;
    // The clock moves on before the early returns below, so time spent paused is not made up with
    // extra steps afterwards.
    _total = ticks;

    if (soundTray && soundTray->active) soundTray->update(_elapsedMS);
    if (_lostFocus && VxG::autoPause) return;
    if (VxG::vcr->paused) {
        if (VxG::vcr->stepRequested)
            VxG::vcr->stepRequested = false;
        else if (_state == _requestedState)
            return;
    }

    if (VxG::fixedTimestep) {
        // The cap limits catching up. At 60 updates and 60 draws a second a step is 16.67 ms and
        // the cap 2000 / 60 - 1 = 32.33 ms, so a 100 ms stall yields one step, carries 15.67 ms
        // over and drops the rest.
        _accumulator = std::min(_accumulator + _elapsedMS, _maxAccumulation);
        while (_accumulator >= _stepMS) {
            step();
            _accumulator -= _stepMS;
        }
    } else {
        step();
    }
    draw();
}

void VxGame::step() {
    if (_resetGame) {
        // The reset only requests its screen; the update that follows in this same step switches
        // to it.
        resetGame();
        _resetGame = false;
    }
    update();
}

void VxGame::update() {
    // A screen that is inactive or no longer exists holds back the whole step, a pending switch
    // included.
    if (_state && (!_state->active || !_state->exists)) return;
    if (_state != _requestedState) switchState();
    updateElapsed();
    VxG::signals->preUpdate.dispatch();
    updateInput();
    VxG::sound->update(VxG::elapsed);
    VxG::plugins->update(VxG::elapsed);
    // The local pointer keeps the screen alive until its update returns.
    if (auto state = _state) state->tryUpdate(VxG::elapsed);
    VxG::cameras->update(VxG::elapsed);
    VxG::signals->postUpdate.dispatch();
    VxG::swipes.clear();
    platform::Sprite::setFilters(filtersEnabled ? _filters : platform::FilterList{});
}

void VxGame::updateElapsed() {
    if (VxG::fixedTimestep) {
        VxG::elapsed = VxG::timeScale * _stepSeconds;
    } else {
        VxG::elapsed = _elapsedMS / 1000 * VxG::timeScale;
        // The cap is scaled like the time itself: with maxElapsed 0.1 and timeScale 2, a 250 ms
        // frame would give 0.5 s and is cut to 0.2 s.
        VxG::elapsed = std::min(VxG::elapsed, VxG::maxElapsed * VxG::timeScale);
    }
}

void VxGame::updateInput() { VxG::inputs->update(); }

void VxGame::draw() {
    auto state = _state;
    if (!state || !state->visible || !state->exists) return;
    VxG::signals->preDraw.dispatch();
    if (VxG::renderTile) VxDrawBaseItem::drawCalls = 0;
    VxG::cameras->lock();
    VxG::plugins->draw();
    state->draw();
    VxG::cameras->render();
    VxG::cameras->unlock();
    VxG::signals->postDraw.dispatch();
}

void VxGame::switchState() {
    VxG::cameras->reset();
    VxG::inputs->onStateSwitch();
    VxG::sound->destroy(false);
    VxG::signals->preStateSwitch.dispatch();
    // The old screen goes before the cache is cleared, so that the graphics of its members
    // that were never destroyed (never added, or removed and dropped) are evicted too.
    if (auto old = _state) old->destroy();
    _state = nullptr;
    VxG::bitmap->clearCache();
    // Its graphics and their textures go before the new screen loads its own.
    platform::returnFreedMemory();
    // The new screen becomes current before its create runs, so VxG::get_state already returns it
    // there.
    _state = _requestedState;
    if (_gameJustStarted) VxG::signals->preGameStart.dispatch();
    VxG::signals->preStateCreate.dispatch(_state);
    if (auto state = _state) state->create();
    // gameStart clears the flag, so the start signals surround this create and stay silent on
    // later switches until a reset raises the flag again.
    if (_gameJustStarted) gameStart();
    VxG::signals->postStateSwitch.dispatch();
    // And once more after the next frame: what creating the screen let go of, the old
    // music (it goes when the new screen starts its own).
    platform::returnFreedMemoryAfterFrame();
}

void VxGame::gameStart() {
    VxG::signals->postGameStart.dispatch();
    _gameJustStarted = false;
}

void VxGame::onFocusLost() {
    _lostFocus = true;
    VxG::signals->focusLost.dispatch();
    if (auto state = _state) state->onFocusLost();
    // The signal and the screen's handler run with or without autoPause. It is read only after
    // them, so either can still change whether the frame rate drops and sounds and inputs are
    // told.
    if (!VxG::autoPause) return;
    if (auto* theStage = stage()) theStage->setFrameRate(focusLostFramerate);
    VxG::sound->onFocusLost();
    VxG::inputs->onFocusLost();
}

void VxGame::onFocus() {
    _lostFocus = false;
    VxG::signals->focusGained.dispatch();
    if (auto state = _state) state->onFocus();
    if (!VxG::autoPause) return;
    if (auto* theStage = stage()) theStage->setFrameRate(VxG::drawFramerate);
    VxG::sound->onFocus();
    VxG::inputs->onFocus();
}

void VxGame::onResize() {
    auto* theStage = hostStage();
    if (!theStage) return;
    if (VxG::renderTile) VxG::bitmap->onContext();
    resizeGame(theStage->stageWidth(), theStage->stageHeight());
}

void VxGame::resizeGame(int width, int height) {
    // The measure comes first, so the screen, the cameras and the signal's listeners run with the
    // scale mode already updated.
    VxG::scaleMode->onMeasure(width, height);
    if (auto state = _state) state->onResize(width, height);
    VxG::cameras->resize();
    VxG::signals->gameResized.dispatch(width, height);
    if (soundTray) soundTray->screenCenter();
}

}  // namespace vx
