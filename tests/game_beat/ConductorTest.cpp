/*
 * Checks the beat clock: tempo to beat and step lengths, chart sections to a map of tempo changes,
 * song position to step, and the "frames" setting to the hit window. Conductor keeps all of this
 * in static members, which the tests set and read directly. A position is turned into a step using
 * both the current tempo and the tempo map, so both are set before stepAt is called.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <vector>

#include "sourceQRV/chart/Song.h"
#include "tests/game_data/GameTestSupport.h"

namespace game {
namespace {

using platform::Dynamic;

// A section of `steps` steps, with a tempo change to `bpm` when one is given.
Dynamic section(int steps, Dynamic bpm = nullptr) {
    Dynamic s = Dynamic::record();
    // A negative count leaves the field out, which is how a section without a length is made.
    if (steps >= 0) s.set("lengthInSteps", steps);
    if (!bpm.isNull()) {
        s.set("changeBPM", true);
        // A value that is neither null nor a number sets the flag but writes no tempo;
        // missingTempo() relies on this.
        if (bpm.isNumber()) s.set("bpm", bpm);
    }
    return s;
}

Dynamic missingTempo() { return Dynamic("none"); }

std::vector<BpmChange> mapOf(double bpm, std::vector<Dynamic> sections) {
    // The map is rebuilt on each call, so one test can map several songs in turn; the caller gets
    // a copy.
    Conductor::mapBPMChanges(Song::create("x", Dynamic::array(std::move(sections)), bpm));
    return Conductor::bpmChangeMap;
}

MATCHER_P3(IsChange, step, time, bpm, "") {
    // Step and tempo must match exactly. The time is a sum of step lengths, so it gets a small
    // tolerance.
    return arg.stepTime == step && std::fabs(arg.songTime - time) < 1e-9 && arg.bpm == bpm;
}

class GameConductorTest : public testing::GameTest {};

TEST_F(GameConductorTest, TempoSetsBeatAndStepLengthsAndUnusableTemposAreIgnored) {
    Conductor::changeBPM(100);
    // 60000 ms / 100 beats = 600 ms per beat, and a quarter of that per step.
    EXPECT_EQ(Conductor::crochet, 600);
    EXPECT_EQ(Conductor::stepCrochet, 150);
    Conductor::changeBPM(120);
    // The tempo set just before, 120, must survive each of these with its lengths of 500 and 125
    // ms.
    for (double bad : {0.0, -60.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        Conductor::changeBPM(bad);
        EXPECT_EQ(Conductor::bpm, 120) << bad;
        EXPECT_EQ(Conductor::crochet, 500) << bad;
        EXPECT_EQ(Conductor::stepCrochet, 125) << bad;
    }
}

TEST_F(GameConductorTest, TempoMap) {
    using ::testing::ElementsAre;
    using ::testing::IsEmpty;
    EXPECT_THAT(mapOf(150, {section(16), section(16), section(16)}), IsEmpty());
    // At 150 a step lasts 100 ms, so two sections of 16 steps put the change at step 32 and 3200
    // ms.
    EXPECT_THAT(mapOf(150, {section(16), section(16), section(16, 120), section(16)}),
                ElementsAre(IsChange(32, 3200, 120)));
    // Repeating the tempo in force adds nothing.
    EXPECT_THAT(mapOf(150, {section(16, 150), section(16, 120), section(16, 120)}),
                ElementsAre(IsChange(16, 1600, 120)));
    // Each stretch is timed at its own tempo: 16 steps at 100 (2400 ms) then 48 at 200 (3600 ms).
    EXPECT_THAT(mapOf(100, {section(16), section(16, 200), section(16), section(16), section(16, 50)}),
                ElementsAre(IsChange(16, 2400, 200), IsChange(64, 6000, 50)));
    // A section without a length counts as 0 steps.
    EXPECT_THAT(mapOf(120, {section(-1), section(16), section(16, 60)}), ElementsAre(IsChange(16, 2000, 60)));
}

TEST_F(GameConductorTest, TempoChangesWithoutAPositiveTempoAreSkipped) {
    using ::testing::ElementsAre;
    auto changes = mapOf(120, {section(16), section(16, missingTempo()), section(16, 0), section(16, -30),
                               section(16, 240), section(16)});
    // The sections with unusable tempos still take up their steps at the old tempo: 4 * 16 = 64
    // steps of 125 ms make 8000 ms.
    EXPECT_THAT(changes, ElementsAre(IsChange(64, 8000, 240)));
    for (const auto& c : changes) EXPECT_TRUE(std::isfinite(c.songTime));
    // Without a usable starting tempo even a valid change is left out.
    EXPECT_TRUE(mapOf(0, {section(16, 120)}).empty());
}

TEST_F(GameConductorTest, SafeFramesGiveTheSafeZoneAndTimeScale) {
    // The window is the whole frames at 60 per second in ms, rounded down: 10 gives 166.67, so
    // 166. The fraction of the setting goes first: 13.9 counts as 13 and gives 216.
    const std::pair<Dynamic, std::pair<int, double>> cases[] = {
        {10, {10, 166}}, {13, {13, 216}}, {1, {1, 16}}, {20, {20, 333}}, {13.9, {13, 216}},
    };
    for (const auto& [frames, expected] : cases) {
        GameSave::set("frames", frames);
        Conductor::recalculateTimings();
        EXPECT_EQ(Conductor::safeFrames, expected.first);
        EXPECT_EQ(Conductor::safeZoneOffset, expected.second);
        EXPECT_DOUBLE_EQ(Conductor::timeScale, expected.second / 166);
    }
}

TEST_F(GameConductorTest, SongPositionToStepAcrossTempoChanges) {
    struct Case {
        double bpm;
        std::vector<BpmChange> map;
        double position;
        int step;
    };
    const std::vector<BpmChange> oneChange = {{32, 3200, 120}};
    const std::vector<BpmChange> twoChanges = {{16, 2400, 200}, {64, 6000, 50}};
    // Steps count from the last change at or before the position, rounded down: 3450 is 32 + 250 /
    // 125 = 34. Before the first change they count from 0, so 3199 at 100 ms is 31. Rounding goes
    // down below zero too: -151 / 150 gives -2.
    const Case cases[] = {
        {100, {}, 0, 0},
        {100, {}, 1499, 9},
        {100, {}, 1500, 10},
        {100, {}, -150, -1},
        {100, {}, -151, -2},
        {120, oneChange, 3450, 34},
        {120, oneChange, 3200, 32},
        {150, oneChange, 3199, 31},
        {200, twoChanges, 2400 + 75 * 10, 26},
        {50, twoChanges, 6000 + 300 * 3, 67},
    };
    for (const Case& c : cases) {
        Conductor::changeBPM(c.bpm);
        Conductor::bpmChangeMap = c.map;
        EXPECT_EQ(Conductor::stepAt(c.position), c.step) << c.position;
    }
}

TEST_F(GameConductorTest, MapTraceText) {
    mapOf(150, {section(16), section(16), section(16, 120)});
    EXPECT_EQ(Conductor::mapText(), "[{stepTime: 32, songTime: 3200, bpm: 120}]");
}

}  // namespace
}  // namespace game
