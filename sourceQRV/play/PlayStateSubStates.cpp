// Sub-screens over the song screen, and objects added to it or removed.
#include "engine/core/VxG.h"
#include "engine/game/VxSubState.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "engine/timer/VxTimer.h"
#include "sourceQRV/play/PlayState.h"
#include "sourceQRV/presence/DiscordClient.h"

namespace game {

using vx::VxG;

// The song is held only if paused is set before this call; otherwise the sub-screen opens over a
// running song.
void PlayState::openSubState(std::shared_ptr<vx::VxSubState> subState) {
    if (paused) {
        if (VxG::sound->music) {
            VxG::sound->music->pause();
            if (vocals) vocals->pause();
        }
        DiscordClient::changePresence("PAUSED on " + SONG->song() + " (" + storyDifficultyText + ") " +
                                          Ratings::GenerateLetterRank(accuracy, hitCounts()),
                                      scoreLine(false), iconRPC);
        // Without this the countdown would go on ticking behind the sub-screen. A finished timer
        // is left alone.
        if (startTimer && !startTimer->finished) startTimer->active = false;
    }
    MusicBeatState::openSubState(std::move(subState));
}

void PlayState::closeSubState() {
    if (paused) {
        // During the countdown startSong() hasn't run yet, so there is nothing to bring back in
        // step.
        if (VxG::sound->music && !startingSong) resyncVocals();
        // A missing timer counts as a running countdown, so the presence then shows the plain
        // details rather than those of a playing song.
        const bool countdownRunning = !startTimer || !startTimer->finished;
        if (startTimer && !startTimer->finished) startTimer->active = true;
        // Cleared only here, so closing a sub-screen that was opened without pausing skips this
        // whole block.
        paused = false;
        if (countdownRunning)
            DiscordClient::changePresence(
                detailsText,
                SONG->song() + " (" + storyDifficultyText + ") " + Ratings::GenerateLetterRank(accuracy, hitCounts()),
                iconRPC);
        else
            publishSongPresence(true, true);
    }
    MusicBeatState::closeSubState();
}

void PlayState::addObject(const std::shared_ptr<vx::VxBasic>& object) { add(object); }

void PlayState::removeObject(const std::shared_ptr<vx::VxBasic>& object) { remove(object); }

}  // namespace game
