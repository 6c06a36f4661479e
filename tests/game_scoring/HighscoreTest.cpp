/*
 * Checks how best scores are keyed, compared, stored and flushed. Highscore keeps its scores in a
 * map that also lives in GameSave under "songScores"; the fixture binds GameSave to an empty
 * record and a counting flush, so a test can tell a store from a mere comparison. A failing flush
 * is simulated with a flag, and trace lines are collected for the messages.
 */
#include <vector>

#include "engine/core/Trace.h"
#include "sourceQRV/scoring/Highscore.h"
#include "tests/game_data/GameTestSupport.h"

namespace game {
namespace {

using platform::Dynamic;

class GameHighscoreTest : public testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The callback stands in for the write to disk: it counts the calls and reports success or
        // failure as the test wishes. It captures the fixture, like the trace hook below.
        GameSave::bind(Dynamic::record(), [this] {
            ++flushes;
            return flushWorks;
        });
        savedTrace = vx::traceFunction();
        vx::traceFunction() = [this](const std::string& line, const vx::TracePosition&) { traces.push_back(line); };
    }
    void TearDown() override {
        vx::traceFunction() = savedTrace;
        GameTest::TearDown();
    }
    // Looks into the save itself, past Highscore. It is null until something has been stored.
    Dynamic stored() { return GameSave::get("songScores"); }

    int flushes = 0;
    bool flushWorks = true;
    std::vector<std::string> traces;
    vx::TraceFunction savedTrace;
};

TEST(GameHighscoreKeys, PerDifficultyAndWeek) {
    // 0 adds "-easy" and 2 adds "-hard"; any other number here, even 5 or -1, gives the bare name.
    // Weeks go through the same rule as songs.
    const std::tuple<std::string, int, std::string> cases[] = {
        {"Tutorial", 0, "Tutorial-easy"}, {"Tutorial", 1, "Tutorial"}, {"Tutorial", 2, "Tutorial-hard"},
        {"Tutorial", 5, "Tutorial"},      {"Tutorial", -1, "Tutorial"}, {"dad battle", 2, "dad battle-hard"},
        {"week3", 2, "week3-hard"},
    };
    for (const auto& [song, diff, key] : cases) EXPECT_EQ(Highscore::formatSong(song, diff), key);
}

TEST_F(GameHighscoreTest, UnseenSongReadsZeroAndIsStored) {
    EXPECT_EQ(Highscore::getScore("Bopeebo", 2), 0);
    EXPECT_EQ(stored().get("Bopeebo-hard"), Dynamic(0));
    EXPECT_EQ(Highscore::getWeekScore(4, 0), 0);
    EXPECT_TRUE(stored().has("week4-easy"));
    // Reading is not free of effects: each first look at an unknown key stores a zero and flushes,
    // so two reads make two flushes.
    EXPECT_EQ(flushes, 2);
}

TEST_F(GameHighscoreTest, OnlyABetterScoreIsStored) {
    Highscore::saveScore("Bopeebo", 500, 1);
    EXPECT_EQ(flushes, 1);
    Highscore::saveScore("Bopeebo", 500, 1);
    Highscore::saveScore("Bopeebo", 100, 1);
    // Still 1, since an equal score (500) and a lower one (100) are both dropped before the flush.
    EXPECT_EQ(flushes, 1);
    Highscore::saveScore("Bopeebo", 900, 1);
    EXPECT_EQ(flushes, 2);
    EXPECT_EQ(Highscore::getScore("Bopeebo", 1), 900);
    // A first score is stored whatever it is; keys differ by letter case.
    Highscore::saveScore("bopeebo", -300, 1);
    EXPECT_EQ(Highscore::getScore("bopeebo", 1), -300);
    EXPECT_EQ(Highscore::getScore("Bopeebo", 1), 900);
    // Without arguments this counts for week 1 on difficulty 0, hence the key "week1-easy".
    Highscore::saveWeekScore();
    EXPECT_TRUE(stored().has("week1-easy"));
    Highscore::saveWeekScore(2, 5000, 2);
    EXPECT_EQ(Highscore::getWeekScore(2, 2), 5000);
}

TEST_F(GameHighscoreTest, BotplayStoresNothing) {
    GameSave::set("botplay", true);
    Highscore::saveScore("Bopeebo", 500, 1);
    Highscore::saveWeekScore(1, 500, 1);
    // Null rather than an empty map: with botplay on, the save is left before the map is even
    // created.
    EXPECT_TRUE(stored().isNull());
    EXPECT_EQ(flushes, 0);
    EXPECT_EQ(traces, (std::vector<std::string>(2, "BotPlay detected. Score saving is disabled.")));
}

TEST_F(GameHighscoreTest, LoadSharesTheStoresMap) {
    Dynamic scores = Dynamic::map();
    scores.set("Fresh-hard", 1200);
    GameSave::set("songScores", scores);
    Highscore::load();
    EXPECT_EQ(Highscore::getScore("Fresh", 2), 1200);
    Highscore::saveScore("South", 10, 2);
    // The local map sees the new score, so load took over the same object and not a copy. A copy
    // would make later saves invisible to its other holders.
    EXPECT_EQ(scores.get("South-hard"), Dynamic(10));

    // Something that is not a map is left alone.
    GameSave::set("songScores", 42);
    Highscore::load();
    EXPECT_EQ(Highscore::songScores, scores);
}

TEST_F(GameHighscoreTest, AFailedWriteIsLoggedAndTheScoreKept) {
    // The flush fails but the score stays in memory, so it still counts for the rest of the
    // session.
    flushWorks = false;
    Highscore::saveScore("Bopeebo", 700, 1);
    EXPECT_EQ(Highscore::getScore("Bopeebo", 1), 700);
    ASSERT_FALSE(traces.empty());
    EXPECT_NE(traces.front().find("Could not write the best scores"), std::string::npos);
}

}  // namespace
}  // namespace game
