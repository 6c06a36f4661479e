#pragma once
#include <string>
#include <string_view>

namespace game {

// Song names come from charts and replays and name folders and files. A name is safe
// when it is not empty, ".", or "..", and holds no "/", "\", ":" (drive letters) or NUL
// ("Wait... What" is a name: only a whole ".." part leaves a folder).
bool isSafeSongName(std::string_view name);

// The message given when a song name is refused.
std::string refusedSongNameMessage(std::string_view name);

}  // namespace game
