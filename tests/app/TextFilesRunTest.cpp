// A player's text files at the largest their limits allow, in their worst shapes (one long
// line, many lines, one long text field, many small entries), played through the game binary:
// each run ends in a message naming the file with the game going on, within a budget of
// processor time and peak memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PlayerFileBounds.h"
#include "VexoRun.h"

namespace fs = std::filesystem;

namespace {

constexpr double kCpuSeconds = kSanitizedRun ? 300 : 12;
constexpr long kPeakKB = kPlayerFilesPeakKB;

constexpr std::size_t kListBytes = 1u << 20;    // a text list or dialogue file
constexpr std::size_t kReplayBytes = 8u << 20;  // a replay file
constexpr std::size_t kChartBytes = 4u << 20;   // a chart file

// `piece` repeated up to `bytes` bytes.
std::string filled(const std::string& piece, std::size_t bytes) {
    std::string out;
    out.reserve(bytes);
    while (out.size() + piece.size() <= bytes) out += piece;
    return out;
}

// Title: skip the intro, confirm, then the given keys, one press every 20 frames from `from`.
std::string keyScript(const std::vector<std::pair<int, std::string>>& presses) {
    std::string out = "140 down Return\n144 up Return\n180 down Return\n184 up Return\n";
    for (const auto& [frame, key] : presses)
        out += std::to_string(frame) + " down " + key + "\n" + std::to_string(frame + 4) + " up " + key + "\n";
    return out;
}

class TextFilesRun : public ::testing::Test {
protected:
    void SetUp() override { own_ = freshTestFolder("vexo-text-files"); }
    void TearDown() override { fs::remove_all(own_); }

    // A file of the intro mod, over the game's own.
    void putInMod(const std::string& file, const std::string& bytes) {
        write(testGameFolder() / "mods" / "introMod" / file, bytes);
    }
    static void write(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    VexoRun play(const std::string& keys, int frames, const std::string& shot) {
        write(own_ / "keys.txt", keys);
        return runVexo(
            {"--headless", "--frames", std::to_string(frames), "--keys", (own_ / "keys.txt").string(), "--screenshot",
             std::to_string(frames - 10) + ":" + (own_ / shot).string(), "--save-dir", (own_ / "save").string()},
            {}, 600);
    }
    static void expectWithinBudget(const VexoRun& run, const std::vector<std::string>& said) {
        EXPECT_EQ(run.status, 0) << run.output.substr(0, 4000);
        for (const std::string& text : said) EXPECT_NE(run.output.find(text), std::string::npos) << text;
        RecordProperty("cpu_s", std::to_string(run.cpuSeconds));
        RecordProperty("peak_MB", std::to_string(run.peakKB >> 10));
        EXPECT_LT(run.cpuSeconds, kCpuSeconds);
        if (kPeakKB > 0) {
            EXPECT_LT(run.peakKB, kPeakKB);
        }
    }
    bool shotTaken(const std::string& shot) const { return fs::exists(own_ / shot); }

    fs::path own_;
};

// 100,000 small replays and, newest and first, one of nearly 8 MiB whose timestamp is one
// long text of many lines: the list holds the newest 200, the details a cut timestamp.
TEST_F(TextFilesRun, TheReplayListOfAHundredThousandFilesAndAHugeTimestampOpens) {
    const fs::path replays = testGameFolder() / "assets" / "replays";
    for (int i = 0; i < 100000; ++i)
        write(replays / ("replay-Bopeebo-time" + std::to_string(1000000 + i) + ".vexoReplay"),
              R"({"songName":"Bopeebo","songDiff":2,"timestamp":"1"})");
    const std::string stamp = filled("2026-12-28 02:00\\n", kReplayBytes - 200);
    write(replays / "a-huge-time1.vexoReplay", R"({"songName":"Bopeebo","songDiff":1,"timestamp":")" + stamp + "\"}");

