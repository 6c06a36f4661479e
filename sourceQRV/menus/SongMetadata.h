#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace game {

// One row of the free-play and replay lists.
struct SongMetadata {
    SongMetadata(std::string song = "", int32_t week = 0, std::string character = "")
        : songName(std::move(song)), week(week), songCharacter(std::move(character)) {}
    std::string songName;
    int32_t week = 0;
    std::string songCharacter;
};

// Appends one row per song, all of `week`. With exactly one character every song takes
// it; otherwise the songs take the characters in order, and a song past the end none.
inline void addWeekRows(std::vector<SongMetadata>& rows, const std::vector<std::string>& songs, int32_t week,
                        const std::vector<std::string>& characters) {
    std::size_t num = 0;
    for (const auto& name : songs) {
        rows.emplace_back(name, week, num < characters.size() ? characters[num] : "");
        if (characters.size() != 1) ++num;
    }
}

}  // namespace game
