/*
 * Starts the song screen on charts whose tempo, speed, note time or hold length is huge, tiny,
 * infinite or not a number, and checks that the note count, tempo and speed stay within the
 * limits. Each case then runs thirty frames to show that the screen survives.
 */
#include <cfloat>
#include <limits>
#include <string>

#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/chart/ChartLimits.h"
#include "sourceQRV/chart/Tempo.h"
#include "tests/game_play/PlayFixture.h"
#include "tests/game_play/ScriptedChart.h"

namespace game::test {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class ChartNumbersTest : public PlayTest {};

// Charts handed to the song screen as they stand (as the editor hands its chart over),
// without the reader's checks: whatever the numbers, the screen makes a bounded count of
// notes and keeps playing.
TEST_F(ChartNumbersTest, TheSongScreenBoundsWhatAnyNumberCanMake) {
    struct Case {
        const char* what;
        double bpm, speed, time, sustain;
    };
    // The row with tempo 1e6 also has a 60 s hold: a step there lasts 60000 / 1e6 / 4 = 0.015 ms,
    // so one piece per step would make four million.
    const Case cases[] = {
        {"bpm 1e308", 1e308, 1, 1500, 600},
        {"bpm 1e6", 1e6, 1, 1500, 60000},
        {"bpm max double", DBL_MAX, 1, 1500, 600},
        {"bpm denormal", std::numeric_limits<double>::denorm_min(), 1, 1500, 600},
        {"bpm -0", -0.0, 1, 1500, 600},
        {"speed max double", 120, DBL_MAX, 1500, 600},
        {"speed nan", 120, kNaN, 1500, 600},
        {"speed -max", 120, -DBL_MAX, 1500, 600},
        {"time max double", 120, 1, DBL_MAX, 600},
        {"time -max", 120, 1, -DBL_MAX, 600},
        {"time inf", 120, 1, kInf, 600},
        {"sustain inf", 120, 1, 1500, kInf},
        {"sustain nan", 120, 1, 1500, kNaN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChartSong chart = scriptedChart({{c.time, 0, c.sustain}}, c.speed);
        chart.record.set("bpm", c.bpm);
        startSong(chart, PlaySettings{});
        EXPECT_LE(screen->unspawnNotes.size(), ChartLimits::kMaxNotes);
        EXPECT_TRUE(isUsableBpm(Conductor::bpm)) << Conductor::bpm;
        EXPECT_TRUE(isUsableSpeed(PlayState::noteSpeed())) << PlayState::noteSpeed();
        for (int i = 0; i < 30; ++i) frame();
        EXPECT_EQ(current(), "PlayState");
        // The framework calls these once per test, not per case, so the loop renews the fixture
        // itself. The last SetUp leaves a fixture for the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace game::test
