#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Dynamic.h"

namespace game {

class ChartSong;

// The record of one finished song: song, difficulty, scroll settings and the times of
// the notes hit. Files live in "assets/replays/" of the game folder (the working folder) or,
// when that cannot be written, in the same folder below the player's data folder.
class Replay {
public:
    static inline const std::string version = "1.0";
    // Bytes of a replay file; a larger one is refused (logged with the limit), in the list too.
    static constexpr std::uint64_t kMaxFileBytes = 8u << 20;

    // `path` names a file in a replays folder ("na" for a recorder that names none).
    explicit Replay(std::string path);

    std::string path;
    // ReplayRecord: songName, songDiff, noteSpeed, isDownscroll, songNotes, replayGameVer, timestamp.
    platform::Dynamic replay;

    // A replay loaded from the file `path`, logged in one line.
    static std::shared_ptr<Replay> LoadReplay(const std::string& path);
    // Reads `path` into `replay`. A missing, unreadable, too large or malformed file, a path that
    // is not a bare file name, anything but a regular file of the folder (a symbolic
    // link, a FIFO) or a refused song name keeps the defaults (logged);
    // missing or mistyped fields take their defaults.
    void LoadFromJSON();
    // Writes the replay of the song just played; false (logged) when it cannot be
    // written, so the caller carries on.
    bool SaveReplay(const std::vector<double>& notearray, const ChartSong& chart, int storyDifficulty) const;

    // The replays folder of the game folder.
    static std::filesystem::path folder();
    // Both replays folders: the player's data folder's, then the game folder's. A name in both
    // is read from the game folder.
    static std::array<std::filesystem::path, 2> folders();
    // Bytes of the song name a replay's file name keeps: with the rest of the name and a write's
    // temporary suffix it stays within the 255 bytes a file name may have.
    static constexpr std::size_t kMaxSongNameBytes = 160;
    // "replay-<song>-time<ms>.vexoReplay", the song name's "/", "\", ":" and NUL made "_", and
    // cut to kMaxSongNameBytes (at a character's start).
    static std::string fileName(const std::string& song, double epochMs);

private:
    static platform::Dynamic defaultRecord();
};

}  // namespace game
