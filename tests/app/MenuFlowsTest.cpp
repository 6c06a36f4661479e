// Whole flows through the menus, played by the key scripts under tests/fixtures/keys
// through the real binary from the title screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CheckedRun.h"
#include "ShotPixels.h"

namespace {

namespace fs = std::filesystem;

// The receptors' pale grey-blue: every channel light, none far from the others.
bool receptorGrey(uint32_t rgb) {
    const int r = rgb >> 16 & 0xFF, g = rgb >> 8 & 0xFF, b = rgb & 0xFF;
    return r > 140 && g > 140 && b > 140 && std::abs(r - b) < 50 && std::abs(g - b) < 50;
}

class MenuFlows : public ::testing::Test {
protected:
    void SetUp() override { dir_ = freshTestFolder("vexo-menu-flows"); }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path store() const { return dir_ / "save" / "bramblecat42" / "tamble.sol"; }
    std::string stored() const {
        std::stringstream text;
        text << std::ifstream(store()).rdbuf();
        return text.str();
    }
    void seedStore(const std::string& data) {
        fs::create_directories(store().parent_path());
        std::ofstream(store()) << R"({"vxsol":1,"data":)" << data << "}";
    }
    fs::path shot(const std::string& name) const { return dir_ / name; }
    // The script `script` from the title screen for `frames` frames; `shots` are "<frame>:<file>".
    VexoRun play(const std::string& script, int frames, const std::vector<std::string>& shots = {}) {
        std::vector<std::string> args{"--headless", "--save-dir", (dir_ / "save").string(), "--frames",
                                      std::to_string(frames)};
        if (!script.empty()) {
            args.push_back("--keys");
            args.push_back(std::string(VEXO_SOURCE_DIR) + "/tests/fixtures/keys/" + script);
        }
        for (const auto& s : shots) {
            const auto colon = s.find(':');
            args.push_back("--screenshot");
            args.push_back(s.substr(0, colon + 1) + shot(s.substr(colon + 1)).string());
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

// Botplay switched on in the options menu, then week 1 from the story menu: the option is
// stored and in force when the week's first song starts (the week itself plays through in
// MenuScripts).
TEST_F(MenuFlows, BotplaySwitchedOnInTheOptionsIsInForceWhenTheWeekStarts) {
    const VexoRun run = play("story_botplay_from_options.txt", 2600);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(count(run.output, "BotPlay : true"), 2) << "the option, then the first song's start";
    EXPECT_EQ(count(run.output, "Story Menu Selected"), 1);
    EXPECT_NE(stored().find("\"botplay\":true"), std::string::npos) << stored();
}

// Every option of every category changed through the keys (the layout screen with the
// mouse), then a new process on the same save folder: every value is read back, and a
// song shows them.
TEST_F(MenuFlows, EveryOptionChangedThroughTheKeysIsInForceAfterARestart) {
    const VexoRun options = play("every_option.txt", 3400);
    ASSERT_EQ(options.status, 0) << options.output;

    const VexoRun song = play("story_tutorial_start.txt", 2000, {"1980:song.png"});
    ASSERT_EQ(song.status, 0) << song.output;
    const std::string data = stored();
    for (const char* value :
         {"\"dfjk\":true",       "\"downscroll\":true",    "\"ghost\":false",    "\"frames\":12",
          "\"fpsCap\":110",      "\"scrollSpeed\":1.3",    "\"accuracyMod\":0",  "\"resetButton\":true",
          "\"changedHit\":true", "\"distractions\":false", "\"fpsRain\":true",   "\"accuracyDisplay\":false",
          "\"npsDisplay\":true", "\"songPosition\":true",  "\"cpuStrums\":true", "\"fps\":true",
          "\"flashing\":false",  "\"watermark\":false",    "\"botplay\":true",   "\"offset\":0.4"})
        EXPECT_NE(data.find(value), std::string::npos) << value << " in " << data;
    // The rating sprite was dragged away from where the layout screen starts it.
    EXPECT_EQ(data.find("\"changedHitX\":-1"), std::string::npos) << data;

    EXPECT_NE(song.output.find("FRAMES: 12"), std::string::npos) << song.output;
    EXPECT_NE(song.output.find("BotPlay : true"), std::string::npos) << song.output;
    // Downscroll: the receptor rows are at the bottom of the screen, none at the top.
    const int top = countPixels(shot("song.png"), {700, 40, 1140, 160}, receptorGrey);
    const int bottom = countPixels(shot("song.png"), {700, 555, 1140, 665}, receptorGrey);
    EXPECT_GT(bottom, 2000);
    EXPECT_LT(top * 10, bottom) << "top " << top << ", bottom " << bottom;
}

// A song recorded in free play (botplay on in the save), then the options' replay entry
// opens the replay list, which lists it and plays it back to its end.
TEST_F(MenuFlows, ARecordedReplayIsListedAndPlaysBackToItsEnd) {
    const fs::path replays = testGameFolder() / "assets" / "replays";
    const auto blammedReplays = [&] {
        std::vector<fs::path> found;
        std::error_code error;
        for (fs::directory_iterator it(replays, error), end; !error && it != end; it.increment(error))
            if (it->path().filename().string().rfind("replay-Blammed-", 0) == 0) found.push_back(it->path());
        return found;
    };
    // Replays the game folder already holds (the player's) would push the new one past the
    // trace line's bound: the test's copy of the folder starts without them.
    std::vector<fs::path> held;
    std::error_code ignored;
    for (fs::directory_iterator it(replays, ignored), end; !ignored && it != end; it.increment(ignored))
        held.push_back(it->path());
    for (const auto& old : held) fs::remove(old, ignored);

    seedStore(R"({"botplay":true})");
    const VexoRun run = play("replay_record_and_play.txt", 16600, {"9380:replay-list.png"});
    const auto recorded = blammedReplays();
    for (const auto& made : recorded) fs::remove(made);
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_EQ(recorded.size(), 1u) << "one recording of the song";

    const std::string name = recorded[0].filename().string();
    // The folder's names are traced in the file system's order, on a line of their own.
    bool listed = false;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);)
        listed = listed || (line.find(": [") != std::string::npos && line.find(name) != std::string::npos);
    EXPECT_TRUE(listed) << "the replay list reads it\n" << run.output;
    EXPECT_NE(run.output.find("loading " + name), std::string::npos) << "accept plays it";
    EXPECT_EQ(count(run.output, "Mod chart: false - assets/data/blammed/"), 2) << "recorded, then played back";
    EXPECT_EQ(count(run.output, "WENT BACK TO FREEPLAY??"), 2) << "both runs of the song reach its end";
    EXPECT_GT(countPixels(shot("replay-list.png"), {0, 40, 400, 110}, white), 100) << "the replay's details";
}

// The main menu and every options category with its longest label selected, through the
// real loop: the selected row ends before the window's right edge (its letters are white).
TEST_F(MenuFlows, MenusAndOptionsDrawWithinTheWindow) {
    const VexoRun run = play(
        "screens_tour.txt", 2220,
        {"790:main-menu.png", "1560:options-gameplay.png", "1900:options-appearance.png", "2200:options-misc.png"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_GT(countPixels(shot("main-menu.png"), {5, 700, 300, 720}, white), 100) << "the version line";
    for (const char* name : {"options-gameplay.png", "options-appearance.png", "options-misc.png"}) {
        EXPECT_GT(countPixels(shot(name), {90, 350, 1270, 425}, white), 1000) << name << ": the selected row";
        EXPECT_EQ(countPixels(shot(name), {1262, 350, 1280, 425}, white), 0) << name << ": the row reaches the edge";
    }
}

// The fade into a song whose stage camera is zoomed far out covers the whole window.
TEST_F(MenuFlows, TheFadeIntoAFarOutStageCoversTheWindow) {
    seedStore(R"({"botplay":true})");
    const VexoRun run = play("freeplay_last_song_hard.txt", 1430, {"1420:fade-into-song.png"});
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_NE(run.output.find("miranda wrongs-hard"), std::string::npos) << run.output;
    const auto lit = [](uint32_t rgb) {
        return (rgb >> 16 & 0xFF) > 24 || (rgb >> 8 & 0xFF) > 24 || (rgb & 0xFF) > 24;
    };
    EXPECT_EQ(countPixels(shot("fade-into-song.png"), {0, 200, 1280, 360}, lit), 0)
        << "the stage shows beside the fade";
}

}  // namespace
