// The key scripts kept under tests/fixtures/keys, played through the real binary from
// the title screen with botplay switched on in the save store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CheckedRun.h"
#include "ShotPixels.h"

namespace {

namespace fs = std::filesystem;

class MenuScripts : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = freshTestFolder("vexo-menu-scripts");
        fs::create_directories(dir_ / "bramblecat42");
        std::ofstream(store()) << R"({"vxsol":1,"data":{"botplay":true}})";
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path store() const { return dir_ / "bramblecat42" / "tamble.sol"; }
    std::string stored() const {
        std::stringstream text;
        text << std::ifstream(store()).rdbuf();
        return text.str();
    }
    // `shot`: "<frame>:<file>" of a screenshot into the test's folder.
    VexoRun play(const std::string& script, int frames, const std::string& shot = {}) {
        const std::string keys = std::string(VEXO_SOURCE_DIR) + "/tests/fixtures/keys/" + script;
        std::vector<std::string> args{"--headless", "--save-dir", dir_.string(), "--keys", keys, "--frames",
                                      std::to_string(frames)};
        if (!shot.empty()) {
            const auto colon = shot.find(':');
            args.insert(args.end(), {"--screenshot", shot.substr(0, colon + 1) + (dir_ / shot.substr(colon + 1)).string()});
        }
        return runVexoCheckingTexts(args, dir_);
    }
    static int count(const std::string& text, const std::string& part) {
        int n = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }

    fs::path dir_;
};

// Week 1 from the story menu with botplay on: its three songs play themselves and the story
// menu comes back, where week 1 shows its score line.
TEST_F(MenuScripts, StoryWeekOnePlaysThroughAndReturnsToTheStoryMenu) {
    const VexoRun run = play("story_week1.txt", 22360, "22340:story-after-week.png");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(count(run.output, "Story Menu Selected"), 1) << run.output;
    EXPECT_EQ(count(run.output, "BotPlay : true"), 3) << "each song's start";
    EXPECT_EQ(count(run.output, "LOADING NEXT SONG"), 2) << "all three songs";
    EXPECT_EQ(count(run.output, "Line 165"), 2) << "the story menu is built again after the week";
    EXPECT_GE(count(run.output, "BotPlay detected. Score saving is disabled."), 1);

    const std::string data = stored();
    EXPECT_NE(data.find("\"weekUnlocked\""), std::string::npos) << "the week's end is stored";
    EXPECT_NE(data.find("\"week1\":0"), std::string::npos) << "a bot's score is never kept: " << data;
    // Week 1 selected again: "WEEK SCORE:" at the top left and its name at the top right.
    const fs::path shot = dir_ / "story-after-week.png";
    EXPECT_GT(countPixels(shot, {10, 10, 250, 46}, white), 200);
    EXPECT_GT(countPixels(shot, {900, 10, 1270, 46}, [](uint32_t c) { return (c & 0xFF) > 150; }), 200)
        << "DADDY DEAREST";
}

TEST_F(MenuScripts, FreePlaySongOnHardPlaysAndReturns) {
    const VexoRun run = play("freeplay_hard.txt", 9000);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("bopeebo-hard"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("CUR WEEK1"), std::string::npos) << run.output;
    EXPECT_NE(stored().find("\"Bopeebo-hard\""), std::string::npos) << stored();
}

}  // namespace
