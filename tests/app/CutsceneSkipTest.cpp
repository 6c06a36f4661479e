// The cutscene before the last week's third song, reached through the real binary from the
// title screen: a skip press at any time after the video starts leaves it for the song.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CheckedRun.h"

namespace {

namespace fs = std::filesystem;

class CutsceneSkip : public ::testing::Test {
protected:
    void SetUp() override { dir_ = freshTestFolder("vexo-cutscene-skip"); }
    void TearDown() override { fs::remove_all(dir_); }

    // The week's script with `extra` lines after it, for `frames` frames (or until `screen`);
    // returns the memory log's "<frame> <screen>" lines.
    std::vector<std::pair<int, std::string>> play(const std::string& extra, int frames,
                                                  const std::string& screen = {}) {
        fs::remove_all(dir_ / "save");
        fs::create_directories(dir_ / "save" / "bramblecat42");
        std::ofstream(dir_ / "save" / "bramblecat42" / "tamble.sol") << R"({"vxsol":1,"data":{"botplay":true}})";
        const fs::path keys = dir_ / "keys.txt", memory = dir_ / "memory.log";
        {
            std::ofstream out(keys);
            out << std::ifstream(std::string(VEXO_SOURCE_DIR) + "/tests/fixtures/keys/story_week7_to_cutscene.txt")
                       .rdbuf()
                << extra;
        }
        fs::remove(memory);
        std::vector<std::string> args{"--headless",   "--save-dir", (dir_ / "save").string(), "--keys",
                                      keys.string(),  "--frames",   std::to_string(frames),   "--memory-log",
                                      memory.string()};
        if (!screen.empty()) args.insert(args.end(), {"--until-screen", screen});
        const auto before = recordings();
        last_ = runVexoCheckingTexts(args, dir_);
        for (const auto& made : recordings())
            if (!before.count(made)) fs::remove(made);
        std::vector<std::pair<int, std::string>> changes;
        std::ifstream in(memory);
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::pair<int, std::string> change;
            if (words >> change.first >> change.second) changes.push_back(change);
        }
        return changes;
    }

    // The recordings of the week's first two songs beside the binary (every song is
    // recorded there); those a run makes go after it.
    static std::set<fs::path> recordings() {
        std::set<fs::path> found;
        std::error_code error;
        const fs::path replays = fs::path(VEXO_BINARY).parent_path() / "assets" / "replays";
        for (fs::directory_iterator it(replays, error), end; !error && it != end; it.increment(error)) {
            const std::string name = it->path().filename().string();
            if (name.rfind("replay-Civil Diss-", 0) == 0 || name.rfind("replay-NocKnock-", 0) == 0)
                found.insert(it->path());
        }
        return found;
    }

    fs::path dir_;
    VexoRun last_;
};

TEST_F(CutsceneSkip, EnterAtAnyTimeAfterTheVideoStartsGoesOnToTheSong) {
    const auto reached = play("", 20000, "VideoState");
    ASSERT_EQ(last_.status, 0) << last_.output;
    ASSERT_FALSE(reached.empty());
    const int start = reached.back().first;
    ASSERT_EQ(reached.back().second, "VideoState");

    // The entrance fade lasts 120 frames; the exit fade 84, after which the song screen is
    // current. Presses at the fade's start and near its end (every step of it is pressed in
    // test_game_cutscene).
    for (int after : {2, 111}) {
        SCOPED_TRACE(after);
        const int press = start + after;
        const auto changes =
            play(std::to_string(press) + " down Return\n" + std::to_string(press + 4) + " up Return\n", press + 100);
        ASSERT_EQ(last_.status, 0) << last_.output;
        ASSERT_GE(changes.size(), 2u);
        EXPECT_EQ(changes[changes.size() - 2].second, "VideoState");
        EXPECT_EQ(changes.back().second, "PlayState");
        EXPECT_GT(changes.back().first, press);
        EXPECT_LE(changes.back().first, press + 90);
    }
}

}  // namespace
