/*
 * Writes the record of a finished song as JSON and reads such a file back. A Replay starts with a
 * default record, and LoadFromJSON replaces it only after the file has passed its checks, with
 * gaps filled from those defaults. SaveReplay builds a separate record from the settings, the
 * chart and its arguments, and leaves `replay` untouched.
 */
#include "sourceQRV/replay/Replay.h"

#include <cmath>
#include <cstdint>
#include <system_error>
#include <utility>

#include "engine/core/Trace.h"
#include "engine/util/AsciiCase.h"
#include "platform/files/Files.h"
#include "platform/files/PathGuard.h"
#include "platform/runtime/Json.h"
#include "platform/time/Clock.h"
#include "sourceQRV/chart/ChartSong.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/data/PlayerData.h"
#include "sourceQRV/data/SongName.h"

namespace game {

using platform::Dynamic;

namespace {

// Whether a loaded field has the kind its readers expect.
bool fits(const Dynamic& value, const Dynamic& fallback) {
    // Numbers are matched as a group, since a whole number and a fraction may be of different
    // types: a file's noteSpeed of 2 fits the default 1.5.
    if (fallback.isNumber()) return value.isNumber();
    return value.type() == fallback.type();
}

}  // namespace

Replay::Replay(std::string path) : path(std::move(path)), replay(defaultRecord()) {}

Dynamic Replay::defaultRecord() {
    Dynamic record = Dynamic::record();
    record.set("songName", "Tutorial");
    record.set("songDiff", 1);
    record.set("noteSpeed", 1.5);
    record.set("isDownscroll", false);
    record.set("songNotes", Dynamic::array());
    record.set("replayGameVer", version);
    record.set("timestamp", platform::clock().localTime().toString());
    return record;
}

std::filesystem::path Replay::folder() { return std::filesystem::path("assets") / "replays"; }

std::array<std::filesystem::path, 2> Replay::folders() { return bothPlaces(folder()); }

std::string Replay::fileName(const std::string& song, double epochMs) {
    // One path component: no separator, drive colon or NUL can survive in it.
    std::string safe = song;
    for (char& c : safe)
        if (c == '/' || c == '\\' || c == ':' || c == '\0') c = '_';
    // Within a file name's 255 bytes, cut where a character starts (the name stays whole inside).
    if (safe.size() > kMaxSongNameBytes) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut steps back past them.
        // If a three-byte character fills bytes 159 to 161, the cut moves from 160 to 159 and the
        // whole character is dropped.
        std::size_t cut = kMaxSongNameBytes;
        while (cut > 0 && (static_cast<unsigned char>(safe[cut]) & 0xC0) == 0x80) --cut;
        safe.resize(cut);
    }
    // The fraction of a millisecond is dropped, so 1234.9 is written as "time1234".
    auto ms = static_cast<int64_t>(std::floor(epochMs));
    return "replay-" + safe + "-time" + std::to_string(ms) + ".vexoReplay";
}

std::shared_ptr<Replay> Replay::LoadReplay(const std::string& path) {
    auto rep = std::make_shared<Replay>(path);
    rep->LoadFromJSON();
    // Also reached after a failed load: the caller still gets a replay, holding the defaults, and
    // this line then shows the song name "Tutorial".
    vx::trace("basic replay data:\nSong Name: " + rep->replay.get("songName").str() +
              "\nSong Diff: " + rep->replay.get("songDiff").asString() +
              "\nNotes Length: " + std::to_string(rep->replay.get("songNotes").size()));
    return rep;
}

void Replay::LoadFromJSON() {
    // The game folder's file unless only the player's data folder holds one of that name.
    std::filesystem::path file = folder() / path;
    if (!platform::files::exists(file) && platform::files::exists(folders()[0] / path)) file = folders()[0] / path;
    // Logged from the root, as the working folder names it.
    std::error_code absoluteError;
    std::filesystem::path shown = std::filesystem::absolute(file, absoluteError).lexically_normal();
    if (absoluteError) shown = file;
    vx::trace("loading " + shown.string() + " replay...");
    // Each refusal below returns through this before `replay` is assigned, so a bad file leaves
    // the record as it was.
    auto fail = [](const std::string& why) { vx::trace("failed!\n" + why); };
    if (!platform::files::isBareName(path)) return fail("not a file name of the replays folder: " + path);
    std::string error;
    auto text = platform::files::readText(file, &error, platform::files::Links::refuse, kMaxFileBytes);
    if (!text) return fail(error);
    Dynamic loaded;
    try {
        loaded = platform::parseJson(*text);
    } catch (const platform::JsonError& e) {
        return fail(e.what());
    }
    // Valid JSON can also be a bare number or a list, which has no fields to read.
    if (!loaded.hasMembers()) return fail("the replay is not a JSON object");
    std::string song = loaded.get("songName").str();
    // Only a text is judged here; a missing name or one of another kind is replaced by the default
    // further down.
    if (loaded.get("songName").isString() && !isSafeSongName(song)) return fail(refusedSongNameMessage(song));
    // The defaults are what `replay` holds at this point. Fields of the file that have no default
    // stay in the record. Only the outer kind is compared, so the elements of songNotes are taken
    // as they are.
    Dynamic defaults = replay;
    for (const auto& [key, fallback] : defaults.membersRef()->entries())
        if (!fits(loaded.get(key), fallback)) loaded.set(key, fallback);
    replay = loaded;
}

bool Replay::SaveReplay(const std::vector<double>& notearray, const ChartSong& chart, int storyDifficulty) const {
    Dynamic scrollSpeed = GameSave::get("scrollSpeed");
    Dynamic notes = Dynamic::array();
    for (double t : notearray) notes.push(t);

    Dynamic record = Dynamic::record();
    record.set("timestamp", platform::clock().localTime().toString());
    // The player's own scroll speed counts only above 1: a setting of 2.4 is recorded as 2.4,
    // while 1 or no setting records the chart's speed.
    record.set("noteSpeed", !scrollSpeed.isNull() && scrollSpeed.asFloat() > 1 ? scrollSpeed.asFloat() : chart.speed());
    record.set("replayGameVer", version);
    record.set("songNotes", notes);
    record.set("isDownscroll", GameSave::flag("downscroll"));
    record.set("songDiff", storyDifficulty);
    // The record holds the name in lower case, while the file name below keeps the chart's own
    // case.
    record.set("songName", vx::toLowerAscii(chart.song()));

    std::filesystem::path file = folder() / fileName(chart.song(), platform::clock().epochMs());
    std::string error;
    if (writeKept(file, platform::writeJson(record), &error)) return true;
    vx::tellPlayer("Could not write the replay " + file.string() + ": " + error);
    return false;
}

}  // namespace game
