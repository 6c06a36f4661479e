// Replay playback: the settings it overrides, and its end.
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/play/PlayState.h"
#include "sourceQRV/replay/Replay.h"

namespace game {

// Plays a replay under its own scroll speed and direction, with botplay on, through GameSave
// overrides that endPlayback lifts again; a key added to one method needs its counterpart in the
// other.
void PlayState::beginReplayOverrides() {
    if (!rep) return;
    GameSave::setOverride("botplay", platform::Dynamic(true));
    GameSave::setOverride("scrollSpeed", rep->replay.get("noteSpeed"));
    GameSave::setOverride("downscroll", platform::Dynamic(rep->replay.get("isDownscroll").asBool()));
}

void PlayState::endPlayback() {
    loadRep = false;
    GameSave::clearOverride("botplay");
    GameSave::clearOverride("scrollSpeed");
    GameSave::clearOverride("downscroll");
}

}  // namespace game