    // Main menu: options (up wraps to it); Misc; Load replays.
    const VexoRun run = play(keyScript({{800, "Up"},
                                        {820, "Return"},
                                        {1200, "Down"},
                                        {1220, "Down"},
                                        {1240, "Return"},
                                        {1640, "Down"},
                                        {1660, "Return"}}),
                             2300, "replays.png");
    expectWithinBudget(run, {"files; the newest 200 are listed",
                             "a-huge-time1.vexoReplay: the timestamp is longer than the screen can show"});
    EXPECT_TRUE(shotTaken("replays.png"));
}

// A chart whose song name fills the file: a million letters in lines, shown by the HUD.
TEST_F(TextFilesRun, ASongWhoseNameFillsItsChartOpens) {
    std::ifstream in(testGameFolder() / "assets" / "data" / "bopeebo" / "bopeebo-hard.json", std::ios::binary);
    std::string chart((std::istreambuf_iterator<char>(in)), {});
    const std::string name = "\"song\":\"Bopeebo\"";
    const std::size_t at = chart.find(name);
    ASSERT_NE(at, std::string::npos) << chart.substr(0, 40);
    const std::string huge = filled("Bopeebo Bopeebo Bopeebo\\n", kChartBytes - chart.size() - 16);
    chart.replace(at, name.size(), "\"song\":\"" + huge + "\"");
    putInMod("data/bopeebo/bopeebo-hard.json", chart);

    // Main menu: free play; Bopeebo on hard.
    const VexoRun run =
        play(keyScript({{800, "Down"}, {820, "Return"}, {1280, "Down"}, {1300, "Right"}, {1320, "Return"}}), 2400,
             "song.png");
    expectWithinBudget(run, {"bopeebo-hard.json: the song's name is longer than the screen can show"});
    EXPECT_TRUE(shotTaken("song.png"));
}

// A song list of one line of 500,000 letters, then more lines than the list may show.
TEST_F(TextFilesRun, ASongListOfAHugeLineAndManyLinesOpens) {
    std::string list = std::string(500000, 'W') + ":dad:1\n";
    list += filled("Bopeebo Bopeebo Bopeebo Bopeebo Bopeebo Bopeebo Bopeebo Bopeebo:dad:1\n", kListBytes - list.size());
    putInMod("data/freeplaySonglist.txt", list);

    const VexoRun run = play(keyScript({{800, "Down"}, {820, "Return"}, {1280, "Down"}}), 1600, "freeplay.png");
    expectWithinBudget(
        run, {"freeplaySonglist.txt: 1 line is longer than the screen can show", "entries; the first 200 are listed"});
    EXPECT_TRUE(shotTaken("freeplay.png"));
}

// The chart editor's lists at their limit: a huge line, then many lines, in every list file.
TEST_F(TextFilesRun, TheChartEditorOpensOverListsAtTheirLimits) {
    for (const char* list : {"characterList", "gfVersionList", "stageList", "noteStyleList"}) {
        std::string text = std::string(400000, 'c') + "\n";
        text += filled("character-of-a-mod\n", kListBytes - text.size());
        putInMod("data/" + std::string(list) + ".txt", text);
    }
    std::ifstream in(std::string(VEXO_SOURCE_DIR) + "/tests/fixtures/keys/pause_gameover_editor.txt");
    const std::string keys((std::istreambuf_iterator<char>(in)), {});
    const VexoRun run = play(keys, 7800, "editor.png");
    expectWithinBudget(run, {"characterList.txt: 1 line is longer than the screen can show",
                             "stageList.txt names 4096 entries; the first 200 are listed"});
    EXPECT_TRUE(shotTaken("editor.png"));
}

// Week 6's first dialogue: one line of 800 KB, then many small lines.
TEST_F(TextFilesRun, AWeekSixDialogueOfAHugeLineOpens) {
    std::string dialogue = ":dad:" + filled("so many words ", 800000) + "\n";
    dialogue += filled(":bf:beep\n", kListBytes - dialogue.size());
    putInMod("data/senpai/senpaiDialogue.txt", dialogue);

    // Main menu: story mode; week 6 (up twice from the first week), normal.
    const VexoRun run =
        play(keyScript({{800, "Return"}, {1160, "Up"}, {1180, "Up"}, {1200, "Return"}}), 2600, "dialogue.png");
    expectWithinBudget(
        run, {"senpaiDialogue.txt: 1 line is longer than the screen can show", "lines; those past 4096 are left out"});
    EXPECT_TRUE(shotTaken("dialogue.png"));
}

}  // namespace
