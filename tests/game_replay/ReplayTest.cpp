/*
 * Saves and loads replay files in a scratch game folder and checks the exact file text, the trace
 * lines and the values read back. A save takes its notes, song name and speed from the arguments,
 * the settings from GameSave and the time from a manual clock, and falls back to the player's data
 * folder when the game folder refuses the file. A load gets a bare file name, looks in the same
 * two places and ends with a usable record either way, since a refused file leaves the defaults.
 * Clock, trace hook, working folder and storage root are process-wide, so the fixture puts them
 * back after each test.
 */
#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include <sys/stat.h>

#include "engine/core/Trace.h"
#include "platform/assets/Assets.h"
#include "platform/files/Files.h"
#include "platform/runtime/PlayerNotice.h"
#include "platform/store/StorageRoot.h"
#include "platform/time/Clock.h"
#include "sourceQRV/chart/Song.h"
#include "sourceQRV/data/PlayerData.h"
#include "sourceQRV/replay/Replay.h"
#include "sourceQRV/replay/ReplayEntry.h"
#include "tests/game_data/GameTestSupport.h"

namespace game {
namespace {

using platform::Dynamic;
namespace fs = std::filesystem;

// Tests share this frozen world: the working folder is root(), the clock stands still until a test
// advances it, and trace lines land in traces. Because the time is fixed, file names and
// timestamps can be compared as whole strings.
class GameReplayTest : public testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // 1700000000 seconds after the epoch is 2023-11-14 22:13:20 UTC, the timestamp expected
        // throughout. The odd 123 milliseconds show up in file names but not in the timestamp,
        // which stops at whole seconds.
        clock = std::make_shared<platform::ManualClock>(1700000000123.0);
        platform::setClock(clock);
        // The game folder is the working folder, as the game runs.
        previous = fs::current_path();
        fs::current_path(root());
        // Tests write files here directly, so it must exist before they start. A save is not
        // relied on to make it: one test removes it to get a failed write.
        fs::create_directories(Replay::folder());
        savedTrace = vx::traceFunction();
        // The hook captures this fixture, so TearDown has to put the saved one back before the
        // fixture is destroyed. Otherwise the next trace would write into a dead vector.
        vx::traceFunction() = [this](const std::string& line, const vx::TracePosition&) { traces.push_back(line); };
    }
    void TearDown() override {
        vx::traceFunction() = savedTrace;
        platform::setClock(nullptr);
        // One test points the storage root at a plain file. Resetting it here covers that test
        // even when an ASSERT leaves it early.
        platform::setStorageRoot({});
        // The working folder must leave root() before the base class tears down what it set up
        // there.
        fs::current_path(previous);
        GameTest::TearDown();
    }

    // Builds the least a save needs: a song name, no sections and a speed. The speed is set on the
    // record afterwards because create is not given one here.
    static ChartSong chart(const std::string& song, double speed) {
        ChartSong c = Song::create(song, Dynamic::array(), 100);
        c.record.set("speed", speed);
        return c;
    }
    std::vector<std::string> replayFiles() const {
        std::vector<std::string> names;
        for (const auto& e : platform::files::list(Replay::folder())) names.push_back(e.name);
        return names;
    }
    std::string read(const std::string& name) {
        return platform::files::readText(Replay::folder() / name).value_or("(missing)");
    }

    // Shared with the platform, so advancing it in a test also moves the time the game code sees.
    std::shared_ptr<platform::ManualClock> clock;
    std::vector<std::string> traces;
    vx::TraceFunction savedTrace;
    fs::path previous;
};

