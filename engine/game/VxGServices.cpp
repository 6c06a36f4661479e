// VxG's members that make and reset the services above the core: the save store, cameras,
// input devices, timers, tweens, sound and the screen switches.
#include <cmath>
#include <cstdlib>

#include "engine/camera/CameraFrontEnd.h"
#include "engine/camera/VxCamera.h"
#include "engine/camera/VxObject.h"
#include "engine/collision/VxLinkedList.h"
#include "engine/collision/VxQuadTree.h"
#include "engine/core/RatioScaleMode.h"
#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/core/VxGame.h"
#include "engine/effects/PostProcess.h"
#include "engine/game/PluginFrontEnd.h"
#include "engine/game/VxSplash.h"
#include "engine/game/VxState.h"
#include "engine/gamepad/VxGamepadManager.h"
#include "engine/input/VCRFrontEnd.h"
#include "engine/input/keyboard/VxKeyboard.h"
#include "engine/input/mouse/VxMouse.h"
#include "engine/input/touch/VxTouchManager.h"
#include "engine/save/VxSave.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/timer/VxTimer.h"
#include "engine/tween/VxTween.h"
#include "engine/util/VxStringUtil.h"
#include "platform/app/SystemCursor.h"
#include "platform/app/UrlOpener.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Factory.h"

namespace vx {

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
}  // namespace vx
