/*
 * Plays songs over a scratch mod folder with faulty files in it, and checks both the wording of
 * what the player is told and that play goes on. SetUp collects the notices in a vector and lays
 * the mod folder over the asset tree; a test then writes its files, starts a song or reads a
 * chart, and searches the vector. Files must be written before the start that should read them.
 * Messages add up within a test, so some tests clear them between two starts or reads.
 */
#include <fstream>
#include <string>
#include <vector>

#include "engine/sound/VxSound.h"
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
        // The empty script is wanted for its side effects: useScript builds the scratch tree and
        // sets the overlay, without which files written later would not be looked for under
        // mods/script.
        useScript("");
    }
    void TearDown() override {
        // The listener captures this, so it has to go before the fixture does; a later notice
        // would otherwise be pushed into a destroyed vector.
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
        // The fields are spliced in right before "notes", so a non-empty string must end with a
        // comma. At 120 beats a minute a 16-step section lasts 2000 ms, which is where the second
        // section's notes begin.
        write("data/lullaby/lullaby-hard.json", R"({"song": {"song": "Lullaby", "bpm": 120, "speed": 1.5, )" + fields +
                                                    R"("notes": [
                   {"lengthInSteps": 16, "mustHitSection": false, "sectionNotes": [[0, 0, 0], [500, 1, 0]]},
                   {"lengthInSteps": 16, "mustHitSection": true, "sectionNotes": [[2000, 0, 0], [2500, 3, 0]]}]}})");
    }
    void startLullaby() {
        PlaySettings settings;
        settings.botplay = true;
        // Difficulty 2 is read from the "-hard" file, the one writeChart fills.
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
    writeChart(R"("needsVoices": true, )");
    write("songs/lullaby/inst.ogg", "misnamed");  // the game reads Inst.ogg
    // copy_file makes no folders, but the write above has already made songs/lullaby. The vocals
    // are a real sound because the test checks that they play without an instrumental.
    fs::copy_file(fs::path(VEXO_ASSET_TREE) / "assets/songs/bopeebo/Voices.ogg", modFile("songs/lullaby/Voices.ogg"));
    startLullaby();
    ASSERT_TRUE(runToSongTime(1000)) << "the clock runs";
    EXPECT_TRUE(told("mods/script/songs/lullaby/Inst.ogg")) << "the file looked for:\n" << allNotices();
    EXPECT_TRUE(told("The song Lullaby has no playable music")) << allNotices();
    ASSERT_TRUE(screen->vocals && screen->vocals->get_playing());

    // A pause and back: the vocals follow the song's own clock again.
    auto press = [&](int32_t key) {
        // The frame with the key up ends the press, so the second ENTER counts as a new one and
        // not as a key still held.
        keyDown(key);
        frame();
        keyUp(key);
        frame();
    };
    press(vx::VxKey::ENTER);
    ASSERT_TRUE(runUntil([&] { return screen->subState != nullptr; }, 60)) << "the pause menu";
    press(vx::VxKey::ENTER);
    ASSERT_TRUE(runUntil([&] { return screen->subState == nullptr; }, 60));
    const double resumedAt = Conductor::songPosition;
    frame();
    EXPECT_GT(Conductor::songPosition, resumedAt);
    EXPECT_TRUE(screen->vocals->get_playing()) << "the vocals play on after the pause";

    // With no instrumental to finish, the end has to come from the song's own clock.
    EXPECT_TRUE(runUntil([&] { return current() != "PlayState"; }, 60 * 10)) << "the song ends";
    EXPECT_EQ(current(), "FreeplayState");
}

// The song screen's line about the script names the mod's file, or where it was looked for.
TEST_F(ModMistakesTest, TheScriptLineNamesTheModsFile) {
    writeChart("");
    startLullaby();
    EXPECT_TRUE(traced("Mod chart: false - mods/script/data/lullaby/modchart.lua, assets/data/lullaby/modchart.lua"));
    // Even an empty file counts as a script: the traced line turns from false to true and names
    // only the path that was found.
    write("data/lullaby/modchart.lua", "");
    traces.clear();
    startLullaby();
    EXPECT_TRUE(traced("Mod chart: true - mods/script/data/lullaby/modchart.lua"));
}

TEST_F(ModMistakesTest, AScriptErrorIsToldOnceNamingTheScriptAndTheSongGoesOn) {
    // Indexing the nil x fails on the script's third line, hence the ":3:" expected below. The
    // hook is due again and again up to 3000 ms, yet a single notice is allowed.
    useScript("function update(elapsed)\n  local x = nil\n  return x.y\nend\n");
    PlaySettings settings;
    settings.botplay = true;
    startSong(chartOf(kSong, 2), settings);
    ASSERT_TRUE(runToSongTime(3000));
    ASSERT_EQ(notices.size(), 1u) << allNotices();
    EXPECT_EQ(notices[0].rfind("Lua error in update: ", 0), 0u) << notices[0];
    EXPECT_NE(notices[0].find("mods/script/data/bopeebo/modchart.lua:3:"), std::string::npos) << notices[0];
}

