#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game {

// What the replay list shows of one file of the replays folder.
struct ReplayEntry {
    std::string fileName;
    std::string songName;
    int32_t songDiff = 1;  // 0 easy, 2 hard, 1 normal for any other value
    std::string label;     // the file name up to "time", a space and the difficulty word
};

// The entry for `fileName` in `folder`; none (and a trace line) when the file cannot be
// read or parsed, is not a regular file of the folder itself (a symbolic link, a FIFO, a
// device, a subfolder), is not a replay record, or names no song or an unsafe one (a path
// separator, "..").
std::optional<ReplayEntry> readReplayEntry(const std::filesystem::path& folder, const std::string& fileName);

// Files of one replays folder the list reads at most: the newest by modification time.
constexpr std::size_t kMaxListedReplays = 200;

// The entries of the newest kMaxListedReplays files in `folder` (a notice says how many
// more there are), sorted by file name; the names kept, in the folder's own order, go to
// one trace line, the files left out for what they hold to one line each.
std::vector<ReplayEntry> readReplayList(const std::filesystem::path& folder);

// The replay list: the game folder's entries, then those only the player's data folder keeps
// (a player's folder not made yet is skipped quietly).
std::vector<ReplayEntry> readKeptReplays();

}  // namespace game