TEST_F(GameReplayTest, SavedFileIsExactAndReadsBack) {
    GameSave::set("scrollSpeed", 1);
    GameSave::set("downscroll", true);
    Replay recorder("na");
    // A scrollSpeed of 1 is not above 1, so noteSpeed comes from the chart: 2.2. The file name
    // keeps the spelling "Dad Battle", while the record inside holds "dad battle".
    ASSERT_TRUE(recorder.SaveReplay({100, 250.5, 1234.56, 3000}, chart("Dad Battle", 2.2), 2));

    const std::string name = "replay-Dad Battle-time1700000000123.vexoReplay";
    EXPECT_EQ(replayFiles(), std::vector<std::string>{name});
    // The whole text is compared, so the order of the fields and the way numbers are written (100
    // without a fraction, 250.5 with one) are part of what is fixed here. Changing either breaks
    // this test even if loading still works.
    EXPECT_EQ(read(name),
              R"({"timestamp":"2023-11-14 22:13:20","noteSpeed":2.2,"replayGameVer":"1.0",)"
              R"("songNotes":[100,250.5,1234.56,3000],"isDownscroll":true,"songDiff":2,"songName":"dad battle"})");
    // Saving leaves the recorder's own record alone.
    EXPECT_EQ(recorder.replay.get("songName").str(), "Tutorial");

    auto loaded = Replay::LoadReplay(name);
    EXPECT_EQ(loaded->path, name);
    EXPECT_EQ(loaded->replay.get("songName").str(), "dad battle");
    EXPECT_EQ(loaded->replay.get("songDiff").asInt(), 2);
    EXPECT_EQ(loaded->replay.get("noteSpeed").asFloat(), 2.2);
    EXPECT_TRUE(loaded->replay.get("isDownscroll").asBool());
    EXPECT_EQ(loaded->replay.get("songNotes").size(), 4u);
    EXPECT_EQ(loaded->replay.get("songNotes").at(2).asFloat(), 1234.56);
    EXPECT_EQ(loaded->replay.get("timestamp").str(), "2023-11-14 22:13:20");
    EXPECT_EQ(traces.back(), "basic replay data:\nSong Name: dad battle\nSong Diff: 2\nNotes Length: 4");
}

TEST_F(GameReplayTest, NoteSpeedIsTheSettingOnlyAbove1) {
    // Each pair is the setting and the speed expected with a chart speed of 1.7. The setting wins
    // from just above 1 (1.01 gives 1.01), while exactly 1, anything lower and an unset value fall
    // back to the chart.
    const std::pair<Dynamic, double> cases[] = {{1, 1.7}, {2.5, 2.5}, {0.8, 1.7}, {nullptr, 1.7}, {1.01, 1.01}};
    for (const auto& [setting, speed] : cases) {
        GameSave::set("scrollSpeed", setting);
        // One millisecond more per case gives each save its own file name, from ...124 to ...128,
        // so a case cannot read the file of the one before it.
        clock->advance(1);
        ASSERT_TRUE(Replay("na").SaveReplay({}, chart("Bopeebo", 1.7), 1));
        std::string text =
            read("replay-Bopeebo-time" + std::to_string(static_cast<long long>(clock->epochMs())) + ".vexoReplay");
        // The closing comma is part of the search: without it 1.7 would also match a longer number
        // such as 1.75.
        EXPECT_NE(text.find("\"noteSpeed\":" + platform::writeJson(speed) + ","), std::string::npos) << text;
    }
}

// The file name is made of the song and the millisecond, so two saves of one song on a stopped
// clock meet in one file. The later notes must win, without a second file or a mix of both.
TEST_F(GameReplayTest, SameMillisecondReplacesTheFile) {
    Replay("na").SaveReplay({1}, chart("Bopeebo", 1), 1);
    Replay("na").SaveReplay({1, 2}, chart("Bopeebo", 1), 1);
    ASSERT_EQ(replayFiles().size(), 1u);
    EXPECT_NE(read(replayFiles()[0]).find("[1,2]"), std::string::npos);
}