TEST_F(ModMistakesTest, KeysTheGameDoesNotReadAreNamedAndTheChartIsStillRead) {
    write("data/lullaby/lullaby-hard.json", R"({"song": {"song": "Lullaby", "bpm": 120, "speeed": 2, "notes": [
        {"lengthInSteps": 16, "sectionNote": [[0, 0, 0]]},
        {"lengthInSteps": 16, "sectionNotes": [[2000, 0, 0]], "sectionNote": [], "mustHit": true}]},
        "extra": 1})");
    const ChartSong chart = chartOf("Lullaby", 2);
    ASSERT_EQ(notices.size(), 1u) << allNotices();
    // Keys are named from the outside in: beside "song", inside it, then by section. A repeated
    // key is named once, at its first place: "sectionNote" stands in sections 0 and 1, but only
    // section 0 is given.
    EXPECT_EQ(notices[0],
              "The chart mods/script/data/lullaby/lullaby-hard.json has keys the game does not read "
              "(ignored): \"extra\" (beside \"song\"), \"speeed\", \"sectionNote\" (section 0), "
              "\"mustHit\" (section 1)");
    EXPECT_EQ(chart.sectionCount(), 2u);
    EXPECT_EQ(chart.section(1).sectionNotes().size(), 1u);

    // A chart of many unknown keys names a bounded few.
    std::string fields;
    for (int i = 0; i < 1000; ++i) fields += "\"k" + std::to_string(i) + "\": 0, ";
    writeChart(fields);
    notices.clear();
    chartOf("Lullaby", 2);
    ASSERT_EQ(notices.size(), 1u);
    // The first ten keys, k0 to k9, are named, which leaves 1000 - 10 = 990.
    EXPECT_NE(notices[0].find("\"k9\" and 990 more"), std::string::npos) << notices[0];
    EXPECT_LT(notices[0].size(), 300u);
}

// An unknown name stays undrawn, as the game has always built it, but is told; a script's swap
// to one keeps the camera on the singer's place.
TEST_F(ModMistakesTest, AnUnknownCharacterNameIsToldAndTheCameraStaysOnTheStage) {
    const std::string unknown = "There is no character \"daad\" (named by ";
    const std::string rest = "); it is not drawn. The characters are: bf, ";
    PlaySettings settings;
    settings.botplay = true;
    // This run without a swap gives the camera position to compare with. The scripted run stops at
    // the same song time, so the camera should be on the same singer's turn.
    startSong(chartOf(kSong, 2), settings);
    ASSERT_TRUE(runToSongTime(3000));
    const double followX = screen->camFollow->x, followY = screen->camFollow->y;
    EXPECT_TRUE(notices.empty()) << allNotices();

    useScript("function start()\n  local x = 1\n  changeDadCharacter('daad')\nend");
    startSong(chartOf(kSong, 2), settings);
    ASSERT_TRUE(runToSongTime(3000));
    EXPECT_TRUE(told(unknown + "the script mods/script/data/bopeebo/modchart.lua, line 3" + rest)) << allNotices();
    EXPECT_EQ(PlayState::dad->curCharacter, "daad");
    EXPECT_EQ(screen->camFollow->x, followX) << "the camera turns where the opponent stood";
    EXPECT_EQ(screen->camFollow->y, followY);

    notices.clear();
    useScript("");
    writeChart(R"("player1": "bf", "player2": "daad", "gfVersion": "gf", "stage": "stage", )");
    startLullaby();
    ASSERT_TRUE(runToSongTime(1000)) << "the song plays on";
    const std::string chart = "the chart mods/script/data/lullaby/lullaby-hard.json";
    EXPECT_TRUE(told(unknown + chart + rest)) << allNotices();
    EXPECT_TRUE(
        told("There is no icon \"daad\" (named by " + chart + "); the icon of \"bf\" is shown. The icons are: bf, "))
        << allNotices();
}

TEST_F(ModMistakesTest, AnAtlasWithoutTheAnimationNamesTheGamePlaysIsToldNamingItsFile) {
    const fs::path pack = fs::path(VEXO_ASSET_TREE) / "assets/images/characters";
    fs::create_directories(modFile("images/characters"));
    fs::copy_file(pack / "DADDY_DEAREST.png", modFile("images/characters/DADDY_DEAREST.png"));
    std::ifstream in(pack / "DADDY_DEAREST.xml");
    std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The new name is shorter and no longer holds the searched text, so searching on from the same
    // place comes to an end. 14 is the length of "Dad idle dance".
    for (auto at = xml.find("Dad idle dance"); at != std::string::npos; at = xml.find("Dad idle dance", at))
        xml.replace(at, 14, "Dad idle");
    write("images/characters/DADDY_DEAREST.xml", xml);
    PlaySettings settings;
    settings.botplay = true;
    startSong(chartOf(kSong, 2), settings);
    EXPECT_TRUE(
        told("The atlas mods/script/images/characters/DADDY_DEAREST.xml of the character \"dad\" has no "
             "frames named for: idle (\"Dad idle dance\")"))
        << allNotices();
}

}  // namespace
}  // namespace game::test
