#include "engine/core/VxG.h"

#include <cmath>
#include <cstdlib>

#include "engine/collision/VxQuadTree.h"
#include "engine/core/RatioScaleMode.h"
#include "engine/core/Trace.h"
#include "engine/core/VxCamera.h"
#include "engine/core/VxGame.h"
#include "engine/core/VxObject.h"
#include "engine/core/VxSplash.h"
#include "engine/core/VxState.h"
#include "engine/gamepad/VxGamepadManager.h"
#include "engine/input/keyboard/VxKeyboard.h"
#include "engine/input/mouse/VxMouse.h"
#include "engine/input/touch/VxTouchManager.h"
#include "engine/save/VxSave.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/timer/VxTimer.h"
#include "engine/effects/PostProcess.h"
#include "engine/tween/VxTween.h"
#include "engine/util/VxStringUtil.h"
#include "platform/app/SystemCursor.h"
#include "platform/app/UrlOpener.h"
#include "platform/app/WindowResize.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Factory.h"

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

namespace {
// The services exist before main() runs any engine code.
const bool staticsReady = [] {
    VxG::staticInit();
    return true;
}();
}  // namespace

void VxG::staticInit() {
    scaleMode = std::make_shared<RatioScaleMode>();
    worldBounds = VxRect::get(0, 0, 0, 0);
    save = std::make_shared<VxSave>();
    random = std::make_shared<VxRandom>();
    swipes.clear();
    inputs = std::make_shared<InputFrontEnd>();
    console = std::make_shared<ConsoleFrontEnd>();
    log = std::make_shared<LogFrontEnd>();
    bitmapLog = std::make_shared<BitmapLogFrontEnd>();
    watch = std::make_shared<WatchFrontEnd>();
    debugger = std::make_shared<DebuggerFrontEnd>();
    bitmap = std::make_shared<BitmapFrontEnd>();
    cameras = std::make_shared<CameraFrontEnd>();
    signals = std::make_shared<SignalFrontEnd>();
    PostProcess::registerClass();
}

void VxG::resetForTests() {
    if (plugins)
        for (auto& plugin : std::vector(plugins->list)) plugin->destroy();
    if (inputs) inputs->destroy();
    if (sound) sound->destroy(true);
    if (cameras)
        while (!cameras->list.empty()) cameras->remove(cameras->list.front(), true);
    if (auto state = get_state()) state->destroy();
    if (game) game->detach();
    traceFunction() = standardTrace;

    autoPause = true;
    fixedTimestep = true;
    timeScale = 1;
    worldDivisions = 6;
    elapsed = 0;
    maxElapsed = 0.1;
    updateFramerate = drawFramerate = 0;
    width = height = initialWidth = initialHeight = 0;
    initialZoom = 0;
    renderMethod = VxRenderMethod::BLITTING;
    renderBlit = renderTile = false;
    game = nullptr;
    camera = nullptr;
    keys = nullptr;
    mouse = nullptr;
    touches = nullptr;
    gamepads = nullptr;
    plugins = nullptr;
    vcr = nullptr;
    sound = nullptr;
    VxBasic::idEnumerator = 0;
    VxCamera::defaultZoom = 1;
    VxCamera::set_defaultCameras(nullptr);
    VxObject::defaultPixelPerfectPosition = false;
    VxObject::SEPARATE_BIAS = 4;
    VxQuadTree::divisions = 6;
    VxQuadTree::clearCache();
    VxLinkedList::clearCache();
    VxStringUtil::debuggerPrecision = 3;
    VxTimer::globalManager = nullptr;
    platform::SystemCursor::reset();
    platform::setUrlOpener(nullptr);
    VxTween::globalManager = nullptr;
    VxSplash::nextState = nullptr;
    VxSplash::muted = false;
    staticInit();
}