TEST_F(GameReplayTest, SongNamesCannotLeadTheFileOutOfTheFolder) {
    // Slash, backslash, colon and the zero byte each become an underscore, while dots stay:
    // "../../evil" turns into ".._.._evil", which is one plain name. The last song is built with
    // an explicit length because a C string would end at its zero byte.
    const std::pair<std::string, std::string> cases[] = {
        {"../../evil", "replay-.._.._evil-time1700000000123.vexoReplay"},
        {"C:\\x/y", "replay-C__x_y-time1700000000123.vexoReplay"},
        {std::string("a\0b", 3), "replay-a_b-time1700000000123.vexoReplay"},
    };
    for (const auto& [song, file] : cases) {
        ASSERT_TRUE(Replay("na").SaveReplay({}, chart(song, 1), 1));
        EXPECT_TRUE(platform::files::isFile(Replay::folder() / file)) << file;
    }
    EXPECT_EQ(replayFiles().size(), 3u);
    // The replays folder lies two levels below the root, so this is where the two steps up in
    // "../../evil" would lead.
    EXPECT_FALSE(fs::exists(root() / "evil-time1700000000123.vexoReplay"));
}

TEST_F(GameReplayTest, AReplayThatCannotBeWrittenIsLoggedAndPlayGoesOn) {
    // Both places have to fail here. The replays folder is gone, and the storage root becomes a
    // regular file, below which no fallback folder can be created.
    fs::remove_all(Replay::folder());
    platform::files::writeText(root() / "store", "a file where the player's data folder should be");
    platform::setStorageRoot(root() / "store");
    std::vector<std::string> told;
    platform::setPlayerNoticeListener([&told](const std::string& message) { told.push_back(message); });
    EXPECT_FALSE(Replay("na").SaveReplay({1, 2}, chart("Bopeebo", 1), 1));
    // The listener refers to the local vector told, so it is removed before the first ASSERT,
    // which would return from the test at once and leave it pointing at a dead object.
    platform::setPlayerNoticeListener(nullptr);
    ASSERT_FALSE(traces.empty());
    EXPECT_NE(traces.back().find("Could not write the replay"), std::string::npos);
    ASSERT_EQ(told.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The notice names the path in the game folder, not the fallback, and the reason after the
    // colon is left open because it depends on the system.
    EXPECT_EQ(
        told[0].rfind("Could not write the replay assets/replays/replay-Bopeebo-time1700000000123.vexoReplay: ", 0), 0u)
        << told[0];
}

// Song names of any length keep their replay: the file's name is cut (never inside a character),
// and the name inside the file stays whole.
TEST_F(GameReplayTest, ALongSongNameKeepsItsReplayUnderAShortenedFileName) {
    const std::string eacute = "\xC3\xA9";
    // Uncut, the first name would give 7 + 234 + 18 + 11 = 270 bytes. In the second, the two-byte
    // letter fills bytes 160 and 161, right where the cut falls.
    const std::string names[] = {std::string(234, 'w'), std::string(159, 'a') + eacute + "tail", std::string(1000, 'x'),
                                 std::string(160, 'b')};
    for (const std::string& song : names) {
        SCOPED_TRACE(song.size());
        // Emptied for each name, so that the listing below must hold exactly the one new file.
        fs::remove_all(Replay::folder());
        fs::create_directories(Replay::folder());
        const std::string file = Replay::fileName(song, clock->epochMs());
        EXPECT_LE(file.size() + 10, 255u) << "with the temporary suffix of a write";
        // Dropping the 7 characters of "replay-" and everything from "-time" leaves the song's
        // part, which has to be an unchanged beginning of the real name.
        EXPECT_TRUE(song.starts_with(file.substr(7, file.find("-time") - 7)));
        ASSERT_TRUE(Replay("na").SaveReplay({5}, chart(song, 1), 1));
        ASSERT_EQ(replayFiles(), std::vector<std::string>{file});
        EXPECT_EQ(Replay::LoadReplay(file)->replay.get("songName").str(), song);
    }
    // The sum is "replay-" 7, the letters 159, "-time1" 6 and ".vexoReplay" 11, so the letter at
    // the cut is dropped whole instead of leaving its first byte behind.
    EXPECT_EQ(Replay::fileName(std::string(159, 'a') + eacute + "tail", 1).size(), 7 + 159 + 6 + 11u)
        << "the two bytes of one letter go together";
}

// A game folder that cannot be written (a file stands where the replays folder should be, which
// stops root too): the replay goes below the player's data folder, is listed and plays from there.
TEST_F(GameReplayTest, AGameFolderThatCannotBeWrittenKeepsTheReplayInThePlayersDataFolder) {
    fs::remove_all(Replay::folder());
    platform::files::writeText(Replay::folder(), "not a folder");
    ASSERT_TRUE(Replay("na").SaveReplay({7, 8}, chart("Bopeebo", 1), 2));
    const std::string name = "replay-Bopeebo-time1700000000123.vexoReplay";
    // inPlayerData turns a folder of the game into its counterpart below the player's data folder;
    // the file name stays the same. That is why the load further down needs nothing but the name.
    const fs::path kept = inPlayerData(Replay::folder()) / name;
    ASSERT_TRUE(platform::files::isFile(kept));
    ASSERT_FALSE(traces.empty());
    EXPECT_NE(traces.back().find("kept in " + kept.string() + " instead"), std::string::npos) << traces.back();

    const auto entries = readKeptReplays();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].fileName, name);
    EXPECT_EQ(Replay::LoadReplay(name)->replay.get("songNotes").size(), 2u);
}

