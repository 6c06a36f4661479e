/*
 * Checks which charts are refused for their size or their numbers, and with what message. Most
 * cases build a chart in memory, pass it to checkChartLimits and compare the text of the
 * ChartError, with an empty text standing for a chart that is taken. The count of hold pieces is
 * also tested directly with extreme doubles, because it feeds the limit on notes. The file size
 * limit is tested through Song::loadFromJson on files written by the fixture.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/chart/ChartLimits.h"
#include "sourceQRV/chart/Section.h"
#include "sourceQRV/chart/Song.h"
#include "sourceQRV/chart/Tempo.h"
#include "tests/game_data/GameTestSupport.h"

namespace game {
namespace {

using platform::Dynamic;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kDenormal = std::numeric_limits<double>::denorm_min();

// A chart of one section with one note, at 120 bpm unless a case says otherwise.
struct Numbers {
    // Together the defaults make a chart that is taken, so a case that changes one field is
    // refused because of that field.
    double bpm = 120;
    double speed = 1;
    double time = 0;
    double sustain = 0;
    double steps = 16;
};

// Starts from the records that the create functions build and overwrites the numbers, so the
// values reach the check as they are, including NaN and infinities, which JSON text could not
// carry.
ChartSong chartOf(const Numbers& n) {
    Dynamic section = Section::create();
    section.set("lengthInSteps", n.steps);
    // A note is an array of time, lane and sustain, in that order; the lane is fixed at 1.
    section.set("sectionNotes", Dynamic::array({Dynamic::array({Dynamic(n.time), Dynamic(1), Dynamic(n.sustain)})}));
    ChartSong chart = Song::create("Edge", Dynamic::array({section}), n.bpm);
    chart.record.set("speed", n.speed);
    return chart;
}

// The refusal's text, or "" when the chart is taken.
std::string refusal(const ChartSong& chart) {
    // Only ChartError counts as a refusal. Any other exception passes through and fails the test.
    try {
        checkChartLimits(chart);
        return "";
    } catch (const ChartError& e) {
        return e.what();
    }
}

class GameChartLimitsTest : public testing::GameTest {};

TEST_F(GameChartLimitsTest, EveryKindOfDoubleIsTakenOrRefusedWithItsReason) {
    struct Case {
        const char* what;
        Numbers numbers;
        // Otherwise a part of the message that must occur, which for some rows is just the word
        // naming the number at fault.
        const char* reason;  // "" when the chart is taken
    };
    // At 120 bpm a step lasts 60000 / 120 / 4 = 125 ms. A hold of 60000 ms is thus 480 pieces and
    // is taken, while 1e7 ms would be 80000 pieces, past the 50000 in the message. Negative holds,
    // speeds down to the limit's negative and negative step counts are taken; a tempo of 0 or
    // below is not.
    const Case cases[] = {
        {"bpm 120", {}, ""},
        {"bpm at the top", {.bpm = kMaxBpm}, ""},
        {"bpm at the bottom", {.bpm = kMinBpm}, ""},
        {"bpm 1e6", {.bpm = 1e6}, "bpm 1000000"},
        {"bpm 1e308", {.bpm = 1e308}, "a tempo must be from 1 to 10000"},
        {"bpm max double", {.bpm = DBL_MAX}, "tempo"},
        {"bpm denormal", {.bpm = kDenormal}, "tempo"},
        {"bpm tiny", {.bpm = 1e-300}, "tempo"},
        {"bpm -0", {.bpm = -0.0}, "tempo"},
        {"bpm -max", {.bpm = -DBL_MAX}, "tempo"},
        {"bpm inf", {.bpm = kInf}, "tempo"},
        {"bpm nan", {.bpm = kNaN}, "tempo"},
        {"speed -0", {.speed = -0.0}, ""},
        {"speed denormal", {.speed = kDenormal}, ""},
        {"speed -3", {.speed = -3}, ""},
        {"speed at the top", {.speed = ChartLimits::kMaxSpeed}, ""},
        {"speed 1e6", {.speed = 1e6}, "speed 1000000; the limit is 100"},
        {"speed max double", {.speed = DBL_MAX}, "speed"},
        {"speed -max", {.speed = -DBL_MAX}, "speed"},
        {"speed nan", {.speed = kNaN}, "speed"},
        {"sustain denormal", {.sustain = kDenormal}, ""},
        {"sustain -max", {.sustain = -DBL_MAX}, ""},
        {"sustain -0", {.sustain = -0.0}, ""},
        {"sustain a minute", {.sustain = 60000}, ""},
        {"sustain 1e7", {.sustain = 1e7}, "more than 50000 notes and hold pieces"},
        {"sustain 1e308", {.sustain = 1e308}, "hold pieces"},
        {"sustain max at the top bpm", {.bpm = kMaxBpm, .sustain = DBL_MAX}, "hold pieces"},
        {"sustain max at the bottom bpm", {.bpm = kMinBpm, .sustain = DBL_MAX}, "hold pieces"},
        {"sustain inf", {.sustain = kInf}, "must be finite"},
        {"sustain nan", {.sustain = kNaN}, "must be finite"},
        {"time max double", {.time = DBL_MAX}, ""},
        {"time -max", {.time = -DBL_MAX}, ""},
        {"time denormal", {.time = kDenormal}, ""},
        {"time -inf", {.time = -kInf}, "must be finite"},
        {"time nan", {.time = kNaN}, "must be finite"},
        {"steps -16", {.steps = -16}, ""},
        {"steps 1e9", {.steps = 1e9}, "1000000000 steps; the limit is 1024"},
        {"steps max double", {.steps = DBL_MAX}, "steps"},
        {"steps nan", {.steps = kNaN}, "steps"},
    };
    for (const Case& c : cases) {
        const std::string why = refusal(chartOf(c.numbers));
        if (*c.reason == 0) {
            EXPECT_EQ(why, "") << c.what;
        } else {
            EXPECT_NE(why.find("Chart \"Edge\" is refused"), std::string::npos) << c.what << ": " << why;
            // Checking the reason as well as the chart's name makes a refusal on the wrong grounds
            // fail.
            EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
        }
    }
}

TEST_F(GameChartLimitsTest, CountsAreRefusedPastTheirLimitsOnly) {
    // Builds equal sections whose notes lie 1 ms apart in lane 0. At 100 bpm a sustain of 150 ms
    // is exactly one hold piece, which lets the cases below count pieces by multiplying.
    const auto withNotes = [](std::size_t sections, std::size_t notesEach, double sustain) {
        Dynamic all = Dynamic::array();
        for (std::size_t s = 0; s < sections; ++s) {
            Dynamic entries = Dynamic::array();
            for (std::size_t n = 0; n < notesEach; ++n)
                entries.push(Dynamic::array({Dynamic(double(n)), Dynamic(0), Dynamic(sustain)}));
            Dynamic section = Section::create();
            section.set("sectionNotes", entries);
            all.push(section);
        }
        return Song::create("Many", all, 100);  // 150 ms steps
    };
    struct Case {
        std::size_t sections, notesEach;
        double sustain;
        bool taken;
    };
    // Notes and hold pieces share one limit over the whole chart. One note with kMaxNotes - 1
    // pieces comes to exactly kMaxNotes and is taken; one more piece is refused. Two sections of
    // one note with kMaxNotes / 2 - 1 pieces each also reach the limit exactly, and a further
    // piece in each goes 2 past it.
    const Case cases[] = {
        {ChartLimits::kMaxSections, 0, 0, true},
        {ChartLimits::kMaxSections + 1, 0, 0, false},
        {10, ChartLimits::kMaxNotes / 10, 0, true},
        {10, ChartLimits::kMaxNotes / 10 + 1, 0, false},
        {1, 1, 150.0 * (ChartLimits::kMaxNotes - 1), true},
        {1, 1, 150.0 * ChartLimits::kMaxNotes, false},
        {2, 1, 150.0 * (ChartLimits::kMaxNotes / 2 - 1), true},
        {2, 1, 150.0 * (ChartLimits::kMaxNotes / 2), false},
    };
    for (const Case& c : cases) {
        const std::string why = refusal(withNotes(c.sections, c.notesEach, c.sustain));
        EXPECT_EQ(why.empty(), c.taken) << c.sections << " x " << c.notesEach << " held " << c.sustain << ": " << why;
    }
}

TEST_F(GameChartLimitsTest, HoldPiecesAreBoundedForAnyLengthAndStep) {
    const double values[] = {0, -0.0, kDenormal, 1e-300, 1, 150, 1e6, 1e308, DBL_MAX, -DBL_MAX, kInf, -kInf, kNaN};
    for (double sustain : values)
        for (double step : values) {
            const std::size_t pieces = holdPieces(sustain, step);
            // One past the limit is the highest count needed, as it is already enough for a
            // refusal. The cap also keeps infinite or huge quotients from being turned into a
            // std::size_t that can't hold them.
            EXPECT_LE(pieces, ChartLimits::kMaxNotes + 1) << sustain << " / " << step;
            // Written as a negated >= so that NaN, as from 0 / 0 or infinity / infinity, falls in
            // with negative and small quotients and must give 0 pieces. A plain < 1 would be false
            // for NaN and leave that case out.
            if (!(sustain / step >= 1)) {
                EXPECT_EQ(pieces, 0u) << sustain << " / " << step;
            }
        }
    // Only whole steps count: 449 / 150 is 2.99 and gives 2 pieces.
    EXPECT_EQ(holdPieces(450, 150), 3u);
    EXPECT_EQ(holdPieces(449, 150), 2u);
}

TEST_F(GameChartLimitsTest, ChartFilesPastTheSizeLimitAreRefusedNamingFileAndLimit) {
    const std::string head = R"({"song":{"song":"big","bpm":100,"notes":[],"pad":")";
    const std::string tail = R"("}})";
    // The chart around the padding is valid, so the size alone decides between taken and refused.
    const std::size_t limit = ChartLimits::kMaxFileBytes;
    struct Case {
        std::size_t size;
        bool taken;
    };
    for (const Case& c : {Case{limit, true}, Case{limit + 1, false}, Case{3 * limit, false}}) {
        // Fills the pad string so that the file has exactly c.size bytes. The subtraction is
        // unsigned, so c.size must be at least as large as head and tail together.
        write("assets/data/big/big.json", head + std::string(c.size - head.size() - tail.size(), 'x') + tail);
        try {
            Song::loadFromJson("big", "big");
            // Reached only when loading did not throw, so it fails for a size that should have
            // been refused.
            EXPECT_TRUE(c.taken) << c.size;
        } catch (const ChartError& e) {
            const std::string why = e.what();
            EXPECT_FALSE(c.taken) << c.size << ": " << why;
            EXPECT_NE(why.find("big.json"), std::string::npos) << why;
            EXPECT_NE(why.find("the limit is 4 MiB"), std::string::npos) << why;
        }
    }
}

}  // namespace
}  // namespace game
