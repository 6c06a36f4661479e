/*
 * Ends songs, by playing them through or by calling endSong directly, and checks what is left
 * behind: the replay file, the best score, the settings and the next screen. The first test
 * presses keys through a whole song, loads the replay it wrote and plays that back, expecting
 * equal results. The others set a score or offset on the screen by hand before ending the song,
 * two of them with a write made to fail. PlayState's statics carry the replay into the next
 * screen, so they are set before the switch.
 */
#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/VxKey.h"
#include "platform/store/StorageRoot.h"
#include "sourceQRV/replay/Replay.h"
#include "tests/game_play/PlayFixture.h"
#include "tests/game_play/ScriptedChart.h"

namespace game::test {
namespace {

using vx::VxKey;

// The error code overload makes a missing folder give an empty set instead of an exception. Tests
// compare the sets from before and after a song to find new files.
std::set<std::string> replayFiles() {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Replay::folder(), ec))
        names.insert(entry.path().filename().string());
    return names;
}

// Six notes, the fourth left alone; every press 60 ms late (a "good", as playback rates).
const std::vector<ChartNote> kNotes = {{1500, 0}, {2100, 1}, {2700, 2}, {3300, 3}, {3900, 0}, {4500, 1}};
// One key per entry of kNotes, matched by index: lanes 0 to 3 are left, down, up, right.
const std::vector<int32_t> kKeys = {VxKey::LEFT, VxKey::DOWN, VxKey::UP, VxKey::RIGHT, VxKey::LEFT, VxKey::DOWN};

TEST_F(PlayTest, ARecordedReplayPlaysBackTheSameJudgementsWithoutTouchingTheSettings) {
    PlaySettings player;
    player.scrollSpeed = 2;
    player.downscroll = true;
    player.accuracyMod = 0;
    const auto before = replayFiles();
    startSong(scriptedChart(kNotes), player);
    std::size_t next = 0;
    while (current() == "PlayState") {
        for (std::size_t i = 0; i < kNotes.size(); ++i) {
            if (i == 3) continue;
            const double at = kNotes[i].time + 60;
            // With 5 ms frames each window is met once. The note at 1500 is pressed while the
            // position is in [1555, 1560), so the coming frame brings it to about 1560, and
            // released in [1600, 1605).
            if (Conductor::songPosition < at && Conductor::songPosition + 5 >= at) keyDown(kKeys[i]);
            if (Conductor::songPosition >= at + 40 && Conductor::songPosition < at + 45) keyUp(kKeys[i]);
        }
        frame(5);
        ++next;
        // Fails after 20000 frames of 5 ms, 100 seconds, rather than looping forever if the song
        // never ends.
        ASSERT_LT(next, 20000u);
    }
    ASSERT_EQ(current(), "FreeplayState");
    // Copied now because the playback counts its misses in the same static and runs on a new
    // screen.
    const int32_t recordedScore = screen->songScore;
    const int32_t recordedMisses = PlayState::misses;
    const std::vector<double> recordedHits = screen->saveNotes;
    EXPECT_EQ(PlayState::goods, 5);
    EXPECT_EQ(recordedMisses, 1);
    // Five goods at 200 and one miss at -10 make 990.
    EXPECT_EQ(recordedScore, 5 * 200 - 10);

    std::string written;
    for (const auto& name : replayFiles())
        if (!before.count(name) && name.rfind("replay-Tutorial-time", 0) == 0) {
            // A new file with the right prefix counts only if it holds as many notes as the screen
            // recorded.
            auto candidate = Replay::LoadReplay(name);
            if (candidate->replay.get("songNotes").size() == recordedHits.size()) written = name;
        }
    ASSERT_FALSE(written.empty()) << "the replay file was written";
    auto loaded = Replay::LoadReplay(written);
    // Deleted once loaded, so the check after the playback finds this name only if it was written
    // again.
    fs::remove(Replay::folder() / written);
    EXPECT_EQ(loaded->replay.get("noteSpeed").asFloat(), 2);
    EXPECT_TRUE(loaded->replay.get("isDownscroll").asBool());

    // The player changes settings, then plays the replay back.
    GameSave::set("scrollSpeed", 1.3);
    GameSave::set("downscroll", false);
    PlayState::rep = loaded;
    PlayState::loadRep = true;
    auto playback = std::make_shared<PlayState>();
    vx::VxG::switchState(playback);
    ASSERT_TRUE(runUntil([&] { return vx::VxG::get_state() == playback; }, 10));
    EXPECT_TRUE(GameSave::flag("botplay"));
    EXPECT_TRUE(GameSave::flag("downscroll")) << "the playback scrolls as recorded";
    EXPECT_EQ(GameSave::get("scrollSpeed").asFloat(), 2);
    // GameSave answers with the playback's values here, while the stored record must still hold
    // what the player chose.
    EXPECT_FALSE(stored.get("botplay").asBool()) << "the store keeps the player's values";
    EXPECT_FALSE(stored.get("downscroll").asBool());
    EXPECT_EQ(stored.get("scrollSpeed").asFloat(), 1.3);
    ASSERT_TRUE(runUntil([&] { return current() != "PlayState"; }, 20000, 5));
    EXPECT_EQ(current(), "FreeplayState");
    EXPECT_EQ(PlayState::goods, 5);
    EXPECT_EQ(PlayState::misses, recordedMisses);
    EXPECT_EQ(playback->songScore, recordedScore);
    EXPECT_TRUE(playback->saveNotes.empty()) << "a playback records nothing";
    EXPECT_EQ(replayFiles().count(written), 0u) << "a playback writes no replay";
    EXPECT_FALSE(PlayState::loadRep) << "the next song from free play is played live";

    EXPECT_FALSE(GameSave::flag("botplay"));
    EXPECT_FALSE(GameSave::flag("downscroll"));
    EXPECT_EQ(GameSave::get("scrollSpeed").asFloat(), 1.3);
}

