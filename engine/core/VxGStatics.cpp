// VxG's statics, their first making before main() and their reset between tests: the
// core's own steps, run with those the linked libraries add (VxResetSteps).
#include <memory>

#include "engine/core/InputFrontEnd.h"
#include "engine/core/RatioScaleMode.h"
#include "engine/core/Trace.h"
#include "engine/core/TraceBounds.h"
#include "engine/core/VxBasic.h"
#include "engine/core/VxG.h"
#include "engine/core/VxResetSteps.h"
#include "engine/util/VxStringUtil.h"
#include "platform/app/SystemCursor.h"
#include "platform/app/UrlOpener.h"

namespace vx {

// The starting values from here to renderTile are repeated in resetGlobalValues; change a default
// in both places, or a reset engine will differ from a freshly started one.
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
// Both are false until initRenderMethod runs, although renderMethod already says BLITTING.
bool VxG::renderBlit = false, VxG::renderTile = false;
std::shared_ptr<BaseScaleMode> VxG::scaleMode;
std::shared_ptr<VxGameRoot> VxG::game;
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
// Restores the plain values and lets go of the game, the camera and the input and sound services.
// Setting a pointer to null releases only this reference, so an object held elsewhere lives on.
// The front ends are not cleared here, since makeFrontEnds replaces them.
void resetGlobalValues() {
    VxG::autoPause = true;
    VxG::fixedTimestep = true;
    VxG::timeScale = 1;
    VxG::worldDivisions = 6;
    VxG::elapsed = 0;
    VxG::maxElapsed = 0.1;
    VxG::updateFramerate = VxG::drawFramerate = 0;
    VxG::width = VxG::height = VxG::initialWidth = VxG::initialHeight = 0;
    VxG::initialZoom = 0;
    VxG::renderMethod = VxRenderMethod::BLITTING;
    VxG::renderBlit = VxG::renderTile = false;
    VxG::game = nullptr;
    VxG::camera = nullptr;
    VxG::keys = nullptr;
    VxG::mouse = nullptr;
    VxG::touches = nullptr;
    VxG::gamepads = nullptr;
    VxG::plugins = nullptr;
    VxG::vcr = nullptr;
    VxG::sound = nullptr;
    // Numbering starts at 0 again, so an object that outlives the reset can share its ID with a
    // new one.
    VxBasic::idEnumerator = 0;
}

// Each assignment releases the previous service. Code that kept its own pointer goes on using the
// old one, so read these through VxG after a reset. The swipes vector is a value and is emptied
// instead.
void makeFrontEnds() {
    VxG::random = std::make_shared<VxRandom>();
    VxG::swipes.clear();
    VxG::inputs = std::make_shared<InputFrontEnd>();
    VxG::console = std::make_shared<ConsoleFrontEnd>();
    VxG::log = std::make_shared<LogFrontEnd>();
    VxG::bitmapLog = std::make_shared<BitmapLogFrontEnd>();
    VxG::watch = std::make_shared<WatchFrontEnd>();
    VxG::debugger = std::make_shared<DebuggerFrontEnd>();
    VxG::bitmap = std::make_shared<BitmapFrontEnd>();
}

// Registers the core's steps while the program's statics are initialised. It must stay above
// staticsReady: within one source file such constants are initialised in order of definition, and
// staticInit needs these steps to be registered already.
const bool coreSteps = [] {
    VxResetSteps::add(VxResetStep::DestroyInputs, [] {
        if (VxG::inputs) VxG::inputs->destroy();
    });
    VxResetSteps::add(VxResetStep::RestoreTrace, [] {
        // Assigning through the returned reference undoes a replacement such as the log front
        // end's. The rate restarts as well, so lines traced by one test do not use up the next
        // one's allowance of 200 a second.
        traceFunction() = standardTrace;
        resetStandardTraceRate();
    });
    VxResetSteps::add(VxResetStep::GlobalValues, resetGlobalValues);
    VxResetSteps::add(VxResetStep::DebuggerPrecision, [] { VxStringUtil::debuggerPrecision = 3; });
    VxResetSteps::add(VxResetStep::PlatformHooks, [] {
        platform::SystemCursor::reset();
        platform::setUrlOpener(nullptr);
    });
    VxResetSteps::add(VxResetStep::MakeScaleMode, [] {
        VxG::scaleMode = std::make_shared<RatioScaleMode>();
        // The bounds start without any area, and overlap and collide look only inside them, so
        // they need a real size before a pass can cover the world.
        VxG::worldBounds = VxRect::get(0, 0, 0, 0);
    });
    VxResetSteps::add(VxResetStep::MakeFrontEnds, makeFrontEnds);
    VxResetSteps::add(VxResetStep::MakeSignals, [] { VxG::signals = std::make_shared<SignalFrontEnd>(); });
    return true;
}();

// The services exist before main() runs any engine code.
const bool staticsReady = [] {
    VxG::staticInit();
    return coreSteps;
}();
}  // namespace

void VxG::staticInit() { VxResetSteps::makeServices(); }

// Unlike staticInit, this also runs the destroying and resetting steps, so pointers to services
// taken before the call no longer match those in VxG.
void VxG::resetForTests() { VxResetSteps::runAll(); }

}  // namespace vx
