#include "sourceQRV/play/PauseSubStateMarker.h"

#include <filesystem>

#include "engine/core/Trace.h"
#include "engine/util/AsciiCase.h"
#include "platform/files/Files.h"
#include "platform/runtime/NumberText.h"
#include "sourceQRV/data/PlayerData.h"
#include "sourceQRV/data/SongName.h"

namespace game {

namespace {

// A game folder that cannot be written: the new marker goes to the player's data folder, which
// the song screen reads first. `error` says why the game folder refused it.
bool keepInPlayerData(const std::filesystem::path& marker, std::string& error) {
    std::string why = "a marker of that name exists in " + inPlayerData(marker.parent_path()).string();
    if (!platform::files::exists(inPlayerData(marker)) && writeInPlayerData(marker, "", error, &why)) return true;
    error += "; " + why;
    return false;
}

}  // namespace

bool renameOffsetMarker(const std::string& song, double oldOffset, double newOffset) {
    const std::string folderName = vx::toLowerAscii(song);
    if (!isSafeSongName(folderName)) {
        vx::trace("Offset marker not renamed: " + refusedSongNameMessage(folderName));
        return false;
    }
    const std::filesystem::path folder = std::filesystem::path("assets") / "data" / folderName;
    const auto oldName = platform::numberText(oldOffset) + ".offset";
    const auto newName = platform::numberText(newOffset) + ".offset";
    // The marker where the song screen read it: the player's data folder first.
    std::filesystem::path place = folder;
    for (const auto& candidate : bothPlaces(folder))
        if (platform::files::isFile(candidate / oldName)) {
            place = candidate;
            break;
        }
    const auto from = place / oldName;
    const auto to = place / newName;
    std::string error;
    if (platform::files::exists(to))
        error = "a marker of that name exists";
    else if (!platform::files::isFile(from))
        error = "no marker " + from.generic_string();
    else if (platform::files::rename(from, to, &error) || (place == folder && keepInPlayerData(to, error)))
        return true;
    vx::trace("Offset marker not renamed to " + to.generic_string() + ": " + error);
    return false;
}

}  // namespace game
