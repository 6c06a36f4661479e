/*
 * Points the asset lookup at the current story week on the way into a screen, which is either
 * handed back to the caller or switched to directly.
 */
#include "sourceQRV/menus/LoadingState.h"

#include <string>
#include <utility>

#include "engine/core/VxG.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/play/PlayState.h"

namespace game {

std::shared_ptr<vx::VxState> LoadingState::getNextState(std::shared_ptr<vx::VxState> target, bool stopMusic) {
    // storyWeek is read at the time of the call, so callers set it first; 3 gives "week3".
    Paths::setCurrentLevel("week" + std::to_string(PlayState::storyWeek));
    if (stopMusic && vx::VxG::sound && vx::VxG::sound->music) vx::VxG::sound->music->stop();
    return target;
}

void LoadingState::loadAndSwitchState(std::shared_ptr<vx::VxState> target, bool stopMusic) {
    vx::VxG::switchState(getNextState(std::move(target), stopMusic));
}

}  // namespace game