TEST_F(PlayTest, AReplayThatCannotBeWrittenKeepsTheBestScore) {
    fs::path replays = Replay::folder();
    PlaySettings settings;
    startSong(scriptedChart({{1500, 0}}), settings);
    // A replay path that cannot be a file: the folder name as the file's parent is a file.
    auto blocked = std::make_shared<Replay>("na");
    PlayState::rep = blocked;
    // Neither the replays folder nor the player's data folder can be a folder: files stand there.
    fs::remove_all(replays);
    // The temporary stream closes at the end of the statement, so the file already stands there
    // when endSong tries to write.
    std::ofstream(replays.string()) << "x";
    std::ofstream("store") << "x";
    platform::setStorageRoot(scratch.root / "store");
    screen->songScore = 1234;
    screen->endSong();
    platform::setStorageRoot({});
    EXPECT_TRUE(std::any_of(traces.begin(), traces.end(), [](const std::string& t) {
        return t.find("Could not write the replay") != std::string::npos;
    }));
    EXPECT_EQ(Highscore::getScore("Tutorial", 2), 1234);
    frame();
    EXPECT_EQ(current(), "FreeplayState");
}

TEST_F(PlayTest, AScoreThatCannotBeWrittenIsKeptAndPlayGoesOn) {
    startSong(scriptedChart({{1500, 0}}), PlaySettings{});
    flushWorks = false;
    screen->songScore = 900;
    screen->endSong();
    EXPECT_TRUE(std::any_of(traces.begin(), traces.end(), [](const std::string& t) {
        return t.find("Could not write the best scores") != std::string::npos;
    }));
    EXPECT_EQ(Highscore::getScore("Tutorial", 2), 900) << "kept in memory for the next save";
    frame();
    EXPECT_EQ(current(), "FreeplayState");
}

TEST_F(PlayTest, ABotplaySongWritesItsReplayButNoBestScore) {
    PlaySettings settings;
    settings.botplay = true;
    startSong(scriptedChart({{1500, 0}}), settings);
    // Taken after the start, so the one extra file counted below comes from endSong.
    const auto before = replayFiles();
    screen->songScore = 500;
    screen->endSong();
    EXPECT_EQ(replayFiles().size(), before.size() + 1);
    EXPECT_EQ(Highscore::getScore("Tutorial", 2), 0);
    frame();
    EXPECT_EQ(current(), "FreeplayState");
}

TEST_F(PlayTest, AnOffsetTestStoresItsMeanOffsetUnflushedAndReturnsToTheOptions) {
    PlayState::offsetTesting = true;
    startSong(scriptedChart({{1500, 0}}), PlaySettings{});
    screen->offsetTest = 12.34;
    Highscore::saveScore("Tutorial", 1000, 2);  // a better score stands, so the run's score writes nothing
    // Read after saveScore, so that any flush it makes is left out of the comparison.
    const int before = flushes;
    screen->endSong();
    EXPECT_FALSE(PlayState::offsetTesting);
    EXPECT_EQ(GameSave::get("offset").asFloat(), 12.34);
    EXPECT_EQ(flushes, before) << "the offset reaches the disk with the next flush";
    EXPECT_TRUE(runUntil([&] { return current() == "OptionsMenu"; }, 200));
}

}  // namespace
}  // namespace game::test
