#include <fstream>
#include <string>
#include <vector>

#include "platform/runtime/PlayerNotice.h"
#include "tests/game_modchart/ModchartFixture.h"

namespace game::test {
namespace {

// A modder's mistakes, through the real song screen over a mod folder: each one is told on
// the notice (and the terminal) naming the player's file, and the song still plays.
class ModMistakesTest : public ModchartTest {
protected:
    void SetUp() override {
        ModchartTest::SetUp();
        platform::setPlayerNoticeListener([this](const std::string& message) { notices.push_back(message); });
        useScript("");
    }
    void TearDown() override {
        platform::setPlayerNoticeListener(nullptr);
        ModchartTest::TearDown();
    }

    fs::path modFile(const std::string& path) const { return tree() / "mods" / "script" / path; }
    void write(const std::string& path, const std::string& text) const {
        fs::create_directories(modFile(path).parent_path());
        std::ofstream(modFile(path)) << text;
    }
    // A two-section chart of the mod song "Lullaby" with the given top-level fields.
    void writeChart(const std::string& fields) const {
        write("data/lullaby/lullaby-hard.json",
              R"({"song": {"song": "Lullaby", "bpm": 120, "speed": 1.5, "needsVoices": false, )" + fields +
                  R"("notes": [
                   {"lengthInSteps": 16, "mustHitSection": false, "sectionNotes": [[0, 0, 0], [500, 1, 0]]},
                   {"lengthInSteps": 16, "mustHitSection": true, "sectionNotes": [[2000, 0, 0], [2500, 3, 0]]}]}})");
    }
    void startLullaby() {
        PlaySettings settings;
        settings.botplay = true;
        startSong(chartOf("Lullaby", 2), settings);
    }
    bool told(const std::string& part) const {
        for (const std::string& line : notices)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    std::string allNotices() const {
        std::string all;
        for (const std::string& line : notices) all += line + "\n";
        return all;
    }

    std::vector<std::string> notices;
};

TEST_F(ModMistakesTest, ASongWithoutItsInstrumentalPlaysToItsEndOnItsOwnClock) {
    writeChart("");
    write("songs/lullaby/inst.ogg", "misnamed");  // the game reads Inst.ogg
    startLullaby();
    ASSERT_TRUE(runToSongTime(1000)) << "the clock runs";
    EXPECT_TRUE(told("mods/script/songs/lullaby/Inst.ogg")) << "the file looked for:\n" << allNotices();
    EXPECT_TRUE(told("The song Lullaby has no playable music")) << allNotices();
    EXPECT_TRUE(runUntil([&] { return current() != "PlayState"; }, 60 * 10)) << "the song ends";
    EXPECT_EQ(current(), "FreeplayState");
}

}  // namespace
}  // namespace game::test
