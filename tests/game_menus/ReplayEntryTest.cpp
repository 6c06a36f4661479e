/*
 * Writes small replay files to a temporary folder and checks which ones readReplayEntry accepts,
 * and with what song, difficulty and label. One table covers good, odd and broken contents; three
 * more calls cover names that are no readable file in the folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Trace.h"
#include "sourceQRV/menus/ReplayEntry.h"

namespace game {
namespace {

namespace fs = std::filesystem;

TEST(ReplayEntryTest, ReadableReplaysAreListedAndTheRestSkipped) {
    // The process id keeps two test runs at the same time out of each other's folder; the removal
    // clears anything left under the same id.
    const fs::path folder = fs::temp_directory_path() / ("vexo-replay-entries-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "subfolder");
    // Silences trace output while broken files are read; the standard function is put back at the
    // end.
    vx::traceFunction() = [](const std::string&) {};
    // The label comes from the file name, cut before "time", plus the difficulty word: "low-time1"
    // gives "low- EASY" although its song is High. A name without "time" is kept whole. A missing
    // difficulty counts as 1, numbers are clamped to 0..2 (7 becomes 2, -3 becomes 0), and text
    // counts as 0.
    const struct {
        std::string name, text;
        bool listed;
        std::string song, label;
        int diff;
    } cases[] = {
        {"replay-Bopeebo-time100.vexoReplay", R"({"songName":"Bopeebo","songDiff":2})", true, "Bopeebo", "replay-Bopeebo- HARD", 2},
        {"replay-Philly-time200.vexoReplay", R"({"songName":"Philly","songDiff":0})", true, "Philly", "replay-Philly- EASY", 0},
        {"plain.vexoReplay", R"({"songName":"Pico"})", true, "Pico", "plain.vexoReplay NORMAL", 1},
        {"high-time1", R"({"songName":"High","songDiff":7})", true, "High", "high- HARD", 2},
        {"low-time1", R"({"songName":"High","songDiff":-3})", true, "High", "low- EASY", 0},
        {"nan-time1", R"({"songName":"High","songDiff":"x"})", true, "High", "nan- EASY", 0},
        {"broken-time1", "{not json", false, "", "", 0},
        {"array-time1", "[1,2]", false, "", "", 0},
        {"nosong-time1", R"({"songDiff":1})", false, "", "", 0},
        {"empty-time1", R"({"songName":""})", false, "", "", 0},
        {"escape-time1", R"({"songName":"../../etc"})", false, "", "", 0},
        {"slash-time1", R"({"songName":"a/b"})", false, "", "", 0},
    };
    for (const auto& c : cases) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the next line reads it.
        std::ofstream(folder / c.name) << c.text;
        const auto entry = readReplayEntry(folder, c.name);
        ASSERT_EQ(entry.has_value(), c.listed) << c.name;
        if (!entry) continue;
        EXPECT_EQ(entry->songName, c.song) << c.name;
        EXPECT_EQ(entry->songDiff, c.diff) << c.name;
        EXPECT_EQ(entry->label, c.label) << c.name;
    }
    EXPECT_FALSE(readReplayEntry(folder, "subfolder")) << "a folder is no replay";
    EXPECT_FALSE(readReplayEntry(folder, "missing")) << "nor a missing file";
    EXPECT_FALSE(readReplayEntry(folder, "../outside")) << "nor a path";
    vx::traceFunction() = vx::standardTrace;
    fs::remove_all(folder);
}

}  // namespace
}  // namespace game
