/*
 * Turns one replay file into a list row: the name is checked, the text is read and parsed, then
 * the song and difficulty are taken from the record. The first check that fails ends the work
 * through skip(), which traces the reason and gives back an empty result.
 */
#include "sourceQRV/menus/ReplayEntry.h"

#include <algorithm>

#include "engine/core/Trace.h"
#include "platform/files/Files.h"
#include "platform/files/PathGuard.h"
#include "platform/runtime/IntMath.h"
#include "platform/runtime/Json.h"
#include "sourceQRV/data/SongName.h"

namespace game {

namespace {

std::optional<ReplayEntry> skip(const std::string& fileName, const std::string& why) {
    vx::trace("Replay " + fileName + " is left out: " + why);
    return std::nullopt;
}

std::string difficultyWord(int32_t diff) { return diff == 2 ? "HARD" : diff == 0 ? "EASY" : "NORMAL"; }

}  // namespace

std::optional<ReplayEntry> readReplayEntry(const std::filesystem::path& folder, const std::string& fileName) {
    // Tested before the name is joined to the folder below.
    if (!platform::files::isBareName(fileName)) return skip(fileName, "not a file name");
    std::string error;
    const auto text = platform::files::readText(folder / fileName, &error);
    if (!text) return skip(fileName, error);
    platform::Dynamic record;
    try {
        record = platform::parseJson(*text);
    } catch (const platform::JsonError& e) {
        return skip(fileName, e.what());
    }
    if (!record.hasMembers()) return skip(fileName, "not a replay record");
    const auto song = record.get("songName");
    if (!song.isString() || song.asString().empty()) return skip(fileName, "no song name");
    if (!isSafeSongName(song.asString())) return skip(fileName, "the song name is not a plain name");

    ReplayEntry entry;
    entry.fileName = fileName;
    entry.songName = song.asString();
    const auto diff = record.get("songDiff");
    // A missing difficulty counts as 1, and a stored one is held to 0..2: 7 becomes 2, -3 becomes
    // 0.
    entry.songDiff = diff.isNull() ? 1 : std::clamp(platform::toInt32(diff.asFloat()), 0, 2);
    // Without "time" in it the whole name is kept; "Pico-time12" on hard gives "Pico- HARD".
    entry.label = fileName.substr(0, fileName.find("time")) + " " + difficultyWord(entry.songDiff);
    return entry;
}

}  // namespace game