TEST_F(GameReplayTest, TheListHoldsBothFoldersGameFolderFirstAndANameOnce) {
    const std::string record = R"({"songName":"bopeebo","songDiff":2})";
    platform::files::writeText(Replay::folder() / "b-time1.vexoReplay", record);
    platform::files::writeText(Replay::folder() / "both-time1.vexoReplay", record);
    const fs::path kept = inPlayerData(Replay::folder());
    fs::create_directories(kept);
    platform::files::writeText(kept / "a-time1.vexoReplay", record);
    // The same name with another song inside, so the result tells which of the two copies was
    // read.
    platform::files::writeText(kept / "both-time1.vexoReplay", R"({"songName":"south"})");
    std::vector<std::string> names;
    for (const auto& entry : readKeptReplays()) names.push_back(entry.fileName + " " + entry.songName);
    // "a" comes after "b" and "both": the game folder's files go first as a group, and the list is
    // not sorted across the two folders. "both" appears once, with the game folder's song.
    EXPECT_EQ(names, (std::vector<std::string>{"b-time1.vexoReplay bopeebo", "both-time1.vexoReplay bopeebo",
                                               "a-time1.vexoReplay bopeebo"}));
    EXPECT_EQ(Replay::LoadReplay("both-time1.vexoReplay")->replay.get("songName").str(), "bopeebo")
        << "the game folder's file of a name in both";
}

// The game runs from its own folder: the load line names the file by its full path.
TEST_F(GameReplayTest, TheLoadLineNamesTheFileFromTheWorkingFolder) {
    const fs::path before = fs::current_path();
    fs::current_path(root());
    platform::Assets::setBaseFolder(".");
    Replay::LoadReplay("missing.vexoReplay");
    // Read back from the system instead of using root(), because the two can be spelled
    // differently when a symbolic link is on the way.
    const fs::path working = fs::current_path();
    fs::current_path(before);
    ASSERT_FALSE(traces.empty());
    EXPECT_EQ(traces.front(), "loading " + working.string() + "/assets/replays/missing.vexoReplay replay...");
}

