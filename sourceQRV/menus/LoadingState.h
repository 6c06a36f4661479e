#pragma once
#include <memory>

#include "engine/core/VxState.h"

namespace game {

// The way into song play: makes the story week's assets the first looked up.
class LoadingState {
public:
    // Sets the asset level "week" + the story week, stops the music when asked, and
    // returns `target` for the caller to switch to.
    static std::shared_ptr<vx::VxState> getNextState(std::shared_ptr<vx::VxState> target, bool stopMusic = false);
    // getNextState, then a switch request to the screen it returns.
    static void loadAndSwitchState(std::shared_ptr<vx::VxState> target, bool stopMusic = false);
};

}  // namespace game
