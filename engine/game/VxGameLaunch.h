#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/game/VxGame.h"

namespace platform {
class DisplayObjectContainer;
class Stage;
}  // namespace platform

namespace vx {

// Arguments of VxGame::make, by name.
struct VxGameConfig {
    int width = 0;                // 0: the stage's width
    int height = 0;               // 0: the stage's height
    VxStateFactory initialState;  // null: an empty VxState
    double zoom = 1;
    int updateFramerate = 60;
    int drawFramerate = 60;
    bool skipSplash = true;
    bool startFullscreen = false;
    // Set: VxG.random takes this seed after every game reset (repeatable runs).
    std::optional<int32_t> seed;
};

// Makes the game and adds it to `parent` (a container on `stage`, or the stage itself):
// the first screen is created inside this call, and the loop then runs on every
// "enterFrame" of the stage. A launcher typically does:
//   platform::harnessHooks().currentScreen = vx::currentScreenName;
//   config.seed = platform::harnessHooks().seed;
//   vx::startGame(*app->stage(), *root, config);
std::shared_ptr<VxGame> startGame(platform::Stage& stage, platform::DisplayObjectContainer& parent,
                                  const VxGameConfig& config);

// Class name of the current screen (its deepest open sub-screen not included);
// empty before the first screen.
std::string currentScreenName();

}  // namespace vx
