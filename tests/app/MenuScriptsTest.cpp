// The key scripts kept under tests/fixtures/keys, played through the real binary from
// the title screen with botplay switched on in the save store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "VexoRun.h"

namespace {

namespace fs = std::filesystem;

class MenuScripts : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vexo-menu-scripts-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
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
    VexoRun play(const std::string& script, int frames) {
        const std::string keys = std::string(VEXO_SOURCE_DIR) + "/tests/fixtures/keys/" + script;
        return runVexo({"--headless", "--save-dir", dir_.string(), "--keys", keys, "--frames", std::to_string(frames)});
    }
    static int count(const std::string& text, const std::string& part) {
        int n = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }

    fs::path dir_;
};

TEST_F(MenuScripts, StoryWeekOnePlaysThroughAndReturnsToTheStoryMenu) {
    const VexoRun run = play("story_week1.txt", 22000);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(count(run.output, "Story Menu Selected"), 1) << run.output;
    EXPECT_EQ(count(run.output, "Line 165"), 2) << "the story menu is built again after the week";
    EXPECT_NE(stored().find("\"weekUnlocked\""), std::string::npos) << "the week's end is stored";
    EXPECT_NE(stored().find("\"week1\""), std::string::npos) << "with its score";
}

TEST_F(MenuScripts, FreePlaySongOnHardPlaysAndReturns) {
    const VexoRun run = play("freeplay_hard.txt", 9000);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("bopeebo-hard"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("CUR WEEK1"), std::string::npos) << run.output;
    EXPECT_NE(stored().find("\"Bopeebo-hard\""), std::string::npos) << stored();
}

}  // namespace