TEST_F(GameReplayTest, RefusedFilesKeepTheDefaults) {
    const std::string good =
        R"({"timestamp":"x","noteSpeed":2,"replayGameVer":"1.0","songNotes":[5],"isDownscroll":true,)"
        R"("songDiff":0,"songName":"bopeebo"})";
    // A perfectly valid replay one level above the folder. If "../outside.vexoReplay" were
    // followed it would load as "bopeebo", so the defaults below prove that the path was refused
    // and not the content.
    platform::files::writeText(root() / "assets" / "outside.vexoReplay", good);
    // The cases cover names that are missing or lead elsewhere, text that is not a JSON object,
    // and well-formed records whose song name holds a path or a drive. The last kind is refused as
    // a whole, not just in its song name.
    const std::pair<std::string, std::string> cases[] = {
        {"missing.vexoReplay", ""},
        {"../outside.vexoReplay", ""},
        {"/etc/passwd", ""},
        {"broken.vexoReplay", R"({"songName":"bopeebo",)"},
        {"empty.vexoReplay", ""},
        {"array.vexoReplay", "[1,2,3]"},
        {"escape.vexoReplay", R"({"songName":"../../secret","songDiff":1,"songNotes":[]})"},
        {"drive.vexoReplay", R"({"songName":"C:evil","songNotes":[]})"},
    };
    for (const auto& [name, text] : cases) {
        // An empty text means that no file is written, except for "empty.vexoReplay", which has to
        // exist with zero bytes.
        if (!text.empty() || name == "empty.vexoReplay") platform::files::writeText(Replay::folder() / name, text);
        traces.clear();
        auto rep = Replay::LoadReplay(name);
        EXPECT_EQ(rep->replay.get("songName").str(), "Tutorial") << name;
        EXPECT_EQ(rep->replay.get("songDiff"), Dynamic(1)) << name;
        EXPECT_EQ(rep->replay.get("noteSpeed"), Dynamic(1.5)) << name;
        EXPECT_EQ(rep->replay.get("songNotes").size(), 0u) << name;
        EXPECT_EQ(rep->replay.get("replayGameVer").str(), "1.0") << name;
        EXPECT_EQ(rep->replay.get("timestamp").str(), "2023-11-14 22:13:20") << name;
        // The lines are the "loading" one, the "failed!" one with its reason, and a closing one. A
        // refused load therefore still runs to its end and returns a record.
        ASSERT_EQ(traces.size(), 3u) << name;
        EXPECT_EQ(traces[1].rfind("failed!\n", 0), 0u) << traces[1];
    }
}

TEST_F(GameReplayTest, FilesPastTheSizeLimitAreRefusedNamingTheLimitInPlayAndInTheList) {
    const std::string good = R"({"songName":"bopeebo","songDiff":0,"songNotes":[5]})";
    const std::uint64_t limit = Replay::kMaxFileBytes;
    // The field read is the expected answer of both readers, the one used in play and the one
    // behind the list.
    struct Case {
        const char* name;
        std::uint64_t size;  // padded with spaces up to one byte past the limit, beyond that sparse
        bool read;
    };
    const Case cases[] = {
        {"at.vexoReplay", limit, true},
        {"over.vexoReplay", limit + 1, false},
        {"huge.vexoReplay", 200u << 20, false},
    };
    for (const Case& c : cases) {
        const fs::path file = Replay::folder() / c.name;
        if (c.size <= limit + 1) {
            // Spaces after the closing brace keep the JSON valid, so the size alone decides:
            // exactly the limit is read, one byte more is refused.
            platform::files::writeText(file, good + std::string(c.size - good.size(), ' '));
        } else {
            platform::files::writeText(file, good);
            // 200u << 20 is 209715200 bytes. Growing the file this way avoids building a string of
            // that size in memory.
            fs::resize_file(file, c.size);
        }
        traces.clear();
        auto rep = Replay::LoadReplay(c.name);
        EXPECT_EQ(rep->replay.get("songName").str(), c.read ? "bopeebo" : "Tutorial") << c.name;
        // Name and limit must stand in the same trace line. For the file exactly at the limit, no
        // such line may appear.
        const bool said = std::any_of(traces.begin(), traces.end(), [&](const std::string& t) {
            return t.find(c.name) != std::string::npos && t.find("the limit is 8 MiB") != std::string::npos;
        });
        EXPECT_EQ(said, !c.read) << c.name;
        // Cleared again so that the message checked below comes from the list and not from the
        // load above.
        traces.clear();
        EXPECT_EQ(readReplayEntry(Replay::folder(), c.name).has_value(), c.read) << c.name;
        if (!c.read) {
            ASSERT_FALSE(traces.empty()) << c.name;
            EXPECT_NE(traces.back().find("the limit is 8 MiB"), std::string::npos) << traces.back();
        }
    }
}

