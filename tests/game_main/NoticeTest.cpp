/*
 * Checks the band that tells the player about failed saves and unusable files. A failed flush or a
 * vx::tellPlayer call reaches the root's Notice, which becomes visible for Notice::kShownMs and
 * then hides. Time passes through frames(), which moves the manual clock, so the waits are worked
 * out as frame counts. While a song is played the band stays hidden and keeps its messages for the
 * next screen.
 */
#include <optional>

#include "engine/core/Trace.h"
#include "engine/core/VxKey.h"
#include "engine/input/keyboard/VxKeyboard.h"
#include "engine/save/VxSave.h"
#include "sourceQRV/chart/Song.h"
#include "sourceQRV/main/Notice.h"
#include "sourceQRV/menus/FreeplayState.h"
#include "sourceQRV/play/PlayState.h"
#include "tests/game_main/MainFixture.h"
#include "tests/platform_files/FileSizeLimit.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// How a save folder stops taking writes.
enum class Failure { FolderIsAFile, DiskFull };

// Runs once for each Failure value; the parameter picks how the save folder is made to fail.
class SaveNoticeTest : public MainTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(SaveNoticeTest, TheFirstFailedSaveIsToldOnScreenOnceAndTheGameGoesOn) {
    Main::main(stage);
    Main& root = Main::find(stage);
    ASSERT_TRUE(root.notice);
    const Notice& notice = *root.notice;
    EXPECT_FALSE(notice.visible()) << "nothing to tell before a save fails";
    frames(10);

    // Empty in the folder case; in the other it holds the limit until reset() below lifts it.
    std::optional<FileSizeLimit> full;
    if (GetParam() == Failure::FolderIsAFile) {
        // With a plain file where the folder was, nothing can be created under that path.
        fs::remove_all(scratch / "save" / "bramblecat42");
        std::ofstream(scratch / "save" / "bramblecat42") << "x";
    } else {
        full.emplace(1);
    }
    GameSave::set("downscroll", true);
    EXPECT_FALSE(GameSave::flush());
    ASSERT_TRUE(notice.visible());
    EXPECT_NE(notice.text().find("could not be saved"), std::string::npos) << notice.text();
    EXPECT_NE(notice.text().find("bramblecat42"), std::string::npos) << "the reason names the file: " << notice.text();
    EXPECT_LE(notice.y() + notice.height(), 720.0 + 1e-9) << "inside the window";
    EXPECT_GT(notice.height(), 0);
    EXPECT_EQ(root.getChildAt(root.numChildren() - 1), root.notice.get()) << "above the game and the counter";

    const std::string first = notice.text();
    EXPECT_FALSE(vx::VxG::save->flush()) << "a second failure, from the engine's own save";
    EXPECT_EQ(notice.text(), first);
    // One second is stage.frameRate() frames, 120 by default, so this covers the showing time; the
    // two extra frames get past its end.
    frames(int(Notice::kShownMs / 1000 * stage.frameRate()) + 2);
    EXPECT_FALSE(notice.visible()) << "hidden once its time is over";
    EXPECT_FALSE(vx::VxG::save->flush());
    frames(2);
    EXPECT_FALSE(notice.visible()) << "told once";
    full.reset();
    EXPECT_EQ(vx::VxG::get_state()->className(), "TitleState") << "the game goes on";
    EXPECT_TRUE(GameSave::get("downscroll").asBool()) << "the changed setting is kept in memory";
}

INSTANTIATE_TEST_SUITE_P(Folders, SaveNoticeTest, ::testing::Values(Failure::FolderIsAFile, Failure::DiskFull),
                         [](const ::testing::TestParamInfo<Failure>& info) {
                             return std::string(info.param == Failure::FolderIsAFile ? "folderIsAFile" : "diskFull");
                         });

TEST(SaveNoticeBand, TheBandHoldsTheWholeWrappedText) {
    platform::FontLibrary::setAssetRoot(VEXO_ASSET_TREE);
    Notice notice(640, 480);
    // The 321 characters hold a single space, so wrapping at spaces alone would give at most two
    // lines.
    notice.saveFailed(std::string(300, 'w') + " " + std::string(20, 'x'));
    ASSERT_TRUE(notice.visible());
    const auto* text = dynamic_cast<const platform::TextField*>(notice.getChildAt(0));
    ASSERT_TRUE(text);
    EXPECT_GT(text->textHeight(), 30) << "several lines";
    EXPECT_LE(notice.y() + text->y() + text->height(), 480.0 + 1e-9);
    EXPECT_GE(notice.height(), text->height());
}

