#pragma once
#include <cstdint>
#include <string>

#include "platform/runtime/Dynamic.h"

namespace game {

// Best scores per song and week and difficulty, in the map the settings store holds
// under "songScores".
class Highscore {
public:
    // The working map; after load() the very map inside the store.
    static platform::Dynamic songScores;

    // song + "-easy" (0), + "-hard" (2), unchanged otherwise.
    static std::string formatSong(const std::string& song, int32_t diff);
    // The stored score; an unseen key is stored (and flushed) with 0 first.
    static int32_t getScore(const std::string& song, int32_t diff);
    static int32_t getWeekScore(int32_t week, int32_t diff);
    // Stores the score when it beats the stored one and posts it to the online score boards
    // named after the song while a session is logged in; neither with "botplay" on.
    static void saveScore(const std::string& song, int32_t score = 0, int32_t diff = 0);
    static void saveWeekScore(int32_t week = 1, int32_t score = 0, int32_t diff = 0);
    // Stores unconditionally and flushes; a failed flush is logged and the score stays in memory.
    static void setScore(const std::string& key, int32_t score);
    // Takes the store's map when it holds one.
    static void load();

    // A fresh empty map (tests).
    static void reset();

private:
    // Stores a better score; false when botplay refuses every save.
    static bool saveBest(const std::string& key, int32_t score);
    static int32_t scoreOf(const std::string& key);
};

}  // namespace game
