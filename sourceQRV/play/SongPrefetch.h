#pragma once
#include <string>
#include <vector>

namespace game {

class ChartSong;

// What the song screen of a chart reads as it is built and starts: the pictures of its stage,
// the singers' atlases, notes, receptors and HUD, and the song's music. Ids as the screen asks
// for them, so the current level must be the song's.
struct SongFiles {
    std::vector<std::string> images;
    std::vector<std::string> sounds;
};
SongFiles songFiles(const ChartSong& song);
// The pictures the builder of the chart's stage reads (the default stage's for a name none has).
std::vector<std::string> stageImages(const std::string& chartStage);

// Starts decoding the current chart's files while the screen before the song fades out
// (platform::AssetPrefetch), letting go of what an earlier one left.
void prefetchSong();
// A song screen is being built: what was started for it is its own.
void songScreenCreated();
// A song screen goes: lets go of what it did not take, unless a newer start is for the next one.
void releaseSongPrefetch();

}  // namespace game
