// The generated charts as the game itself reads them and clocks them.
#include <gtest/gtest.h>

#include "platform/runtime/Json.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/chart/Song.h"
#include "tools/assetgen/audio/SongCatalog.h"
#include "tools/assetgen/audio/SongScore.h"

namespace {

// Each chart is written to JSON text and parsed back before its notes are checked. The conductor's
// state is static, so it is reset and given the chart's tempo before any step is looked up;
// otherwise the previous song's timing would carry over.
TEST(GameReader, LoadsEveryChartAndCountsEachNoteInItsOwnSection) {
    for (const auto& info : assetgen::songCatalog()) {
        const auto score = assetgen::composeSong(info);
        for (int difficulty = 0; difficulty < 3; ++difficulty) {
            SCOPED_TRACE(info.song + assetgen::difficultySuffix(difficulty));
            const auto chart =
                game::Song::parseJSONshit(platform::writeJson(assetgen::makeChart(score, difficulty)));
            EXPECT_EQ(chart.song(), info.song);
            EXPECT_EQ(chart.bpm(), info.bpm);
            game::Conductor::reset();
            game::Conductor::changeBPM(chart.bpm());
            game::Conductor::mapBPMChanges(chart);
            for (std::size_t s = 0; s < chart.sectionCount(); ++s) {
                const auto notes = chart.section(s).sectionNotes();
                for (std::size_t n = 0; n < notes.size(); ++n) {
                    // Half a step early still counts the previous step: the note sits on a step boundary.
                    const double time = notes.at(n).at(0).asFloat();
                    // The extra millisecond keeps a time rounded slightly low from falling into
                    // the step before.
                    const auto step = game::Conductor::stepAt(time + 1);
                    // A section holds 16 steps: step 35 belongs to section 2, since 35 / 16 is 2.
                    EXPECT_EQ(step / 16, static_cast<int>(s)) << time;
                    EXPECT_EQ(game::Conductor::stepAt(time - game::Conductor::stepCrochet / 2), step - 1) << time;
                }
            }
        }
    }
    // Leaves no song's tempo behind for tests that run later in the same process.
    game::Conductor::reset();
}

}  // namespace
