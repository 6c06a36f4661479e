#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "sourceQRV/menus/SongMetadata.h"

namespace game {

// One song of free play's list, with the line of the file it came from.
struct SongListRow {
    SongMetadata song;
    std::size_t line = 0;
};

// The songs of the list asset `id`, one a line ("name:icon:week", at most CoolUtil::kMaxLines
// lines), each with its line in the file. A line that names no song (an empty one within the
// list, or one starting with ":") is passed over, told naming the file and the line.
std::vector<SongListRow> readSongList(std::string_view id);

// Who names a row's icon: "the song list <file>, line <n>".
std::string songListPlace(std::string_view id, std::size_t line);

}  // namespace game
