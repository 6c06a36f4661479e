#pragma once
#include <functional>

namespace vx {

// The steps of VxG::resetForTests, in the order they run; VxG::staticInit runs those from
// MakeScaleMode on. Each library adds the steps of its own statics, so a program resets and
// makes exactly what it links. Noted: the library that adds each step.
enum class VxResetStep {
    // What is running goes.
    DestroyPlugins,  // game
    DestroyInputs,   // core
    DestroySound,    // sound
    RemoveCameras,   // camera
    DestroyState,    // game
    DetachGame,      // game
    RestoreTrace,    // core
    // The class statics take their first values.
    GlobalValues,       // core: VxG's values and services, VxBasic's ids
    CameraDefaults,     // camera: VxCamera
    ObjectDefaults,     // camera: VxObject
    QuadTreeCache,      // collision
    LinkedListCache,    // collision
    DebuggerPrecision,  // core: VxStringUtil
    TimerManager,       // timer
    PlatformHooks,      // core: the system cursor and the URL opener
    TweenManager,       // tween
    SplashScreen,       // game
    // The services are made again.
    MakeScaleMode,        // core: the scale mode and the world bounds
    MakeSave,             // save
    MakeFrontEnds,        // core: random, swipes, inputs, the debug front ends and the bitmap cache
    MakeCameras,          // camera
    MakeSignals,          // core
    RegisterPostProcess,  // game (the effects' factory)
    Count
};

class VxResetSteps {
public:
    VxResetSteps() = delete;

    // Sets what `step` runs, or nothing when `run` is empty; called at static initialisation
    // (true, to initialise a namespace-scope constant). A making step added after
    // makeServices() runs at once.
    static bool add(VxResetStep step, std::function<void()> run);
    // The steps from MakeScaleMode on, in order.
    static void makeServices();
    // Every step, in order.
    static void runAll();
};

}  // namespace vx
