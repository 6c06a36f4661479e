/*
 * Returns the game's shared state to its start values so that one test cannot influence the next.
 * Each class clears its own statics, and a single function here calls them in turn. A class that
 * gains static state needs its own reset called here too.
 */
#include "tests/support/GameStatics.h"

#include "platform/assets/Assets.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/controls/PlayerSettings.h"
#include "sourceQRV/data/GameRoot.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/editor/ChartingState.h"
#include "sourceQRV/main/NamedClasses.h"
#include "sourceQRV/menus/MainMenuState.h"
#include "sourceQRV/menus/OutdatedSubState.h"
#include "sourceQRV/menus/StoryMenuState.h"
#include "sourceQRV/menus/TitleState.h"
#include "sourceQRV/play/PlayState.h"
#include "sourceQRV/scoring/Highscore.h"
#include "video/handler/GlobalVideo.h"

namespace game::testing {

void resetGameStatics() {
    PlayerSettings::reset();
    PlayState::resetStatics();
    ChartingState::resetStatics();
    StoryMenuState::reset();
    MainMenuState::reset();
    TitleState::reset();
    OutdatedSubState::reset();
    Highscore::reset();
    Conductor::reset();
    GameSave::reset();
    GameRoot::reset();
    Paths::reset();
    video::GlobalVideo::reset();
    platform::Assets::reset();
    // Runs after all the resets, so none of them can undo the registration.
    registerNamedClasses();
}

}  // namespace game::testing
