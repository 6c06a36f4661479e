/*
 * Tests song names with the file layer's bare-name check and words the refusal, spelling a NUL as
 * \0 so that it shows in the message.
 */
#include "sourceQRV/data/SongName.h"

#include "platform/files/PathGuard.h"

namespace game {

bool isSafeSongName(std::string_view name) { return platform::files::isBareName(name); }

std::string refusedSongNameMessage(std::string_view name) {
    std::string shown;
    for (char c : name) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
    return "Refused song name \"" + shown + "\": it must not be \"..\" or hold path separators, drive letters or NUL";
}

}  // namespace game
