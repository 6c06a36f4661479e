/*
 * Turns the replays folders into a list of entries, each with a file name, song, difficulty and
 * label. For one folder the names are gathered with their times, cut to the newest if there are
 * too many, sorted and read one by one; a file that fails a check is traced and dropped without
 * stopping the rest. readKeptReplays does this for both folders and joins the results, the game
 * folder's first.
 */
#include "sourceQRV/replay/ReplayEntry.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "engine/core/Trace.h"
#include "platform/files/Files.h"
#include "platform/files/PathGuard.h"
#include "platform/runtime/Json.h"
#include "sourceQRV/data/SongName.h"
#include "sourceQRV/replay/Replay.h"

namespace game {

namespace {

// Returns the empty result, so a failed check can trace its reason and leave in one statement.
std::optional<ReplayEntry> skip(const std::string& fileName, const std::string& why) {
    vx::trace("Replay " + fileName + " is left out: " + why);
    return std::nullopt;
}

std::string difficultyWord(int32_t diff) { return diff == 2 ? "HARD" : diff == 0 ? "EASY" : "NORMAL"; }

struct Listed {
    std::string name;
    std::filesystem::file_time_type time;
};

std::vector<Listed> folderNames(const std::filesystem::path& folder) {
    std::vector<Listed> names;
    std::error_code error;
    // The error_code forms report a failure instead of throwing. An error ends the loop, and the
    // names gathered up to then are still returned.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code noTime;  // a broken link: the oldest
        // The type is read without following the link, and each symbolic link counts as oldest.
        // Links are thus the first to go when the list is cut; readReplayEntry refuses to read
        // them in any case.
        const auto time = it->symlink_status(noTime).type() == std::filesystem::file_type::symlink
                              ? std::filesystem::file_time_type::min()
                              : it->last_write_time(noTime);
        names.push_back({it->path().filename().string(), noTime ? std::filesystem::file_time_type::min() : time});
    }
    if (error) vx::trace("The replays folder cannot be read: " + error.message());
    return names;
}

// Keeps the newest kMaxListedReplays names, in the folder's order, telling how many are left out.
void keepNewest(std::vector<Listed>& names, const std::filesystem::path& folder) {
    if (names.size() <= kMaxListedReplays) return;
    std::vector<std::size_t> order(names.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    const auto newer = [&](std::size_t a, std::size_t b) {
        // Newer files come first and equal times are settled by name, so the same files are kept
        // whatever order the folder gives.
        return names[a].time != names[b].time ? names[a].time > names[b].time : names[a].name < names[b].name;
    };
    // Only the split matters here: the newest indices end up in front, in no set order. Sorting
    // them afterwards restores the folder's order, so kept indices 4, 0, 2 become 0, 2, 4. The
    // early return guarantees that the split point lies inside the list.
    std::nth_element(order.begin(), order.begin() + kMaxListedReplays, order.end(), newer);
    order.resize(kMaxListedReplays);
    std::sort(order.begin(), order.end());
    vx::tellPlayer("The replays folder " + folder.string() + " holds " + std::to_string(names.size()) +
                   " files; the newest " + std::to_string(kMaxListedReplays) + " are listed, " +
                   std::to_string(names.size() - kMaxListedReplays) + " are left out");
    std::vector<Listed> kept;
    kept.reserve(order.size());
    for (std::size_t i : order) kept.push_back(std::move(names[i]));
    names = std::move(kept);
}

}  // namespace

std::optional<ReplayEntry> readReplayEntry(const std::filesystem::path& folder, const std::string& fileName) {
    if (!platform::files::isBareName(fileName)) return skip(fileName, "not a file name");
    std::string error;
    const auto text =
        platform::files::readText(folder / fileName, &error, platform::files::Links::refuse, Replay::kMaxFileBytes);
    if (!text) return skip(fileName, error);
    platform::Dynamic record;
    try {
        record = platform::parseJson(*text);
    } catch (const platform::JsonError& e) {
        return skip(fileName, e.what());
    }
    if (!record.hasMembers()) return skip(fileName, "not a replay record");
    const auto song = record.get("songName");
    // Stricter than Replay::LoadFromJSON, which fills in a default for a missing name: here such a
    // file is not listed.
    if (!song.isString() || song.asString().empty()) return skip(fileName, "no song name");
    if (!isSafeSongName(song.asString())) return skip(fileName, "the song name is not a plain name");

    ReplayEntry entry;
    entry.fileName = fileName;
    entry.songName = song.asString();
    const auto diff = record.get("songDiff");
    // Easy and hard are 0 and 2; anything else, missing or out of range, is normal.
    const double level = diff.isNumber() ? diff.asFloat() : 1;
    // Compared as a double, so a huge value is never cast to an integer; 1.5 or 7 simply becomes
    // 1.
    entry.songDiff = level == 0 ? 0 : level == 2 ? 2 : 1;
    // Keeps the file name up to the first "time": "replay-tutorial-time1234.vexoReplay" with
    // difficulty 2 gives "replay-tutorial- HARD".
    entry.label = fileName.substr(0, fileName.find("time")) + " " + difficultyWord(entry.songDiff);
    return entry;
}

std::vector<ReplayEntry> readReplayList(const std::filesystem::path& folder) {
    // Traced in the file system's order, then sorted.
    auto listedNames = folderNames(folder);
    keepNewest(listedNames, folder);
    std::vector<std::string> names;
    std::string listed;
    for (auto& item : listedNames) {
        listed += (listed.empty() ? "" : ",") + item.name;
        names.push_back(std::move(item.name));
    }
    vx::trace("[" + listed + "]");
    // Directory order is unspecified, so sorting gives the list a stable order.
    std::sort(names.begin(), names.end());
    std::vector<ReplayEntry> entries;
    for (const auto& name : names)
        if (auto entry = readReplayEntry(folder, name)) entries.push_back(std::move(*entry));
    return entries;
}

std::vector<ReplayEntry> readKeptReplays() {
    auto entries = readReplayList(Replay::folder());
    const auto kept = Replay::folders()[0];
    // The second folder may not exist; testing first avoids tracing it as unreadable.
    if (!platform::files::isFolder(kept)) return entries;
    // Fixed before anything is appended, so entries of the second folder are compared only with
    // those of the game folder. On an equal file name the game folder's entry stays, matching the
    // folder LoadFromJSON tries first.
    const std::size_t inGame = entries.size();
    for (auto& entry : readReplayList(kept)) {
        const auto same = [&](const ReplayEntry& e) { return e.fileName == entry.fileName; };
        if (std::none_of(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(inGame), same))
            entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace game