// A problem with a player's file reaches the band of the running game; the band keeps the
// latest few, never twice the same, each cut to a bounded length.
TEST_F(MainTest, ThePlayersFileProblemsAreToldOnTheBand) {
    Main::main(stage);
    const Notice& notice = *Main::find(stage).notice;
    frames(2);
    vx::tellPlayer("The chart mods/introMod/data/x/x.json cannot be loaded");
    ASSERT_TRUE(notice.visible());
    EXPECT_EQ(notice.text(), "The chart mods/introMod/data/x/x.json cannot be loaded");
    // The band starts with the chart message. The second "one" is dropped and the first keeps its
    // place, so after "two" the list is chart, one, two; "three" then pushes out chart and "four"
    // pushes out "one".
    for (const char* message : {"one", "two", "one", "three", "four"}) vx::tellPlayer(message);
    EXPECT_EQ(notice.text(), "two\nthree\nfour") << "the latest three, none repeated";
    vx::tellPlayer(std::string(100000, 'w'));
    EXPECT_LT(notice.text().size(), 2 * Notice::kMaxMessageChars);
    EXPECT_LE(notice.y() + notice.height(), 720.0 + 1e-9);
    frames(int(Notice::kShownMs / 1000 * stage.frameRate()) + 2);
    EXPECT_FALSE(notice.visible());
    // "four" was on the band before it hid; it is accepted again, and stands alone, because hiding
    // ends the old list.
    vx::tellPlayer("four");
    EXPECT_EQ(notice.text(), "four") << "a new showing starts afresh";
}

// The band never covers a song's play: a menu's notice and one raised during the song wait
// until the song screen is left, then show for their whole time.
TEST_F(MainTest, ASongScreenHoldsTheBandBackUntilItIsLeft) {
    Main::main(stage);
    PlayerSettings::init();
    const Notice& notice = *Main::find(stage).notice;
    frames(2);
    vx::tellPlayer("from the menu");
    ASSERT_TRUE(notice.visible());

    PlayState::SONG = std::make_shared<ChartSong>(Song::loadFromJson("bopeebo", "bopeebo"));
    PlayState::isStoryMode = false;
    Paths::setCurrentLevel("week1");
    auto song = std::make_shared<PlayState>();
    vx::VxG::switchState(song);
    // The switch takes some frames; the loop stops at 60, and the assertion after it catches a
    // switch that did not come.
    for (int i = 0; i < 60 && vx::VxG::get_state() != song; ++i) frames(1);
    ASSERT_EQ(vx::VxG::get_state(), song);
    EXPECT_FALSE(notice.visible()) << "hidden over the song";
    vx::tellPlayer("during the song");
    frames(int(Notice::kShownMs / 1000 * stage.frameRate()) + 2);
    EXPECT_FALSE(notice.visible()) << "still held";

    auto menu = std::make_shared<FreeplayState>();
    vx::VxG::switchState(menu);
    for (int i = 0; i < 60 && vx::VxG::get_state() != menu; ++i) frames(1);
    ASSERT_EQ(vx::VxG::get_state(), menu);
    ASSERT_TRUE(notice.visible()) << "shown once the song is left";
    EXPECT_EQ(notice.text(), "from the menu\nduring the song");
    // Ten frames before the end the band still shows; 12 more pass the end by two. Time spent over
    // the song has not been counted.
    frames(int(Notice::kShownMs / 1000 * stage.frameRate()) - 10);
    EXPECT_TRUE(notice.visible()) << "for its whole time";
    frames(12);
    EXPECT_FALSE(notice.visible());
}

// The launcher starts the game without a terminal: a refused mod chart is told on the band,
// naming the mod's file and the place of the fault, and free play stays.
TEST_F(MainTest, AChartRefusedInFreePlayIsToldOnTheBand) {
    const fs::path tree = scratch / "tree";
    fs::create_directories(tree / "mods/introMod/data/broken");
    // Links the pack's entries into a scratch tree, so the bad charts stand beside the real assets
    // without touching the pack. The pack may hold no mods entry of its own: the link would clash
    // with the folder made above and throw.
    for (const auto& entry : fs::directory_iterator(VEXO_ASSET_TREE))
        fs::create_directory_symlink(entry.path(), tree / entry.path().filename());
    for (const char* suffix : {"-easy", "", "-hard"})
        std::ofstream(tree / "mods/introMod/data/broken" / ("broken" + std::string(suffix) + ".json"))
            << "{\"song\": {\n  \"song\": \"Broken\" \"bpm\": 120}}";
    platform::Assets::setBaseFolder(tree);
    Main::main(stage);
    PlayerSettings::init();
    const Notice& notice = *Main::find(stage).notice;
    auto freeplay = std::make_shared<FreeplayState>();
    vx::VxG::switchState(freeplay);
    // In, and its transition over.
    for (int i = 0; i < 600 && (vx::VxG::get_state() != freeplay || freeplay->subState); ++i) frames(1);
    ASSERT_EQ(vx::VxG::get_state(), freeplay);
    ASSERT_FALSE(freeplay->subState);
    freeplay->songs[0].songName = "Broken";
    // The key is held for three frames so that an update sees it pressed, then released; 30 more
    // frames leave time for the load to be refused.
    vx::VxG::keys->updateKeyStates(vx::VxKey::ENTER, true);
    frames(3);
    vx::VxG::keys->updateKeyStates(vx::VxKey::ENTER, false);
    frames(30);
    EXPECT_EQ(vx::VxG::get_state(), freeplay) << "free play stays";
    ASSERT_TRUE(notice.visible());
    EXPECT_NE(notice.text().find("cannot be loaded: mods/introMod/data/broken/broken"), std::string::npos)
        << notice.text();
    EXPECT_NE(notice.text().find("at line 2, column 20"), std::string::npos) << notice.text();
}

}  // namespace
}  // namespace game::test