void VxG::init(const std::shared_ptr<VxGame>& theGame, int w, int h, double zoom) {
    game = theGame;
    width = static_cast<int>(std::abs(static_cast<long long>(w)));
    height = static_cast<int>(std::abs(static_cast<long long>(h)));
    initRenderMethod();
    initialWidth = width;
    initialHeight = height;
    VxCamera::defaultZoom = zoom;
    initialZoom = zoom;
    if (auto* stage = get_stage()) scaleMode->onMeasure(stage->stageWidth(), stage->stageHeight());
    keys = inputs->add(std::make_shared<VxKeyboard>());
    set_mouse(std::make_shared<VxMouse>(game->_inputContainer));
    touches = inputs->add(std::make_shared<VxTouchManager>());
    gamepads = inputs->add(VxGamepadManager::create());
    save->bind("vx");
    plugins = std::make_shared<PluginFrontEnd>();
    vcr = std::make_shared<VCRFrontEnd>();
    sound = std::make_shared<SoundFrontEnd>();
}

void VxG::initRenderMethod() {
    renderMethod = VxRenderMethod::BLITTING;
    if (auto* stage = get_stage()) {
        const std::string& type = stage->contextType();
        if (type == "opengl" || type == "opengles" || type == "webgl") renderMethod = VxRenderMethod::DRAW_TILES;
    }
    renderBlit = renderMethod == VxRenderMethod::BLITTING;
    renderTile = renderMethod == VxRenderMethod::DRAW_TILES;
}

void VxG::reset() {
    random->resetInitialSeed();
    bitmap->reset();
    inputs->reset();
    sound->destroy(true);
    elapsed = 0;
    timeScale = 1;
    maxElapsed = 0.1;
    autoPause = true;
    fixedTimestep = true;
    worldBounds->set(-10, -10, width + 20, height + 20);
    worldDivisions = 6;
}

void VxG::switchState(const std::shared_ptr<VxState>& nextState) {
    if (!game) return;
    auto current = get_state();
    if (!current || current->switchTo(nextState)) game->_requestedState = nextState;
}

void VxG::resetState() {
    auto current = get_state();
    if (!current) return;
    auto fresh = std::dynamic_pointer_cast<VxState>(platform::Factory::create(current->className()));
    if (!fresh) {
        trace("VxG.resetState: no factory registered for \"" + current->className() + "\"");
        return;
    }
    switchState(fresh);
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

bool VxG::overlap(const std::shared_ptr<VxBasic>& objectOrGroup1, const std::shared_ptr<VxBasic>& objectOrGroup2,
                  VxNotifyCallback notifyCallback, VxProcessCallback processCallback) {
    // The tree's working state is shared by all nodes: a pass started from a callback
    // would wreck the running one.
    static bool running = false;
    if (running) {
        trace("VxG.overlap: refused inside a callback of a running pass");
        return false;
    }
    std::shared_ptr<VxBasic> first = objectOrGroup1 ? objectOrGroup1 : get_state();
    std::shared_ptr<VxBasic> second = objectOrGroup2 == first ? nullptr : objectOrGroup2;
    VxQuadTree::divisions = worldDivisions;
    auto tree = VxQuadTree::recycle(worldBounds->x, worldBounds->y, worldBounds->width, worldBounds->height);
    // The tree goes back to the cache even when a callback throws.
    struct Pass {
        VxQuadTree::Ptr tree;
        bool& running;
        ~Pass() {
            tree->destroy();
            running = false;
        }
    } pass{tree, running};
    running = true;
    tree->load(first, second, std::move(notifyCallback), std::move(processCallback));
    return tree->execute();
}

bool VxG::collide(const std::shared_ptr<VxBasic>& objectOrGroup1, const std::shared_ptr<VxBasic>& objectOrGroup2,
                  VxNotifyCallback notifyCallback) {
    return overlap(objectOrGroup1, objectOrGroup2, std::move(notifyCallback), &VxObject::separate);
}

std::shared_ptr<BaseScaleMode> VxG::set_scaleMode(std::shared_ptr<BaseScaleMode> mode) {
    scaleMode = std::move(mode);
    if (game) game->onResize();
    return scaleMode;
}

std::shared_ptr<VxMouse> VxG::set_mouse(std::shared_ptr<VxMouse> newMouse) {
    if (!mouse) {
        mouse = inputs->add(std::move(newMouse));
        return mouse;
    }
    auto old = mouse;
    if (!inputs->replace(old, newMouse)) return old;
    mouse = newMouse;
    old->destroy();
    return newMouse;
}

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
