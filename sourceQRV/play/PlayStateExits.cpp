// Leaving the song: the pause screen, the chart editor, game over and the end of a story week.
#include <algorithm>

#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/math/VxRandom.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "sourceQRV/characters/Boyfriend.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/data/MenuStatics.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/data/ScreenByName.h"
#include "sourceQRV/play/EndingState.h"
#include "sourceQRV/play/GameOverSubstate.h"
#include "sourceQRV/play/GitarooPause.h"
#include "sourceQRV/play/PauseSubState.h"
#include "sourceQRV/play/PlayState.h"
#include "sourceQRV/presence/DiscordClient.h"
#include "sourceQRV/scoring/Highscore.h"

namespace game {

using vx::VxG;

// Moves play away from the song screen in two ways. The pause screen and game over open a substate
// at the boyfriend's screen position and set paused, with persistentUpdate off so the song screen
// stands still beneath. The chart editor, the rare pause variant and the end of a story week
// replace the state through switchState instead.
void PlayState::openPauseScreen() {
    persistentUpdate = false;
    persistentDraw = true;
    paused = true;
    // The draw runs from 0 to 100, so a limit of 0.1 is met about once in a thousand pauses. That
    // branch leaves the song screen, hence the return before a substate is opened.
    if (VxG::random->float_(0, 100) < 0.1) {
        vx::trace("GITAROO MAN EASTER EGG");
        VxG::switchState(std::make_shared<GitarooPause>());
        return;
    }
    auto position = boyfriend->getScreenPosition();
    openSubState(std::make_shared<PauseSubState>(position->x(), position->y()));
}

void PlayState::openChartEditor() {
    DiscordClient::changePresence("Chart Editor", "", std::nullopt, true);
    endPlayback();
    VxG::switchState(screenByName("ChartingState"));
    // Cleared after die() because other methods test this pointer before calling the script.
    if (luaModchart) {
        luaModchart->die();
        luaModchart = nullptr;
    }
}

void PlayState::runGameOver() {
    // noteMiss returns at once while this is set, so no further miss is counted or animated.
    boyfriend->stunned = true;
    persistentUpdate = false;
    persistentDraw = false;
    paused = true;
    if (vocals) vocals->stop();
    if (VxG::sound->music) VxG::sound->music->stop();
    auto position = boyfriend->getScreenPosition();
    openSubState(std::make_shared<GameOverSubstate>(position->x(), position->y()));
    DiscordClient::changePresence("GAME OVER -- " + SONG->song() + " (" + storyDifficultyText + ") " +
                                      Ratings::GenerateLetterRank(accuracy, hitCounts()),
                                  scoreLine(true), iconRPC);
}

void PlayState::endStoryWeek() {
    VxG::switchState(std::make_shared<EndingState>(true));
    if (cutscene > 0) --cutscene;
    VxG::sound->playMusic(Paths::music("freakyMenu"));
    // A reference, so the unlock below changes the shared list itself. The index is storyWeek + 1
    // held within the list: with 5 entries, week 2 unlocks entry 3, week 4 marks entry 4 again,
    // and week -1 gives entry 0.
    auto& unlocked = MenuStatics::weekUnlocked;
    // A damaged store may leave no week list: there is nothing to unlock then.
    if (!unlocked.empty())
        unlocked[std::min<std::size_t>(static_cast<std::size_t>(std::max(0, storyWeek + 1)), unlocked.size() - 1)] = true;
    if (SONG->validScore()) Highscore::saveWeekScore(storyWeek, campaignScore, storyDifficulty);
    auto weeks = platform::Dynamic::array();
    for (bool week : unlocked) weeks.push(week);
    GameSave::set("weekUnlocked", weeks);
    if (!GameSave::flush()) vx::trace("Could not write the unlocked weeks; they are kept until the next save");
}

}  // namespace game
