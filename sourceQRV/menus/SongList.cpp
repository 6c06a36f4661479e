/*
 * Reads a song list asset into rows that remember their line in the file, so messages can point at
 * it. The text is split, limited by the CoolUtil helpers and parsed line by line; an unreadable
 * asset gives an empty list.
 */
#include "sourceQRV/menus/SongList.h"

#include <algorithm>

#include "engine/core/Trace.h"
#include "platform/assets/Assets.h"
#include "platform/runtime/StringTrim.h"
#include "sourceQRV/data/CoolUtil.h"
#include "sourceQRV/menus/FreeplayState.h"

namespace game {

std::string songListPlace(std::string_view id, std::size_t line) {
    return "the song list " + platform::Assets::sourceName(id) + ", line " + std::to_string(line);
}

std::vector<SongListRow> readSongList(std::string_view id) {
    const auto text = CoolUtil::textFile(id);
    if (!text) return {};
    std::vector<std::string> lines = CoolUtil::coolStringFile(*text);
    CoolUtil::keepMostLines(id, lines);
    CoolUtil::cutLinesForScreen(id, lines);
    // The list's blank lines before its first are trimmed away: its lines count from there.
    const auto first = std::find_if_not(text->begin(), text->end(), platform::isTrimSpace);
    const std::size_t firstLine = 1 + static_cast<std::size_t>(std::count(text->begin(), first, '\n'));
    std::vector<SongListRow> rows;
    if (lines.size() == 1 && lines[0].empty()) return rows;  // an empty file
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t line = firstLine + i;
        SongMetadata song = FreeplayState::parseSongLine(lines[i]);
        if (song.songName.empty()) {
            vx::tellPlayer("The song list " + platform::Assets::sourceName(id) + " has no song on line " +
                           std::to_string(line) + "; the line is passed over");
            continue;
        }
        rows.push_back({std::move(song), line});
    }
    // The cap comes after parsing, so passed-over lines do not use it up, and the full count is
    // told before the rows are cut.
    if (rows.size() > CoolUtil::kMaxMenuRows) {
        CoolUtil::sayMenuRowsLeftOut(id, rows.size());
        rows.resize(CoolUtil::kMaxMenuRows);
    }
    return rows;
}

}  // namespace game
