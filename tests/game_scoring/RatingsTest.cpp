/*
 * Covers the way from a hit's timing to the text on screen: the rating window, the points, the
 * letter rank and the score line, plus the options entry that changes the windows. The "frames"
 * setting is turned by Conductor into a safe zone in milliseconds, and the rating windows scale
 * with it, while the points stay on the default windows. Botplay overrides ratings, ranks and the
 * score line, so tests that switch it on do so last or reset it.
 */
#include "sourceQRV/scoring/HelperFunctions.h"
#include "sourceQRV/scoring/Judgement.h"
#include "sourceQRV/scoring/Ratings.h"
#include "tests/game_data/GameTestSupport.h"

namespace game {
namespace {

class GameRatingsTest : public testing::GameTest {
protected:
    // Storing the setting is not enough: Conductor keeps values derived from it, and without the
    // recalculation the ratings would still use the old windows.
    void setFrames(int frames) {
        GameSave::set("frames", frames);
        Conductor::recalculateTimings();
    }
};

TEST_F(GameRatingsTest, WindowsAtSeveralSafeFrameSettings) {
    struct Case {
        int frames;
        double diff;
        const char* rating;
        int score;
    };
    // At 10 frames the upper bounds are 45, 90, 135 and 166 ms, each included, and early hits
    // count like late ones (-100 is "bad"). At 20 frames the zone is 333 ms, so the first window
    // grows to 45 * 333 / 166 = 90.27 and 90.2 is still "sick". Its score is 0 all the same,
    // because 90.2 is past 90 in the default windows.
    const Case cases[] = {
        {10, 0, "sick", 350},       {10, 45, "sick", 350},     {10, 45.01, "good", 200}, {10, 90, "good", 200},
        {10, 135, "bad", 0},        {10, -100, "bad", 0},      {10, 166, "shit", -300},  {10, 166.01, "miss", 0},
        {10, -170, "miss", 0},      {20, 300, "shit", 0},      {20, 333, "shit", 0},     {20, 333.5, "miss", 0},
        {20, 100, "good", 0},       {20, 90.2, "sick", 0},   {1, 4, "sick", 350},      {1, 5, "good", 350},
        {1, 16, "shit", 350},       {1, 16.5, "miss", 350},    {13, 216, "shit", 0},     {13, 58, "sick", 200},
    };
    for (const Case& c : cases) {
        setFrames(c.frames);
        EXPECT_EQ(Ratings::CalculateRating(c.diff), c.rating) << c.frames << " frames, " << c.diff << " ms";
        // The score always uses the default windows.
        EXPECT_EQ(ConvertScore::convertScore(c.diff), c.score) << c.frames << " frames, " << c.diff << " ms";
    }
    // A custom safe zone replaces the setting's.
    setFrames(1);
    // With 1 frame the zone is 16 ms and 100 would be a miss; the given 333 ms makes the second
    // window about 180 ms wide.
    EXPECT_EQ(Ratings::CalculateRating(100, 333), "good");
}

TEST_F(GameRatingsTest, BotplayRatesEverythingGood) {
    GameSave::set("botplay", true);
    for (double d : {0.0, 50.0, 160.0, 1000.0}) {
        EXPECT_EQ(Ratings::CalculateRating(d), "good");
        EXPECT_EQ(ConvertScore::convertScore(d), 200);
    }
}

TEST_F(GameRatingsTest, LetterRanks) {
    struct Case {
        double accuracy;
        HitCounts counts;
        const char* text;
    };
    // The first count is the misses: 1 to 9 give "(SDCB)", 10 and more "(Clear)". Without misses,
    // the other counts decide between "(MFC)", "(GFC)" and "(FC)". The letters depend on accuracy
    // alone, with lower bounds included: 60 is a C and 59.99 a D.
    const Case cases[] = {
        {100, {}, "(MFC) AAAAA"},
        {99.9935, {0, 0, 0, 2}, "(GFC) AAAAA"},
        {99.99, {0, 1, 0, 0}, "(FC) AAAA:"},
        {99.97, {}, "(MFC) AAAA."},
        {99.96, {}, "(MFC) AAAA"},
        {99.9, {}, "(MFC) AAA:"},
        {99.85, {}, "(MFC) AAA."},
        {99.7, {}, "(MFC) AAA"},
        {99.5, {0, 0, 3, 0}, "(FC) AA:"},
        {97.43, {2, 0, 0, 0}, "(SDCB) AA."},
        {93, {9, 0, 0, 0}, "(SDCB) AA"},
        {90, {}, "(MFC) A:"},
        {85, {}, "(MFC) A."},
        {80.5, {}, "(MFC) A"},
        {70, {}, "(MFC) B"},
        {60, {}, "(MFC) C"},
        {59.99, {12, 0, 0, 0}, "(Clear) D"},
        {-3, {10, 0, 0, 0}, "(Clear) D"},
        {0, {3, 0, 0, 0}, "N/A"},
    };
    for (const Case& c : cases) EXPECT_EQ(Ratings::GenerateLetterRank(c.accuracy, c.counts), c.text) << c.accuracy;
    GameSave::set("botplay", true);
    EXPECT_EQ(Ratings::GenerateLetterRank(95, {}), "BotPlay");
    // An accuracy of 0 is tested before botplay, so "N/A" wins over "BotPlay".
    EXPECT_EQ(Ratings::GenerateLetterRank(0, {}), "N/A");
}

TEST_F(GameRatingsTest, ScoreLines) {
    struct Case {
        int frames;
        bool nps, botplay;
        const char* line;
    };
    // The second score in brackets appears because the frames differ from 10, not because the two
    // scores differ. Botplay leaves just the NPS part, or an empty line when that is off too.
    const Case cases[] = {
        {10, false, false, "Score:12340 | Combo Breaks:2 | Accuracy:97.43 % | (SDCB) AA."},
        {12, false, false, "Score:12340 (11990) | Combo Breaks:2 | Accuracy:97.43 % | (SDCB) AA."},
        {10, true, false, "NPS: 7 (Max 11) | Score:12340 | Combo Breaks:2 | Accuracy:97.43 % | (SDCB) AA."},
        {10, true, true, "NPS: 7 (Max 11)"},
        {10, false, true, ""},
    };
    for (const Case& c : cases) {
        setFrames(c.frames);
        GameSave::set("npsDisplay", c.nps);
        GameSave::set("botplay", c.botplay);
        EXPECT_EQ(Ratings::CalculateRanking(12340, 11990, 7, 11, 97.4349, {2, 0, 0, 1}), c.line);
    }
    // The last case left botplay on, which would hide the whole score line.
    setFrames(10);
    GameSave::set("npsDisplay", false);
    GameSave::set("botplay", false);
    EXPECT_EQ(Ratings::CalculateRanking(0, 0, 0, 0, 0, {}), "Score:0 | Combo Breaks:0 | Accuracy:0 % | N/A");
    EXPECT_EQ(Ratings::CalculateRanking(-600, 0, 0, 0, 100, {}), "Score:-600 | Combo Breaks:0 | Accuracy:100 % | (MFC) AAAAA");
}

TEST(GameHelperFunctionsTest, RoundsHalvesUpward) {
    // Halves go towards positive infinity, so -1.5 becomes -1. 1.005 gives 1 because the nearest
    // double lies slightly below it, while 0.125 is exact and rounds up to 0.13.
    const std::tuple<double, int, double> cases[] = {
        {97.4349, 2, 97.43}, {166, 0, 166}, {2.5, 0, 3}, {-1.5, 0, -1}, {-2.6, 0, -3},
        {1.005, 2, 1}, {33.3333, 1, 33.3}, {0.125, 2, 0.13},
    };
    for (const auto& [x, n, expected] : cases) EXPECT_DOUBLE_EQ(HelperFunctions::truncateFloat(x, n), expected) << x;
}

TEST_F(GameRatingsTest, SafeFramesEntryStaysWithin1To20) {
    setFrames(10);
    Judgement entry("Customize your Hit Timings (LEFT or RIGHT)");
    EXPECT_EQ(entry.display, "Safe Frames");
    EXPECT_EQ(entry.getValue(), "Safe Frames: 10 - SIK: 45ms GD: 90ms BD: 135ms SHT: 155ms TOTAL: 166ms");
    EXPECT_TRUE(entry.right());
    EXPECT_EQ(GameSave::get("frames").asInt(), 11);
    // The entry refreshes Conductor by itself; no setFrames call comes in between. 11 frames at 60
    // a second are 183.33 ms, cut to 183, and the windows follow: 45 * 183 / 166 = 49.6, shown as
    // 50.
    EXPECT_EQ(Conductor::safeZoneOffset, 183);
    EXPECT_EQ(entry.getValue(), "Safe Frames: 11 - SIK: 50ms GD: 99ms BD: 149ms SHT: 171ms TOTAL: 183ms");

    setFrames(20);
    // At either end the step is refused with false and the setting stays. The entry reads the
    // current value on each call, so it notices the setFrames made behind its back.
    EXPECT_FALSE(entry.right());
    EXPECT_EQ(Conductor::safeFrames, 20);
    setFrames(1);
    EXPECT_FALSE(entry.left());
    EXPECT_EQ(GameSave::get("frames").asInt(), 1);
    EXPECT_TRUE(entry.right());
    EXPECT_EQ(Conductor::safeFrames, 2);
    EXPECT_TRUE(entry.left());
    EXPECT_EQ(Conductor::safeFrames, 1);
    EXPECT_TRUE(entry.press());
}

}  // namespace
}  // namespace game
