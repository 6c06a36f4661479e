// Every chart the pack ships, read from its file as the song screen reads it: each hold gets as
// many pieces as the steps the generator meant for it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/chart/ChartLimits.h"
#include "sourceQRV/chart/Song.h"
#include "tools/assetgen/audio/SongCatalog.h"
#include "tools/assetgen/audio/SongScore.h"

namespace {

// Returns empty text for a file that can't be opened, which the test reports along with the path.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Composes each song again as the reference, then matches the notes in the shipped files to it by
// time. The game's own piece count for a hold must equal the step count the score gives it.
TEST(PackCharts, EveryHoldOfEveryChartGetsThePiecesOfItsSteps) {
    int charts = 0, holds = 0;
    for (const auto& info : assetgen::songCatalog()) {
        const auto score = assetgen::composeSong(info);
        const double stepMs = score.stepMs();
        std::map<int, int> meantSteps;  // step of a note -> its hold's steps
        // Keyed by step alone, so notes that share a step need the same hold length; the last one
        // written is kept.
        for (const auto& note : score.notes) meantSteps[note.step] = note.sustainSteps;
        for (const auto& folder : info.folders)
            for (int difficulty = 0; difficulty < 3; ++difficulty) {
                const std::string name = folder + assetgen::difficultySuffix(difficulty);
                SCOPED_TRACE(name);
                const auto file = std::filesystem::path(VEXO_ASSET_TREE) / "assets/data" / folder / (name + ".json");
                const std::string text = readFile(file);
                ASSERT_FALSE(text.empty()) << file;
                const auto chart = game::Song::parseJSONshit(text);
                game::Conductor::reset();
                game::Conductor::changeBPM(chart.bpm());
                ++charts;
                for (std::size_t s = 0; s < chart.sectionCount(); ++s) {
                    const auto notes = chart.section(s).sectionNotes();
                    for (std::size_t n = 0; n < notes.size(); ++n) {
                        const double time = notes.at(n).at(0).asFloat(), sustain = notes.at(n).at(2).asFloat();
                        // Rounding absorbs small errors in the stored time: with 125 ms steps,
                        // 1499.98 ms gives 11.9998 and so step 12, where truncation would give 11.
                        const auto meant = meantSteps.find(static_cast<int>(std::lround(time / stepMs)));
                        // Must stop the test here, because the iterator is dereferenced next.
                        ASSERT_NE(meant, meantSteps.end()) << time;
                        EXPECT_EQ(game::holdPieces(sustain, game::Conductor::stepCrochet),
                                  static_cast<std::size_t>(meant->second))
                            << "the hold at " << time << " ms, " << sustain << " ms long";
                        // Adds 1 for a real hold and 0 for a plain tap.
                        holds += meant->second > 0;
                    }
                }
            }
    }
    game::Conductor::reset();
    // Three difficulties for each of 26 folders; adding or removing a song folder changes this
    // number.
    EXPECT_EQ(charts, 3 * 26);
    // Keeps the test from passing on charts that contain hardly any holds.
    EXPECT_GT(holds, 500);
}

}  // namespace
