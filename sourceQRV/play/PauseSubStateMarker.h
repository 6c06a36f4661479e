#pragma once
#include <string>

namespace game {

// The song's offset marker: an empty file named after the offset ("-3.offset") in the
// song's data folder "assets/data/<song in lower case>/" of the working folder, or of the
// player's data folder when the working folder cannot take it (that one is read first).
// Gives the marker of `oldOffset` the name of `newOffset`. Refuses a song name that
// would lead out of the data folder and never replaces an existing marker; a refusal
// or failure is logged and returns false.
bool renameOffsetMarker(const std::string& song, double oldOffset, double newOffset);

}  // namespace game
