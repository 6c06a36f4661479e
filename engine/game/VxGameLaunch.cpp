/*
 * Starts a game from a VxGameConfig and reports the current screen's class name; both functions
 * meet the rest of the engine through the shared VxG state.
 */
#include "engine/game/VxGameLaunch.h"

#include "engine/core/VxG.h"
#include "engine/game/VxState.h"
#include "platform/display/Stage.h"

namespace vx {

std::shared_ptr<VxGame> startGame(platform::Stage& stage, platform::DisplayObjectContainer& parent,
                                  const VxGameConfig& config) {
    auto game = VxGame::make(stage, config.width, config.height, config.initialState, config.zoom,
                             config.updateFramerate, config.drawFramerate, config.skipSplash, config.startFullscreen);
    if (config.seed) {
        int32_t seed = *config.seed;
        // The seed is captured by value because the listener stays registered after the caller's
        // config may be gone.
        VxG::signals->postGameReset.add([seed] { VxG::random->set_initialSeed(seed); });
    }
    parent.addChild(game);
    return game;
}

std::string currentScreenName() {
    auto state = VxG::get_state();
    return state ? state->className() : std::string();
}

}  // namespace vx
