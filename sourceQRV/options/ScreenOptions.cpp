/*
 * Implements the option entries that open another state instead of changing a setting. The
 * constructors only store the description, and the work is done in press(), which traces, requests
 * the switch and returns false on every path. The replay list is created by name and may be
 * absent, while the offset test first fills PlayState's static fields and then builds the state.
 */
#include "sourceQRV/options/ScreenOptions.h"

#include <memory>
#include <utility>

#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/game/VxState.h"
#include "platform/runtime/Factory.h"
#include "sourceQRV/chart/Song.h"
#include "sourceQRV/options/GameplayCustomizeState.h"
#include "sourceQRV/play/LoadingState.h"
#include "sourceQRV/play/PlayState.h"
#include "sourceQRV/scoring/Highscore.h"

namespace game {

CustomizeGameplay::CustomizeGameplay(std::string description) { this->description = std::move(description); }

bool CustomizeGameplay::press() {
    vx::trace("switch");
    vx::VxG::switchState(std::make_shared<GameplayCustomizeState>());
    return false;
}

ReplayOption::ReplayOption(std::string description) { this->description = std::move(description); }

bool ReplayOption::press() {
    vx::trace("switch");
    // The replay list lives with the menus; it is reached by its registered name.
    auto list = std::dynamic_pointer_cast<vx::VxState>(platform::Factory::create("LoadReplayState"));
    if (list)
        vx::VxG::switchState(list);
    else
        vx::trace("The replay list is not available");
    return false;
}

OffsetMenu::OffsetMenu(std::string description) { this->description = std::move(description); }

bool OffsetMenu::press() {
    vx::trace("switch");
    try {
        // Loading comes first, so an exception leaves SONG and the flags below as they were.
        PlayState::SONG =
            std::make_shared<ChartSong>(Song::loadFromJson(Highscore::formatSong("Tutorial", 1), "Tutorial"));
    } catch (const std::exception& e) {
        vx::trace(std::string("Could not load the offset test chart: ") + e.what());
        return false;
    }
    // These fields are static and outlive a run, so each is set here instead of keeping what an
    // earlier one left.
    PlayState::isStoryMode = false;
    PlayState::storyDifficulty = 0;
    PlayState::storyWeek = 0;
    PlayState::offsetTesting = true;
    vx::trace("CUR WEEK" + std::to_string(PlayState::storyWeek));
    vx::VxG::switchState(LoadingState::getNextState(std::make_shared<PlayState>(), false));
    return false;
}

}  // namespace game
