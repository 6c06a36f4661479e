/*
 * Keeps the best scores in one shared map, keyed by song or week name plus a difficulty suffix.
 * Reads and writes both end in setScore when a key has to be stored, which puts the map back into
 * the settings store and flushes it. load() has to run before stored scores can be seen.
 */
#include "sourceQRV/scoring/Highscore.h"

#include "engine/core/Trace.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/presence/NGio.h"

namespace game {

platform::Dynamic Highscore::songScores = platform::Dynamic::map();

std::string Highscore::formatSong(const std::string& song, int32_t diff) {
    if (diff == 0) return song + "-easy";
    if (diff == 2) return song + "-hard";
    return song;
}

int32_t Highscore::getScore(const std::string& song, int32_t diff) { return scoreOf(formatSong(song, diff)); }

int32_t Highscore::getWeekScore(int32_t week, int32_t diff) {
    return scoreOf(formatSong("week" + std::to_string(week), diff));
}

void Highscore::saveScore(const std::string& song, int32_t score, int32_t diff) {
    // The post depends on botplay being off, not on a new best, and passes the song name without
    // its difficulty suffix.
    if (saveBest(formatSong(song, diff), score)) NGio::postScore(score, song);
}

void Highscore::saveWeekScore(int32_t week, int32_t score, int32_t diff) {
    saveBest(formatSong("week" + std::to_string(week), diff), score);
}

void Highscore::setScore(const std::string& key, int32_t score) {
    songScores.set(key, score);
    GameSave::set("songScores", songScores);
    if (!GameSave::flush()) vx::trace("Could not write the best scores; they are kept until the next save");
}

void Highscore::load() {
    platform::Dynamic stored = GameSave::get("songScores");
    if (stored.hasMembers())
        songScores = stored;
    else if (!stored.isNull())
        vx::trace("Ignored the stored best scores: they are not a map");
}

void Highscore::reset() { songScores = platform::Dynamic::map(); }

bool Highscore::saveBest(const std::string& key, int32_t score) {
    if (GameSave::flag("botplay")) {
        vx::trace("BotPlay detected. Score saving is disabled.");
        return false;
    }
    if (songScores.has(key)) {
        platform::Dynamic stored = songScores.get(key);
        // True here means "not refused": the stored score stays, yet saveScore still posts.
        if (stored.isNull() || !(score > stored.asFloat())) return true;
    }
    setScore(key, score);
    return true;
}

int32_t Highscore::scoreOf(const std::string& key) {
    // Seeding bypasses saveBest, so reading an unseen key writes a 0 to the store even with
    // botplay on.
    if (!songScores.has(key)) setScore(key, 0);
    return songScores.get(key).asInt();
}

}  // namespace game
