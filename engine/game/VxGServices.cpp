// VxG's members that wire the services to the game object and switch its screens, with the
// game's own steps of the reset between tests.
#include <cmath>
#include <cstdlib>

#include "engine/camera/VxCamera.h"
#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/core/VxResetSteps.h"
#include "engine/effects/PostProcess.h"
#include "engine/game/PluginFrontEnd.h"
#include "engine/game/VxGame.h"
#include "engine/game/VxState.h"
#include "engine/gamepad/VxGamepadManager.h"
#include "engine/input/VCRFrontEnd.h"
#include "engine/input/keyboard/VxKeyboard.h"
#include "engine/input/mouse/VxMouse.h"
#include "engine/input/touch/VxTouchManager.h"
#include "engine/save/VxSave.h"
#include "engine/sound/SoundFrontEnd.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Factory.h"

namespace vx {

namespace {
// This constant exists for its initialiser, which adds the game's reset steps while the program's
// statics are set up.
const bool gameSteps = [] {
    VxResetSteps::add(VxResetStep::DestroyPlugins, [] {
        if (VxG::plugins)
            for (auto& plugin : std::vector(VxG::plugins->list)) plugin->destroy();
    });
    VxResetSteps::add(VxResetStep::DestroyState, [] {
        if (auto state = VxG::get_state()) state->destroy();
    });
    VxResetSteps::add(VxResetStep::DetachGame, [] {
        if (auto* game = VxGame::current()) game->detach();
    });
    VxResetSteps::add(VxResetStep::RegisterPostProcess, [] { PostProcess::registerClass(); });
    return true;
}();
}  // namespace

// Called from VxGame::make. The game is stored first because the mouse below is built on its input
// container. scaleMode, inputs and save are used here without being made, so they must already
// exist.
void VxG::init(const std::shared_ptr<VxGame>& theGame, int w, int h, double zoom) {
    game = theGame;
    // Widening first keeps the absolute value defined for the smallest int; -640 becomes 640.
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
    // Leaves a margin of 10 on every side: a 640 by 480 game gets bounds from -10, -10 that span
    // 660 by 500.
    worldBounds->set(-10, -10, width + 20, height + 20);
    worldDivisions = 6;
}

void VxG::switchState(const std::shared_ptr<VxState>& nextState) {
    if (!game) return;
    auto current = get_state();
    // Only records the request; VxGame::update makes the switch in a later step. The current
    // screen can refuse by returning false from switchTo, and with no current screen nobody is
    // asked.
    if (!current || current->switchTo(nextState)) VxGame::current()->_requestedState = nextState;
}

void VxG::resetState() {
    auto current = get_state();
    if (!current) return;
    // The new screen is made from the class name alone, so nothing set on the old instance carries
    // over.
    auto fresh = std::dynamic_pointer_cast<VxState>(platform::Factory::create(current->className()));
    if (!fresh) {
        trace("VxG.resetState: no factory registered for \"" + current->className() + "\"");
        return;
    }
    switchState(fresh);
}

std::shared_ptr<BaseScaleMode> VxG::set_scaleMode(std::shared_ptr<BaseScaleMode> mode) {
    scaleMode = std::move(mode);
    // The mode must be stored before this call, since resizing measures with VxG::scaleMode.
    if (auto* theGame = VxGame::current()) theGame->onResize();
    return scaleMode;
}

std::shared_ptr<VxMouse> VxG::set_mouse(std::shared_ptr<VxMouse> newMouse) {
    if (!mouse) {
        mouse = inputs->add(std::move(newMouse));
        return mouse;
    }
    auto old = mouse;
    // The old mouse is destroyed only after the replacement succeeded; otherwise it stays in use
    // and is returned.
    if (!inputs->replace(old, newMouse)) return old;
    mouse = newMouse;
    old->destroy();
    return newMouse;
}
}  // namespace vx
