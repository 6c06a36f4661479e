#include "sourceQRV/play/PauseSubStateMarker.h"

#include <filesystem>

#include "engine/core/Trace.h"
#include "engine/util/AsciiCase.h"
#include "platform/files/Files.h"
#include "platform/runtime/NumberText.h"
#include "sourceQRV/data/SongName.h"

namespace game {

bool renameOffsetMarker(const std::string& song, double oldOffset, double newOffset) {
    const std::string folderName = vx::toLowerAscii(song);
    if (!isSafeSongName(folderName)) {
        vx::trace("Offset marker not renamed: " + refusedSongNameMessage(folderName));
        return false;
    }
    const std::filesystem::path folder = std::filesystem::path("assets") / "data" / folderName;
    const auto from = folder / (platform::numberText(oldOffset) + ".offset");
    const auto to = folder / (platform::numberText(newOffset) + ".offset");
    std::string error;
    if (platform::files::exists(to))
        error = "a marker of that name exists";
    else if (!platform::files::isFile(from))
        error = "no marker " + from.generic_string();
    else if (platform::files::rename(from, to, &error))
        return true;
    vx::trace("Offset marker not renamed to " + to.generic_string() + ": " + error);
    return false;
}

}  // namespace game
