#include "engine/core/VxG.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Trace.h"
#include "engine/core/VxGame.h"
#include "platform/app/UrlOpener.h"
#include "platform/app/WindowResize.h"
#include "platform/display/Stage.h"

namespace vx {

bool VxG::autoPause = true;
bool VxG::fixedTimestep = true;
double VxG::timeScale = 1;
int VxG::worldDivisions = 6;
const VxVersion VxG::VERSION{4, 9, 0};
double VxG::elapsed = 0;
double VxG::maxElapsed = 0.1;
int VxG::updateFramerate = 0;
int VxG::drawFramerate = 0;
int VxG::width = 0, VxG::height = 0;
int VxG::initialWidth = 0, VxG::initialHeight = 0;
double VxG::initialZoom = 0;
VxRenderMethod VxG::renderMethod = VxRenderMethod::BLITTING;
bool VxG::renderBlit = false, VxG::renderTile = false;
std::shared_ptr<BaseScaleMode> VxG::scaleMode;
std::shared_ptr<VxGame> VxG::game;
std::shared_ptr<VxCamera> VxG::camera;
std::shared_ptr<VxSave> VxG::save;
std::shared_ptr<VxRandom> VxG::random;
VxRect::Ptr VxG::worldBounds;
std::vector<std::shared_ptr<VxSwipe>> VxG::swipes;
std::shared_ptr<InputFrontEnd> VxG::inputs;
std::shared_ptr<ConsoleFrontEnd> VxG::console;
std::shared_ptr<LogFrontEnd> VxG::log;
std::shared_ptr<BitmapLogFrontEnd> VxG::bitmapLog;
std::shared_ptr<WatchFrontEnd> VxG::watch;
std::shared_ptr<DebuggerFrontEnd> VxG::debugger;
std::shared_ptr<BitmapFrontEnd> VxG::bitmap;
std::shared_ptr<CameraFrontEnd> VxG::cameras;
std::shared_ptr<SignalFrontEnd> VxG::signals;
std::shared_ptr<VxKeyboard> VxG::keys;
std::shared_ptr<VxMouse> VxG::mouse;
std::shared_ptr<VxTouchManager> VxG::touches;
std::shared_ptr<VxGamepadManager> VxG::gamepads;
std::shared_ptr<PluginFrontEnd> VxG::plugins;
std::shared_ptr<VCRFrontEnd> VxG::vcr;
std::shared_ptr<SoundFrontEnd> VxG::sound;

void VxG::initRenderMethod() {
    renderMethod = VxRenderMethod::BLITTING;
    if (auto* stage = get_stage()) {
        const std::string& type = stage->contextType();
        if (type == "opengl" || type == "opengles" || type == "webgl") renderMethod = VxRenderMethod::DRAW_TILES;
    }
    renderBlit = renderMethod == VxRenderMethod::BLITTING;
    renderTile = renderMethod == VxRenderMethod::DRAW_TILES;
}

void VxG::resetGame() {
    if (game) game->_resetGame = true;
}

void VxG::resizeGame(int w, int h) { scaleMode->onMeasure(w, h); }

void VxG::resizeWindow(int w, int h) {
    if (auto* stage = get_stage()) platform::resizeWindow(*stage, w, h);
}

std::shared_ptr<PostProcess> VxG::addPostProcess(std::shared_ptr<PostProcess> postProcess) { return postProcess; }

void VxG::removePostProcess(const std::shared_ptr<PostProcess>&) {}

namespace {
// A rate of 0 (from a damaged setting) would stop the steps or remove the catch-up cap.
double usableRate(int rate) {
    double r = std::fabs(static_cast<double>(rate));
    if (r >= 1) return r;
    trace("VxG: frame rate " + std::to_string(rate) + " taken as 1");
    return 1;
}
}  // namespace

int VxG::set_updateFramerate(int rate) {
    updateFramerate = rate;
    if (game) {
        game->_stepMS = 1000.0 / usableRate(rate);
        game->_stepSeconds = game->_stepMS / 1000;
        if (game->_maxAccumulation < game->_stepMS) game->_maxAccumulation = game->_stepMS;
    }
    return rate;
}

int VxG::set_drawFramerate(int rate) {
    drawFramerate = static_cast<int>(std::abs(static_cast<long long>(rate)));
    if (game) {
        if (auto* stage = game->stage()) stage->setFrameRate(drawFramerate);
        game->_maxAccumulation = 2000.0 / usableRate(drawFramerate) - 1;
        if (game->_maxAccumulation < game->_stepMS) game->_maxAccumulation = game->_stepMS;
    }
    return rate;
}

bool VxG::get_fullscreen() {
    auto* stage = get_stage();
    return stage && stage->displayState() != platform::StageDisplayState::NORMAL;
}

bool VxG::set_fullscreen(bool value) {
    if (auto* stage = get_stage())
        stage->setDisplayState(value ? platform::StageDisplayState::FULL_SCREEN : platform::StageDisplayState::NORMAL);
    return value;
}

platform::Stage* VxG::get_stage() { return game ? game->hostStage() : nullptr; }

std::shared_ptr<VxState> VxG::get_state() { return game ? game->_state : nullptr; }

std::shared_ptr<platform::DisplayObject> VxG::addChildBelowMouse(std::shared_ptr<platform::DisplayObject> child,
                                                                  int indexModifier) {
    if (!game || !child) return child;
    long long index = static_cast<long long>(game->getChildIndex(game->_inputContainer.get())) + indexModifier;
    index = std::clamp<long long>(index, 0, game->numChildren());
    game->addChildAt(child, static_cast<int>(index));
    return child;
}

std::shared_ptr<platform::DisplayObject> VxG::removeChild(std::shared_ptr<platform::DisplayObject> child) {
    if (game && child && child->parent() == game.get()) game->removeChild(child.get());
    return child;
}

void VxG::openURL(const std::string& url, const std::string& target) { platform::openURL(url, target); }

}  // namespace vx