TEST_F(GameReplayTest, OnlyRegularFilesOfTheFolderAreRead) {
    const std::string good = R"({"songName":"bopeebo","songDiff":0,"songNotes":[5]})";
    platform::files::writeText(root() / "assets" / "outside.vexoReplay", good);
    platform::files::writeText(Replay::folder() / "inside.vexoReplay", good);
    fs::create_symlink(root() / "assets" / "outside.vexoReplay", Replay::folder() / "out.vexoReplay");
    fs::create_symlink(Replay::folder() / "inside.vexoReplay", Replay::folder() / "in.vexoReplay");
    // A plain open of a FIFO for reading waits until someone writes to it, so a loader that did
    // not look at the file's type first could hang here.
    ASSERT_EQ(::mkfifo((Replay::folder() / "fifo.vexoReplay").c_str(), 0600), 0);
    // "in" points at a good file inside the folder and is refused all the same: being a link is
    // what counts, not where it leads.
    const std::pair<std::string, std::string> cases[] = {
        {"out.vexoReplay", "Is a symbolic link"},
        {"in.vexoReplay", "Is a symbolic link"},
        {"fifo.vexoReplay", "Is a FIFO, not a regular file"},
    };
    for (const auto& [name, why] : cases) {
        traces.clear();
        auto rep = Replay::LoadReplay(name);
        EXPECT_EQ(rep->replay.get("songName").str(), "Tutorial") << name;
        ASSERT_EQ(traces.size(), 3u) << name;
        EXPECT_NE(traces[1].find(why), std::string::npos) << traces[1];
    }
    // The target of the refused link loads under its own name, so the content was not the reason.
    EXPECT_EQ(Replay::LoadReplay("inside.vexoReplay")->replay.get("songName").str(), "bopeebo");
}

// Fields are judged one by one, unlike the refused files above. The text "lots" becomes an empty
// array, the number 1 is no boolean and gives false, 2.0 is accepted as difficulty 2, and the
// older version text is kept. The missing timestamp is filled from the clock.
TEST_F(GameReplayTest, MissingOrMistypedFieldsTakeTheDefaultsAndExtraOnesStay) {
    platform::files::writeText(Replay::folder() / "old.vexoReplay",
                               R"({"songName":"fresh","songNotes":"lots","songDiff":2.0,"replayGameVer":"0.9",)"
                               R"("isDownscroll":1,"extra":[1]})");
    auto rep = Replay::LoadReplay("old.vexoReplay");
    EXPECT_EQ(rep->replay.get("songName").str(), "fresh");
    EXPECT_EQ(rep->replay.get("songDiff").asInt(), 2);
    EXPECT_EQ(rep->replay.get("replayGameVer").str(), "0.9");
    EXPECT_TRUE(rep->replay.get("songNotes").isArray());
    EXPECT_EQ(rep->replay.get("songNotes").size(), 0u);
    EXPECT_EQ(rep->replay.get("isDownscroll"), Dynamic(false));
    EXPECT_EQ(rep->replay.get("noteSpeed"), Dynamic(1.5));
    EXPECT_EQ(rep->replay.get("timestamp").str(), "2023-11-14 22:13:20");
    EXPECT_EQ(rep->replay.get("extra").size(), 1u);
}

}  // namespace
}  // namespace game
