/*
 * Checks the accuracy curve, the error function under it and the counters of the current chart
 * against fixed numbers. The curve and the error function are compared within tolerances, while
 * the counters must match exactly. The counters take no argument and read the static
 * PlayState::SONG, so their test puts each chart there first.
 */
#include "sourceQRV/chart/Song.h"
#include "sourceQRV/play/EtternaFunctions.h"
#include "sourceQRV/play/PlayState.h"
#include "tests/game_data/GameTestSupport.h"

namespace game {
namespace {

TEST(GameEtternaFunctionsTest, AccuracyCurve) {
    // The time scale stretches the whole curve: the floor of -5.5 reached at 180 ms moves to 180 *
    // 333 / 166 = 361.08 ms. Past the zero point at 65 ms the curve is a straight line, so 122.5
    // ms, halfway to 180, gives half the floor, -2.75.
    const double ts20 = 333.0 / 166;
    const std::tuple<double, double, double, double> cases[] = {
        // difference, time scale, weight, tolerance
        {0, 1, 1, 0},          {5, 1, 1, 0},           {10, 1, 0.99939, 5e-6},  {30, 1, 0.97078, 5e-6},
        {45, 1, 0.78724, 5e-6}, {90, 1, -1.19565, 5e-6}, {122.5, 1, -2.75, 1e-12}, {180, 1, -5.5, 0},
        {500, 1, -5.5, 0},     {10.03, ts20, 1, 0},    {100, ts20, 0.27626, 5e-6}, {361.08, ts20, -5.5, 1e-3},
        {400, ts20, -5.5, 0},
    };
    for (const auto& [m, ts, weight, tolerance] : cases)
        EXPECT_NEAR(EtternaFunctions::wife3(m, ts), weight, tolerance) << m << " ms at " << ts;
    // At the zero point the approximation is not exactly 0.
    double zero = 65.0;
    EXPECT_NEAR(EtternaFunctions::wife3(zero, 1), 0, 1e-8);
}

TEST(GameEtternaFunctionsTest, ErrorFunction) {
    EXPECT_NEAR(EtternaFunctions::erf(1), 0.8427007, 5e-8);
    EXPECT_NEAR(EtternaFunctions::erf(-1), -0.8427007, 5e-8);
    EXPECT_NEAR(EtternaFunctions::erf(0), 0, 1e-8);
    EXPECT_NEAR(EtternaFunctions::erf(3), 0.9999779, 5e-7);
}

TEST(GameEtternaFunctionsTest, NoteCountersOfTheChartBeingPlayed) {
    // The destructor clears the static chart however the test is left, so that no later test finds
    // it.
    struct Played {
        ~Played() { PlayState::SONG = nullptr; }
    } played;
    const struct {
        const char* chart;
        int32_t notes, holds;
    } cases[] = {
        {R"({"song":{"bpm":100,"notes":[{"sectionNotes":[[0,0,0],[10,1,0],[20,4,100]]},{},)"
         R"({"sectionNotes":[[30,-1,0],[40],[50,3.9,0]]}]}})",
         3, 3},
        {R"({"song":{"bpm":100}})", 0, 0},
        {nullptr, 0, 0},
    };
    for (const auto& c : cases) {
        PlayState::SONG = c.chart ? std::make_shared<ChartSong>(Song::parseJSONshit(c.chart)) : nullptr;
        EXPECT_EQ(EtternaFunctions::getNotes(), c.notes) << (c.chart ? c.chart : "no chart");
        EXPECT_EQ(EtternaFunctions::getHolds(), c.holds);
        // 350 is the score of one sick hit, so three counted notes give 1050; holds add nothing to
        // the maximum.
        EXPECT_EQ(EtternaFunctions::getMapMaxScore(), c.notes * 350);
    }
}

}  // namespace
}  // namespace game
