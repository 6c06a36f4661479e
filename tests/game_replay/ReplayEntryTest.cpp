/*
 * Checks which files of a replay folder become list entries and how their labels and difficulties
 * are derived. The first test writes small files and reads them one at a time; the second fills a
 * folder with links, a FIFO and a directory and reads it as a list. Both replace the global trace
 * function while they read and put the standard one back afterwards, the first to silence it and
 * the second to collect the refusal lines.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "engine/core/Trace.h"
#include "sourceQRV/replay/ReplayEntry.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

namespace fs = std::filesystem;

TEST(ReplayEntryTest, ReadableReplaysAreListedAndTheRestSkipped) {
    const vx::test::TempFolder temp("vexo-replay-entries");
    const fs::path& folder = temp.path();
    fs::create_directories(folder / "subfolder");
    vx::traceFunction() = [](const std::string&, const vx::TracePosition&) {};
    // A label is the file name up to "time" plus the difficulty, so
    // "replay-Bopeebo-time100.vexoReplay" with 2 gives "replay-Bopeebo- HARD"; a name without
    // "time" is kept whole. A difficulty that is missing, out of range, fractional or not a number
    // falls back to 1, NORMAL. Song names that are missing, empty or contain a slash refuse the
    // file.
    const struct {
        std::string name, text;
        bool listed;
        std::string song, label;
        int diff;
    } cases[] = {
        {"replay-Bopeebo-time100.vexoReplay", R"({"songName":"Bopeebo","songDiff":2})", true, "Bopeebo",
         "replay-Bopeebo- HARD", 2},
        {"replay-Philly-time200.vexoReplay", R"({"songName":"Philly","songDiff":0})", true, "Philly",
         "replay-Philly- EASY", 0},
        {"plain.vexoReplay", R"({"songName":"Pico"})", true, "Pico", "plain.vexoReplay NORMAL", 1},
        {"high-time1", R"({"songName":"High","songDiff":7})", true, "High", "high- NORMAL", 1},
        {"low-time1", R"({"songName":"High","songDiff":-3})", true, "High", "low- NORMAL", 1},
        {"nan-time1", R"({"songName":"High","songDiff":"x"})", true, "High", "nan- NORMAL", 1},
        {"half-time1", R"({"songName":"High","songDiff":2.5})", true, "High", "half- NORMAL", 1},
        {"one-time1", R"({"songName":"High","songDiff":1})", true, "High", "one- NORMAL", 1},
        {"broken-time1", "{not json", false, "", "", 0},
        {"array-time1", "[1,2]", false, "", "", 0},
        {"nosong-time1", R"({"songDiff":1})", false, "", "", 0},
        {"empty-time1", R"({"songName":""})", false, "", "", 0},
        {"escape-time1", R"({"songName":"../../etc"})", false, "", "", 0},
        {"slash-time1", R"({"songName":"a/b"})", false, "", "", 0},
    };
    for (const auto& c : cases) {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before it is read back.
        std::ofstream(folder / c.name) << c.text;
        const auto entry = readReplayEntry(folder, c.name);
        ASSERT_EQ(entry.has_value(), c.listed) << c.name;
        // Refused files have no entry to compare; the fatal check above has already confirmed that
        // this was expected.
        if (!entry) continue;
        EXPECT_EQ(entry->songName, c.song) << c.name;
        EXPECT_EQ(entry->songDiff, c.diff) << c.name;
        EXPECT_EQ(entry->label, c.label) << c.name;
    }
    EXPECT_FALSE(readReplayEntry(folder, "subfolder")) << "a folder is no replay";
    EXPECT_FALSE(readReplayEntry(folder, "missing")) << "nor a missing file";
    EXPECT_FALSE(readReplayEntry(folder, "../outside")) << "nor a path";
    vx::traceFunction() = vx::standardTrace;
}

TEST(ReplayEntryTest, OnlyRegularFilesOfTheFolderAreReadAndTheOthersAreNamed) {
    const vx::test::TempFolder temp("vexo-replay-list");
    const fs::path& root = temp.path();
    const fs::path folder = root / "replays";
    // The directory carries the replay extension, so it has to be refused for its kind and not for
    // its name.
    fs::create_directories(folder / "subfolder.vexoReplay");
    const std::string replay = R"({"songName":"Bopeebo","songDiff":2})";
    std::ofstream(root / "outside.vexoReplay") << replay;
    std::ofstream(folder / "b-time1.vexoReplay") << replay;
    // One link leads out of the folder and the other to a valid replay inside it; both are
    // refused, whatever the target.
    fs::create_symlink(root / "outside.vexoReplay", folder / "a-link-time1.vexoReplay");
    fs::create_symlink(folder / "b-time1.vexoReplay", folder / "c-link-time1.vexoReplay");
    // Opening a FIFO for reading normally blocks until a writer appears, so a reader that did not
    // check the kind of file first could hang here.
    ASSERT_EQ(::mkfifo((folder / "d-fifo-time1.vexoReplay").c_str(), 0600), 0);

    std::vector<std::string> lines;
    vx::traceFunction() = [&](const std::string& line, const vx::TracePosition&) { lines.push_back(line); };
    const auto entries = readReplayList(folder);
    // Restored before the fatal checks, which may leave the test early while the replaced function
    // still refers to the local `lines`.
    vx::traceFunction() = vx::standardTrace;

    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].fileName, "b-time1.vexoReplay");
    // In name order, which is the order the refusals are traced in.
    const std::pair<std::string, std::string> refused[] = {
        {"a-link-time1.vexoReplay", "Is a symbolic link"},
        {"c-link-time1.vexoReplay", "Is a symbolic link"},
        {"d-fifo-time1.vexoReplay", "Is a FIFO, not a regular file"},
        {"subfolder.vexoReplay", "Is a directory"},
    };
    // One line with all the names, then one for each of the four refused files.
    ASSERT_EQ(lines.size(), 5u);
    std::string listed;  // the names as the file system lists them, before sorting
    for (const auto& item : fs::directory_iterator(folder))
        listed += (listed.empty() ? "" : ",") + item.path().filename().string();
    EXPECT_EQ(lines[0], "[" + listed + "]");
    for (std::size_t i = 0; i < std::size(refused); ++i) {
        const auto& [name, why] = refused[i];
        const std::string& line = lines[i + 1];
        EXPECT_EQ(line.rfind("Replay " + name + " is left out: ", 0), 0u) << line;
        EXPECT_NE(line.find(why), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace game
