// The song's rich presence texts and the hit counters they read.
#include "platform/runtime/NumberText.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/play/PlayState.h"
#include "sourceQRV/presence/DiscordClient.h"
#include "sourceQRV/scoring/HelperFunctions.h"

namespace game {

// Builds the two rich presence texts from the song's current state and sends them to Discord, with
// the letter rank worked out from the accuracy and the miss, shit, bad and good counts, while
// sicks are not passed on.
HitCounts PlayState::hitCounts() { return HitCounts{misses, shits, bads, goods}; }

std::string PlayState::songDetails() const {
    return detailsText + " " + SONG->song() + " (" + storyDifficultyText + ") " +
           Ratings::GenerateLetterRank(accuracy, hitCounts());
}

std::string PlayState::scoreLine(bool leadingBreak) const {
    // An accuracy of 93.4 with 1200 points and 3 misses reads "Acc: 93.4% | Score: 1200 | Misses:
    // 3".
    return std::string(leadingBreak ? "\n" : "") + "Acc: " +
           platform::numberText(HelperFunctions::truncateFloat(accuracy, 2)) + "% | Score: " +
           std::to_string(songScore) + " | Misses: " + std::to_string(misses);
}

void PlayState::publishSongPresence(bool leadingBreak, bool withTimeLeft) {
    // The time left is worked out at the moment of the call, so a pause or a jump in the song
    // needs a fresh call.
    if (withTimeLeft)
        DiscordClient::changePresence(songDetails(), scoreLine(leadingBreak), iconRPC, true,
                                      songLength - Conductor::songPosition);
    else
        DiscordClient::changePresence(songDetails(), scoreLine(leadingBreak), iconRPC);
}

}  // namespace game
