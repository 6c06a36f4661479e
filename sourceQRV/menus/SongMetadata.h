#pragma once
#include <cstdint>
#include <string>
#include <utility>

namespace game {

// One row of the free-play and replay lists.
struct SongMetadata {
    SongMetadata(std::string song = "", int32_t week = 0, std::string character = "")
        : songName(std::move(song)), week(week), songCharacter(std::move(character)) {}
    std::string songName;
    int32_t week = 0;
    std::string songCharacter;
};

}  // namespace game
