/*
 * Works the pause menu over a plain host screen: its selection, its look, its music, the per-song
 * offset and the ways out of it. Key presses change the selected index or the offset, and the
 * tests then read the menu's items, the static play state and the files on disk. The offset lives
 * in two places, a static number and a marker file whose name holds that number, so changing it
 * means renaming the file. Restarting keeps the static state of the run, while leaving for the
 * main menu ends a playback and gives the player's settings back.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/CameraFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "engine/text/VxText.h"
#include "sourceQRV/play/PauseSubState.h"
#include "sourceQRV/play/PauseSubStateMarker.h"
#include "tests/game_play_screens/ScreensFixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class PauseSubStateTest : public test::ScreensTest {
protected:
    // The pause menu open over a plain screen, on the chart of Bopeebo.
    std::shared_ptr<PauseSubState> openPause() { return openOnHost<PauseSubState>("bopeebo"); }
    // Gives the texts in menu order. Empty slots are passed over, so the length counts the items
    // that are really there.
    static std::vector<std::string> items(const PauseSubState& pause) {
        std::vector<std::string> texts;
        for (const auto& item : *pause.grpMenuShit->members)
            if (item) texts.push_back(item->text);
        return texts;
    }
    static void touch(const fs::path& file) {
        // The folder must exist first, since opening a stream creates the file but not its
        // parents.
        fs::create_directories(file.parent_path());
        std::ofstream(file).flush();
    }
};

TEST_F(PauseSubStateTest, SelectionWrapsAndHighlightsOneItem) {
    auto pause = openPause();
    ASSERT_EQ(items(*pause), (std::vector<std::string>{"Resume", "Restart Song", "Exit to menu"}));
    struct Step {
        int32_t key;
        int32_t selected;
    };
    // Starts at index 0: UP wraps to 2, DOWN wraps back to 0, and three more steps go round
    // through 1 and 2 to 0 again.
    for (const Step& s : {Step{vx::VxKey::UP, 2}, Step{vx::VxKey::DOWN, 0}, Step{vx::VxKey::DOWN, 1},
                          Step{vx::VxKey::DOWN, 2}, Step{vx::VxKey::DOWN, 0}}) {
        press(s.key);
        ASSERT_EQ(pause->curSelected, s.selected);
        int32_t k = 0;
        for (const auto& item : *pause->grpMenuShit->members) {
            // Each item is placed relative to the selected one. With item 2 selected the three get
            // -2, -1 and 0, so the selected item is the one at 0.
            EXPECT_EQ(item->targetY, k - s.selected);
            EXPECT_DOUBLE_EQ(item->alpha, k == s.selected ? 1 : 0.6);
            ++k;
        }
    }
}

TEST_F(PauseSubStateTest, TheMenuFadesInOverTheHudWithItsLinesAtTheRightEdge) {
    PlayState::storyDifficulty = 1;
    auto pause = openPause();
    frames(90);  // 1.5 s: every fade has ended
    // The indices below are the order in which the parts were added: backdrop, two lines, the item
    // group, the offset line. A check on the size keeps them in range.
    ASSERT_GE(pause->members->size(), 5u);
    const auto& m = *pause->members;
    auto backdrop = std::dynamic_pointer_cast<vx::VxSprite>(m[0]);
    ASSERT_NE(backdrop, nullptr);
    EXPECT_DOUBLE_EQ(backdrop->alpha, 0.6);
    EXPECT_EQ(backdrop->get_width(), 1280);
    EXPECT_EQ(backdrop->get_height(), 720);
    struct Line {
        std::size_t member;
        const char* text;
        double y;
    };
    for (const Line& l : {Line{1, "Bopeebo", 20}, Line{2, "NORMAL", 52}}) {
        SCOPED_TRACE(l.text);
        auto line = std::dynamic_pointer_cast<vx::VxText>(m[l.member]);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text, l.text);
        EXPECT_DOUBLE_EQ(line->alpha, 1);
        EXPECT_DOUBLE_EQ(line->y, l.y);
        // Text widths differ, so the right edge is checked instead of x: both lines end at 1260,
        // 20 short of the screen's edge.
        EXPECT_DOUBLE_EQ(line->x + line->get_width(), 1280 - 20);
        EXPECT_EQ(line->get_size(), 32);
    }
    EXPECT_EQ(m[3], pause->grpMenuShit);
    EXPECT_EQ(m[4], pause->perSongOffset);
    EXPECT_EQ(pause->perSongOffset->x, 5);
    EXPECT_EQ(pause->perSongOffset->y, 720 - 18);
    EXPECT_EQ(pause->perSongOffset->get_size(), 16);
    EXPECT_EQ(pause->perSongOffset->text,
              "Additive Offset (Left, Right): 0 - Description - Adds value to global offset, per song.");
    ASSERT_TRUE(pause->get_cameras());
    ASSERT_EQ(pause->get_cameras()->size(), 1u);
    // The menu uses one camera, the last in the list, so it is drawn over what the cameras before
    // it show.
    EXPECT_EQ(pause->get_cameras()->front(), vx::VxG::cameras->list.back());
}

TEST_F(PauseSubStateTest, PauseLoopStartsSilentInItsFirstHalfAndFadesIn) {
    auto pause = openPause();
    ASSERT_TRUE(pause->pauseMusic && pause->pauseMusic->get_playing());
    EXPECT_GT(pause->pauseMusic->get_length(), 0);
    // The loop may start anywhere in its first half; the extra 100 allows for the time played
    // since it opened.
    EXPECT_LE(pause->pauseMusic->get_time(), pause->pauseMusic->get_length() / 2 + 100);
    EXPECT_LT(pause->pauseMusic->get_volume(), 0.01);
    frames(600);  // 10 s
    // The fade stops at 0.1, so after 10 s the loop is still quiet and not at full volume.
    EXPECT_NEAR(pause->pauseMusic->get_volume(), 0.1, 0.01);
}

TEST_F(PauseSubStateTest, LeftRenamesTheMarkerAndDropsResumeOnce) {
    auto pause = openPause();
    const fs::path songFolder = fs::path("assets") / "data" / "bopeebo";
    // The marker carries the offset the song has now, 0, which is the name the first rename looks
    // for.
    touch(songFolder / "0.offset");
    press(vx::VxKey::DOWN);  // "Restart Song"
    // LEFT lowers the offset by 1, so 0.offset has to become -1.offset. The first change also
    // takes "Resume" off the menu, leaving restart and exit.
    press(vx::VxKey::LEFT);
    EXPECT_TRUE(fs::exists(songFolder / "-1.offset"));
    EXPECT_FALSE(fs::exists(songFolder / "0.offset"));
    EXPECT_EQ(items(*pause), (std::vector<std::string>{"Restart Song", "Exit to menu"}));
    EXPECT_EQ(pause->curSelected, 1) << "the index stays: now on \"Exit to menu\"";
    press(vx::VxKey::LEFT);
    press(vx::VxKey::LEFT);
    // Three presses of LEFT in all: 0, -1, -2, -3.
    EXPECT_EQ(PlayState::songOffset, -3);
    // The order of a directory listing is not fixed, so reading its first entry means something
    // only because the next line finds a single file.
    EXPECT_EQ(fs::directory_iterator(songFolder)->path().filename(), "-3.offset");
    EXPECT_EQ(std::distance(fs::directory_iterator(songFolder), fs::directory_iterator()), 1);
    EXPECT_EQ(pause->perSongOffset->text, PauseSubState::offsetLine(-3));
    EXPECT_EQ(PauseSubState::offsetLine(-3),
              "Additive Offset (Left, Right): -3 - Description - Adds value to global offset, per song.");
    // The later changes must not drop another item: "Resume" goes once and two items stay.
    EXPECT_EQ(items(*pause).size(), 2u);
    press(vx::VxKey::RIGHT);
    EXPECT_TRUE(fs::exists(songFolder / "-2.offset"));
}

TEST_F(PauseSubStateTest, AMarkerThatCannotBeRenamedIsLoggedAndPlayGoesOn) {
    const fs::path songFolder = fs::path("assets") / "data" / "bopeebo";
    touch(songFolder / "5.offset");
    touch(songFolder / "6.offset");
    // Lies one folder above the song data, where a song name of ".." would lead.
    touch(fs::path("assets") / "0.offset");
    struct Case {
        std::string song;
        double from, to;
        bool renamed;
        std::vector<fs::path> present;
    };
    // The order matters: the first case turns 5.offset into 4.offset, and the second starts from
    // that 4 and must stop because 6.offset is already there. From assets/data, ".." leads to
    // assets, and both longer names lead one folder higher still.
    const Case cases[] = {
        {"Bopeebo", 5, 4, true, {songFolder / "4.offset", songFolder / "6.offset"}},
        {"Bopeebo", 4, 6, false, {songFolder / "4.offset", songFolder / "6.offset"}},  // never replaces
        {"Bopeebo", 9, 8, false, {}},                                                  // no marker
        {"..", 0, 1, false, {fs::path("assets") / "0.offset"}},                        // outside the data folder
        {"../..", 0, 1, false, {fs::path("assets") / "0.offset"}},
        {"a/../../..", 0, 1, false, {fs::path("assets") / "0.offset"}},
        {"", 0, 1, false, {}},
    };
    for (const Case& c : cases) {
        // Cleared for each case so the count below belongs to one call: a rename that works logs
        // nothing, and one that is refused logs a single line.
        traces.clear();
        EXPECT_EQ(renameOffsetMarker(c.song, c.from, c.to), c.renamed) << c.song << " " << c.from;
        EXPECT_EQ(traces.size(), c.renamed ? 0u : 1u) << c.song << " " << c.from;
        for (const auto& file : c.present) EXPECT_TRUE(fs::exists(file)) << file;
    }
    // Had a name with dots been followed, a renamed marker would have turned up in one of these
    // two folders.
    EXPECT_FALSE(fs::exists(fs::path("assets") / "1.offset"));
    EXPECT_FALSE(fs::exists("1.offset"));

    // Through the menu: no marker at all, the offset still changes.
    auto pause = openPause();
    // The song's folder holds 4.offset and 6.offset but no 0.offset, so the rename finds nothing
    // while the number still goes from 0 to 1.
    press(vx::VxKey::RIGHT);
    EXPECT_EQ(PlayState::songOffset, 1);
    EXPECT_EQ(pause->perSongOffset->text, PauseSubState::offsetLine(1));
    EXPECT_EQ(current(), "HostScreen");
}

TEST_F(PauseSubStateTest, ResumeClosesTheMenu) {
    auto pause = openPause();
    press(vx::VxKey::ENTER);
    // The host has let go of the menu, so it can run on its own again.
    EXPECT_EQ(host->subState, nullptr);
    EXPECT_FALSE(pause->pauseMusic) << "the pause loop is destroyed with the menu";
}

TEST_F(PauseSubStateTest, RestartBuildsTheSameScreenAgainWithItsStatics) {
    // Two songs and an offset other than 0, so a restart that reset either would be seen.
    PlayState::storyPlaylist = {"Bopeebo", "Fresh"};
    PlayState::songOffset = 4;
    openPause();
    press(vx::VxKey::DOWN);
    press(vx::VxKey::ENTER);
    ASSERT_TRUE(runUntil("HostScreen", 100));
    // The new screen has the same class name as the old one, so the wait above may be met at once.
    // These frames let the switch finish before the pointers are compared.
    frames(60);
    EXPECT_NE(vx::VxG::get_state(), host) << "a new screen";
    EXPECT_EQ(PlayState::songOffset, 4);
    EXPECT_EQ(PlayState::storyPlaylist, (std::vector<std::string>{"Bopeebo", "Fresh"}));
}

TEST_F(PauseSubStateTest, ExitToMenuLeavesTheSettingsAlone) {
    openPause();
    // From "Resume" one step up wraps to the last item, "Exit to menu".
    press(vx::VxKey::UP);
    press(vx::VxKey::ENTER);
    EXPECT_TRUE(runUntil("MainMenuState"));
    expectPlayersSettings();
}

TEST_F(PauseSubStateTest, ExitToMenuEndsAPlaybackWithThePlayersSettings) {
    // Begins before the menu opens, so there are playback settings in force for the exit to end.
    startPlayback();
    openPause();
    press(vx::VxKey::UP);
    press(vx::VxKey::ENTER);
    EXPECT_TRUE(runUntil("MainMenuState"));
    expectPlayersSettings();
}

}  // namespace
}  // namespace game
