#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/BaseScaleMode.h"
#include "engine/core/BitmapFrontEnd.h"
#include "engine/core/DebugFrontEnds.h"
#include "engine/core/InputFrontEnd.h"
#include "engine/core/LogFrontEnd.h"
#include "engine/core/SignalFrontEnd.h"
#include "engine/core/VxOverlapCallbacks.h"
#include "engine/core/VxVersion.h"
#include "engine/math/VxRandom.h"
#include "engine/math/VxRect.h"

namespace platform {
class DisplayObject;
class Stage;
}  // namespace platform

namespace vx {

class VxBasic;
class CameraFrontEnd;
class VxCamera;
class VxGame;
class VxGameRoot;
class VxGamepadManager;
class VxKeyboard;
class VxMouse;
class PluginFrontEnd;
class PostProcess;
class VxSprite;
class VxSave;
class SoundFrontEnd;
class VxState;
class VxSwipe;
class VxTouchManager;
class VCRFrontEnd;

// The engine's global state and services. Statics only; staticInit() creates the
// services in their fixed order, init() wires them to the game object. The services are
// made and reset by the steps their libraries add (VxResetSteps.h); init(), the game's
// resets, its frame rates and the screen switches are defined with the game object
// (engine/game), which links every service.
class VxG {
public:
    VxG() = delete;

    static bool autoPause;
    static bool fixedTimestep;
    static double timeScale;
    static int worldDivisions;
    static const VxVersion VERSION;
    static double elapsed;
    static double maxElapsed;
    static int updateFramerate;
    static int drawFramerate;
    static int width, height;
    static int initialWidth, initialHeight;
    static double initialZoom;
    static VxRenderMethod renderMethod;
    static bool renderBlit, renderTile;
    // Area covered by overlap and collide.
    static VxRect::Ptr worldBounds;

    static std::shared_ptr<BaseScaleMode> scaleMode;
    // The game object (VxGame), as the engine below the screens reads it.
    static std::shared_ptr<VxGameRoot> game;
    static std::shared_ptr<VxCamera> camera;
    static std::shared_ptr<VxSave> save;
    static std::shared_ptr<VxRandom> random;
    static std::vector<std::shared_ptr<VxSwipe>> swipes;
    static std::shared_ptr<InputFrontEnd> inputs;
    static std::shared_ptr<ConsoleFrontEnd> console;
    static std::shared_ptr<LogFrontEnd> log;
    static std::shared_ptr<BitmapLogFrontEnd> bitmapLog;
    static std::shared_ptr<WatchFrontEnd> watch;
    static std::shared_ptr<DebuggerFrontEnd> debugger;
    static std::shared_ptr<BitmapFrontEnd> bitmap;
    static std::shared_ptr<CameraFrontEnd> cameras;
    static std::shared_ptr<SignalFrontEnd> signals;
    static std::shared_ptr<VxKeyboard> keys;
    static std::shared_ptr<VxMouse> mouse;
    static std::shared_ptr<VxTouchManager> touches;
    static std::shared_ptr<VxGamepadManager> gamepads;
    static std::shared_ptr<PluginFrontEnd> plugins;
    static std::shared_ptr<VCRFrontEnd> vcr;
    static std::shared_ptr<SoundFrontEnd> sound;

    // Creates the services in their order (scale mode, world bounds, save, random, inputs, debug front ends,
    // bitmap cache, cameras, signals), those of the linked libraries. Runs once before the first use.
    static void staticInit();
    // Destroys the game's services and every class static of the linked libraries, then
    // makes the services again: a clean engine for the next test.
    static void resetForTests();

    // Called once by the game object's construction.
    static void init(const std::shared_ptr<VxGame>& game, int width, int height, double zoom);
    static void initRenderMethod();
    // Run by every game reset.
    static void reset();

    // Records a switch to `nextState` unless the current screen vetoes it.
    static void switchState(const std::shared_ptr<VxState>& nextState);
    // A fresh instance of the current screen's class (from its registered factory).
    static void resetState();
    static void resetGame();
    static void resizeGame(int width, int height);
    // Resizes the application's window; its "resize" then reaches the game object.
    static void resizeWindow(int width, int height);
    // Post-processing passes do not exist here: both have no effect.
    static std::shared_ptr<PostProcess> addPostProcess(std::shared_ptr<PostProcess> postProcess);
    static void removePostProcess(const std::shared_ptr<PostProcess>& postProcess);

    // overlap and collide (which reads the current screen) are defined with the game object.
    // Every pair of objects from the two objects or groups (a group against itself when the
    // second is null or the same; the current screen when the first is null) whose swept
    // hulls overlap inside worldBounds goes to the callbacks. True when any pair counted.
    // Refused (false) when called from a callback of a running pass.
    static bool overlap(const std::shared_ptr<VxBasic>& objectOrGroup1 = nullptr,
                        const std::shared_ptr<VxBasic>& objectOrGroup2 = nullptr,
                        VxNotifyCallback notifyCallback = nullptr, VxProcessCallback processCallback = nullptr);
    // overlap with VxObject::separate as the process callback.
    static bool collide(const std::shared_ptr<VxBasic>& objectOrGroup1 = nullptr,
                        const std::shared_ptr<VxBasic>& objectOrGroup2 = nullptr,
                        VxNotifyCallback notifyCallback = nullptr);

    // True when the two sprites overlap on the camera (VxG.camera when null) at a pixel
    // whose alpha reaches alphaTolerance in both. Defined with the collision code
    // (engine/collision), so only its callers link the sprites.
    static bool pixelPerfectOverlap(const std::shared_ptr<VxSprite>& sprite1, const std::shared_ptr<VxSprite>& sprite2,
                                    int alphaTolerance = 255, const std::shared_ptr<VxCamera>& camera = nullptr);

    static std::shared_ptr<BaseScaleMode> set_scaleMode(std::shared_ptr<BaseScaleMode> mode);
    static std::shared_ptr<VxMouse> set_mouse(std::shared_ptr<VxMouse> newMouse);
    static int set_updateFramerate(int rate);
    static int set_drawFramerate(int rate);
    static bool get_fullscreen();
    static bool set_fullscreen(bool value);
    static platform::Stage* get_stage();
    static std::shared_ptr<VxState> get_state();
    static bool get_onMobile() { return false; }

    // Adds to the game object just below the mouse cursor container, offset by `indexModifier`.
    static std::shared_ptr<platform::DisplayObject> addChildBelowMouse(std::shared_ptr<platform::DisplayObject> child,
                                                                       int indexModifier = 0);
    static std::shared_ptr<platform::DisplayObject> removeChild(std::shared_ptr<platform::DisplayObject> child);
    // Opens the address ("http://" put in front unless it starts with http:// or https://)
    // through platform::openURL, which refuses a NUL or a line break; the target window
    // name is not used by this platform.
    static void openURL(const std::string& url, const std::string& target = "_blank");
};

}  // namespace vx
