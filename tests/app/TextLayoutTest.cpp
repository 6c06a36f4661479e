// The check of the texts on show (tests/support/TextLayoutCheck.h) on small logs, and the
// tour through the pause menu, the game over and the chart editor, with the frame counter on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CheckedRun.h"
#include "tests/support/TextLayoutCheck.h"

namespace {

namespace fs = std::filesystem;

class TextLayout : public ::testing::Test {
protected:
    void SetUp() override { dir_ = freshTestFolder("vexo-text-layout"); }
    void TearDown() override { fs::remove_all(dir_); }

    // Writes the lines to a file and reads them back with the same reader the game's own logs go
    // through, so the cases cover the parsing as well as the check. Each call overwrites the log
    // of the one before.
    std::vector<std::string> faultsOf(const std::vector<std::string>& lines) {
        const fs::path log = dir_ / "log.txt";
        std::ofstream out(log);
        for (const auto& line : lines) out << line << "\n";
        // The stream is still in scope when the log is read, so without this close the last lines
        // could still sit in its buffer.
        out.close();
        return vxtest::textLayoutFaults(vxtest::readTextLog(log));
    }

    fs::path dir_;
};

TEST_F(TextLayout, FindsTextsOverTextsAndPastTheEdgeUnlessTheCaseIsListed) {
    // A line holds the frame, two ordering fields, left, top, right and bottom, the kind, the
    // owner and the text. In the second case the boxes share x 50 to 100 and y 20 to 30, which is
    // one fault. Boxes that only touch are none: in the rows that overlap for one frame, A ends at
    // 200 in frame 20 just where B begins.
    const struct {
        const char* what;
        std::vector<std::string> log;
        int faults;
    } cases[] = {
        {"two texts apart", {"10 0 0 10 10 100 30 text Menu Score", "10 0 1 10 40 100 60 text Menu Name"}, 0},
        {"two texts over each other", {"10 0 0 10 10 100 30 text Menu Score", "10 0 1 50 20 200 40 text Menu Name"}, 1},
        {"the same texts at another frame",
         {"10 0 0 10 10 100 30 text Menu Score", "20 0 1 50 20 200 40 text Menu Name"},
         0},
        {"a text past the left edge", {"10 0 0 -3 10 100 30 text Menu Score"}, 1},
        {"a text past the bottom", {"10 0 0 10 700 100 722 text Menu Score"}, 1},
        {"a text wholly outside", {"10 0 0 10 730 100 760 text Menu Score"}, 0},
        {"a menu row past the top", {"10 0 0 10 -30 300 20 menu-item Menu Row"}, 0},
        {"the frame counter over a text",
         {"10 0 0 10 10 100 30 text Menu Score", "10 top 1 10 3 80 20 text FPS FPS: 60"},
         0},
        {"a panel hiding a text, with a text over both",
         {"10 0 0 10 500 100 530 text PlayState BOTPLAY", "10 0 1 0 400 1280 700 panel PlayState",
          "10 0 2 20 505 300 540 text PlayState Line"},
         0},
        {"a panel over half a text",
         {"10 0 0 4 700 160 714 text PlayState Watermark", "10 0 1 68 460 1220 710 panel PlayState"},
         1},
        {"two rows of a list over each other for one frame",
         {"10 0 0 0 170 500 220 menu-item Menu A", "10 0 1 70 189 440 239 menu-item Menu B",
          "20 0 0 0 150 500 200 menu-item Menu A", "20 0 1 70 200 440 250 menu-item Menu B"},
         0},
        {"two rows of a list that stay over each other (the log's last frame has no next to tell)",
         {"10 0 0 0 170 500 220 menu-item Menu A", "10 0 1 70 189 440 239 menu-item Menu B",
          "20 0 0 0 170 500 220 menu-item Menu A", "20 0 1 70 189 440 239 menu-item Menu B"},
         1},
        {"a row under a line at the bottom",
         {"10 0 0 90 657 700 707 menu-item Menu Row", "10 0 1 5 686 400 720 text Menu Note"},
         0},
        {"a row under a line in the middle",
         {"10 0 0 90 300 700 350 menu-item Menu Row", "10 0 1 5 320 400 340 text Menu Note"},
         1},
        {"a text on a panel",
         {"10 0 0 68 460 1220 690 panel PlayState", "10 0 1 240 500 900 540 text PlayState Line"},
         0},
    };
    // EXPECT rather than ASSERT, so one wrong case does not hide the ones after it.
    for (const auto& c : cases) EXPECT_EQ(faultsOf(c.log).size(), size_t(c.faults)) << c.what;
}

// Once the run has passed, the rest makes sure that the key script really came through its
// screens; a script that went astray would otherwise pass with few texts to compare.
TEST_F(TextLayout, PauseGameOverAndEditorKeepTheirTextsApart) {
    fs::create_directories(dir_ / "save" / "bramblecat42");
    // The stored setting turns the frame counter on from the start. Its text also keeps frames in
    // the log that show nothing else, which the count of game over frames below relies on.
    std::ofstream(dir_ / "save" / "bramblecat42" / "tamble.sol") << R"({"vxsol":1,"data":{"fps":true}})";
    const VexoRun run =
        runVexoCheckingTexts({"--headless", "--save-dir", (dir_ / "save").string(), "--frames", "9000", "--keys",
                              std::string(VEXO_SOURCE_DIR) + "/tests/fixtures/keys/pause_gameover_editor.txt",
                              "--memory-log", (dir_ / "memory.log").string()},
                             dir_);
    // Stops here on failure, since the log read next may then be missing or cut short.
    ASSERT_EQ(run.status, 0) << run.output;
    const auto texts = vxtest::readTextLog(dir_ / "texts.log");
    const auto shown = [&](const std::string& owner) {
        return std::any_of(texts.begin(), texts.end(), [&](const vxtest::ShownText& t) { return t.owner == owner; });
    };
    for (const char* owner : {"FPS", "StoryMenuState", "PauseSubState", "ChartingState"})
        EXPECT_TRUE(shown(owner)) << owner;
    // The game over draws nothing of the song: frames between the pause and the editor with
    // the counter alone.
    std::map<int, std::set<std::string>> owners;
    // Gathers the distinct owners of each frame. The map is ordered by frame number, so the loop
    // below walks the run in time order, as its pause check needs.
    for (const auto& t : texts) owners[t.frame].insert(t.owner);
    int paused = 0, alone = 0;
    for (const auto& [frame, names] : owners) {
        // Serves as a flag: it is non-zero from the first paused frame on, so counter-only frames
        // before the pause are not counted.
        if (names.count("PauseSubState")) paused = frame;
        // The set must match exactly: {"FPS"} counts, {"FPS", "PlayState"} does not.
        if (paused && names == std::set<std::string>{"FPS"}) ++alone;
    }
    EXPECT_GT(alone, 20) << "the game over";
}

}  // namespace
