/*
 * Drives the menus by keyboard as a player would and checks where each key leads. The screens
 * covered are the main menu, story mode, free play, the options and the replay list. Most tests
 * start a screen, press keys and run frames until the expected screen is current, then compare the
 * statics handed to PlayState or the lines traced. A few look at one piece by itself, such as the
 * parsing of a song list line. Frames are run before a key where a screen has to finish sliding
 * in.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "engine/text/VxText.h"
#include "engine/util/AsciiCase.h"
#include "platform/app/UrlOpener.h"
#include "platform/assets/AssetPrefetch.h"
#include "platform/assets/Assets.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/menus/FreeplayState.h"
#include "sourceQRV/menus/LoadReplayState.h"
#include "sourceQRV/options/OptionsMenu.h"
#include "tests/game_menus/MenuFixture.h"

namespace game {
namespace {

using vx::VxKey;

// Screens are kept as functions so that each is built just before the switch to it. A pass ends in
// the main menu, where the next one begins and where the last ESCAPE goes on to the title.
TEST_F(MenuTest, BackLeadsWhereEachScreenSays) {
    using Make = std::function<std::shared_ptr<vx::VxState>()>;
    const std::pair<std::string, Make> screens[] = {
        {"StoryMenuState", [] { return std::make_shared<StoryMenuState>(); }},
        {"FreeplayState", [] { return std::make_shared<FreeplayState>(); }},
        {"OptionsMenu", [] { return std::make_shared<OptionsMenu>(); }},
    };
    start(std::make_shared<MainMenuState>());
    for (const auto& [name, make] : screens) {
        vx::VxG::switchState(make());
        ASSERT_TRUE(runUntil(name)) << name;
        driver.frames(3);
        EXPECT_EQ(current(), name) << "stays until a key";
        press(VxKey::ESCAPE);
        EXPECT_TRUE(runUntil("MainMenuState")) << name;
    }
    press(VxKey::ESCAPE);
    EXPECT_TRUE(runUntil("TitleState")) << "the main menu goes back to the title";
}

// Back to the title and in again: the items slide in once more, and the camera, already
// following the first item, must aim at where it rests, so the backdrop still fills the view.
TEST_F(MenuTest, TheMainMenuBackdropFillsTheViewOnEveryVisitFromTheTitle) {
    start(std::make_shared<MainMenuState>());
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        driver.frames(300);  // slid in, the camera settled
        const auto& backdrop = std::dynamic_pointer_cast<vx::VxSprite>(vx::VxG::get_state()->members->at(0));
        ASSERT_TRUE(backdrop);
        // Where the backdrop's top edge lands on the screen: a sprite moves by the camera's scroll
        // times its own scroll factor. With y = -80, a scroll of 100 and a factor of 0.2, say, the
        // top would be at -100. It must not lie below 0, nor the bottom edge above the view's
        // height.
        const double top = backdrop->y - vx::VxG::camera->scroll.y * backdrop->scrollFactor->y();
        EXPECT_LE(top, 0);
        EXPECT_GE(top + backdrop->get_height(), vx::VxG::height);
        press(VxKey::ESCAPE);
        ASSERT_TRUE(runUntil("TitleState"));
        driver.frames(60);
        // One ENTER skips the title's intro, the other goes on to the main menu for the second
        // visit.
        press(VxKey::ENTER);
        press(VxKey::ENTER);
        ASSERT_TRUE(runUntil("MainMenuState", 400));
    }
}

// The number is how often DOWN is pressed from the first entry. Two is left out because that entry
// opens the donation page and leads to no screen.
TEST_F(MenuTest, MainMenuEntriesLeadToTheirScreens) {
    const std::pair<int, std::string> entries[] = {{0, "StoryMenuState"}, {1, "FreeplayState"}, {3, "OptionsMenu"}};
    // Starting on another screen makes the first switch visible: runUntil goes by name, and from a
    // main menu it would return at once with the old one.
    start(std::make_shared<StoryMenuState>());
    for (const auto& [downs, name] : entries) {
        vx::VxG::switchState(std::make_shared<MainMenuState>());
        ASSERT_TRUE(runUntil("MainMenuState"));
        driver.frames(120);  // the items slide in
        for (int i = 0; i < downs; ++i) press(VxKey::DOWN);
        press(VxKey::ENTER);
        EXPECT_TRUE(runUntil(name, 200)) << name;
    }
}

// The corner line stands 18 pixels above the bottom edge; the watermark adds the engine.
TEST_F(MenuTest, MainMenuVersionLineWithAndWithoutWatermarks) {
    const std::pair<bool, std::string> cases[] = {{true, "0.2.7.1 ZGT - 1.4.2 Vexo Engine"}, {false, "0.2.7.1"}};
    for (const auto& [watermarks, text] : cases) {
        GameRoot::watermarks = watermarks;
        start(std::make_shared<MainMenuState>());
        std::shared_ptr<vx::VxText> line;
        // The last text among the members wins, so this relies on no other text being added after
        // the version line.
        for (const auto& member : *vx::VxG::get_state()->members)
            if (auto found = std::dynamic_pointer_cast<vx::VxText>(member)) line = found;
        ASSERT_TRUE(line) << text;
        EXPECT_EQ(line->text, text);
        EXPECT_EQ(line->x, 5) << text;
        EXPECT_EQ(line->y, vx::VxG::height - 18) << text;
    }
    GameRoot::watermarks = true;
}

// The opener records addresses instead of starting a browser. It is installed before ENTER is
// pressed, so nothing opens for real.
TEST_F(MenuTest, DonateOpensThePageAndTheMenuStays) {
    auto opener = std::make_shared<platform::RecordingUrlOpener>();
    start(std::make_shared<MainMenuState>());
    platform::setUrlOpener(opener);
    driver.frames(120);
    press(VxKey::DOWN);
    press(VxKey::DOWN);
    press(VxKey::ENTER);
    driver.frames(90);
    EXPECT_EQ(current(), "MainMenuState");
    ASSERT_EQ(opener->opened.size(), 1u);
    EXPECT_EQ(opener->opened[0], MainMenuState::defaultDonateUrl);

    // A configured address with a line break or a NUL never reaches the browser.
    for (const std::string& crafted :
         {std::string("https://good.example/\n--evil"), std::string("https://good.example/\0.evil.example", 35)}) {
        // The second address is built with its length, 21 characters up to the slash, the NUL and
        // 13 more, which makes 35. Without the length the string would end at the NUL and be an
        // ordinary address. The count stays at 1 from the first opening, so a refused address adds
        // nothing.
        GameSave::set("donateUrl", crafted);
        press(VxKey::ENTER);
        EXPECT_EQ(opener->opened.size(), 1u) << "opened: " << opener->opened.back();
    }
    EXPECT_EQ(current(), "MainMenuState");
    // The cursor is still on the donation entry, so one step up is free play.
    press(VxKey::UP);
    press(VxKey::ENTER);
    EXPECT_TRUE(runUntil("FreeplayState", 200)) << "the menu is still usable";
}

// DOWN goes from week 0 to week 1 and RIGHT from the starting difficulty to 2, which is hard. The
// week's three songs become the playlist, and its first chart is already loaded when PlayState is
// current.
TEST_F(MenuTest, StoryWeekOnHardStartsItsFirstSong) {
    start(std::make_shared<StoryMenuState>());
    press(VxKey::DOWN);
    press(VxKey::RIGHT);
    press(VxKey::ENTER);
    ASSERT_TRUE(runUntil("PlayState", 200));
    EXPECT_TRUE(PlayState::isStoryMode);
    EXPECT_EQ(PlayState::storyWeek, 1);
    EXPECT_EQ(PlayState::storyDifficulty, 2);
    ASSERT_TRUE(PlayState::SONG);
    EXPECT_EQ(vx::toLowerAscii(PlayState::SONG->song()), "bopeebo");
    EXPECT_EQ(PlayState::storyPlaylist.size(), 3u);
    EXPECT_EQ(Paths::currentLevel, "week1");
}

// A chart that cannot be read is traced and the menu stays usable.
TEST_F(MenuTest, AChartThatFailsToLoadLeavesTheMenu) {
    auto story = std::make_shared<StoryMenuState>();
    start(story);
    // The week's list is changed after the menu has been built, so the bad name is met when ENTER
    // loads the chart.
    story->weekData[0] = {"No Such Song"};
    press(VxKey::ENTER);
    driver.frames(90);
    EXPECT_EQ(current(), "StoryMenuState");
    // The flag has to be down again, otherwise the menu would go on as if a week had been chosen.
    EXPECT_FALSE(story->selectedWeek);
    EXPECT_TRUE(traced("cannot be loaded")) << "story";

    // Cleared so that the story menu's message cannot satisfy the check for free play.
    traces.clear();
    auto freeplay = std::make_shared<FreeplayState>();
    vx::VxG::switchState(freeplay);
    ASSERT_TRUE(runUntil("FreeplayState"));
    freeplay->songs[0].songName = "No Such Song";
    press(VxKey::ENTER);
    driver.frames(30);
    EXPECT_EQ(current(), "FreeplayState");
    EXPECT_TRUE(traced("cannot be loaded")) << "free play";
    press(VxKey::ESCAPE);
    EXPECT_TRUE(runUntil("MainMenuState"));
}

// Fields are name, character and week, and those after the third are ignored. Missing ones become
// an empty character and week 0. A week that does not start as a number, like "x3", is 0, while
// "0x4" is read as hexadecimal and gives 4.
TEST_F(MenuTest, FreePlayRowsComeFromTheSongList) {
    const struct {
        std::string line, name, character;
        int week;
    } cases[] = {
        {"Tutorial:gf:0", "Tutorial", "gf", 0}, {"Bopeebo:dad:1", "Bopeebo", "dad", 1}, {"Lonely", "Lonely", "", 0},
        {"Odd:pico:x3", "Odd", "pico", 0},      {"Hex:mom:0x4:extra", "Hex", "mom", 4},
    };
    for (const auto& c : cases) {
        const auto row = FreeplayState::parseSongLine(c.line);
        EXPECT_EQ(row.songName, c.name) << c.line;
        EXPECT_EQ(row.songCharacter, c.character) << c.line;
        EXPECT_EQ(row.week, c.week) << c.line;
    }
}

// The replay list knows weeks 1 to 6 by their chart names; any other name is week 0.
TEST_F(MenuTest, ReplayListFindsWeeksInItsOwnTable) {
    auto list = std::make_shared<LoadReplayState>();
    start(list);
    ASSERT_EQ(list->songs.size(), 18u);
    EXPECT_EQ(list->songs[0].songCharacter, "dad");
    EXPECT_EQ(list->songs[14].songCharacter, "monster-christmas");
    EXPECT_EQ(list->songs[17].songCharacter, "spirit");
    const std::pair<std::string, int> cases[] = {
        {"Bopeebo", 1}, {"dadbattle", 1},  {"Philly", 3},      {"SATIN-PANTIES", 4}, {"Winter-Horrorland", 5},
        {"Thorns", 6},  {"Dad Battle", 0}, {"Philly Nice", 0}, {"Civil Diss", 0},    {"Tutorial", 0},
    };
    for (const auto& [song, week] : cases) EXPECT_EQ(list->getWeekNumbFromSong(song), week) << song;
}

// The week comes from the song's row, not from a week chosen in story mode. The traced
// "bopeebo-hard" shows that difficulty 2 also picked the chart's file.
TEST_F(MenuTest, FreePlaySongOnHardStartsOutsideStoryMode) {
    start(std::make_shared<FreeplayState>());
    press(VxKey::DOWN);  // Bopeebo
    press(VxKey::RIGHT);
    press(VxKey::ENTER);
    ASSERT_TRUE(runUntil("PlayState", 60));
    EXPECT_FALSE(PlayState::isStoryMode);
    EXPECT_EQ(PlayState::storyDifficulty, 2);
    EXPECT_EQ(PlayState::storyWeek, 1);
    EXPECT_TRUE(traced("bopeebo-hard"));
}

// Scrolling through free play waits for no preview: each is decoded on a thread and the one
// selected last plays once ready; those passed by are let go.
TEST_F(MenuTest, FreePlayPreviewsPlayOnceDecodedAndThosePassedByAreLetGo) {
    start(std::make_shared<FreeplayState>());
    ASSERT_TRUE(runUntil("FreeplayState"));
    press(VxKey::DOWN);
    press(VxKey::DOWN);
    auto menu = std::dynamic_pointer_cast<FreeplayState>(vx::VxG::get_state());
    ASSERT_TRUE(menu);
    // Built from the lower-case song name, so that it is the id the preview was requested under.
    // The loop after it has no frame limit, because decoding runs on a real thread that the manual
    // clock does not drive.
    const std::string id = Paths::inst(vx::toLowerAscii(menu->songs[std::size_t(menu->curSelected)].songName));
    while (platform::AssetPrefetch::decoding(id)) driver.frame();
    // One more frame lets the menu take the decoded sound and play it. After that nothing may be
    // left in the prefetch, neither this song nor the one passed on the way.
    driver.frame();
    EXPECT_EQ(platform::AssetPrefetch::held(), 0u);
    ASSERT_TRUE(vx::VxG::sound && vx::VxG::sound->music);
    EXPECT_TRUE(vx::VxG::sound->music->get_playing());
    EXPECT_TRUE(platform::Assets::hasCachedSound(id)) << "the music selected last is the one held";
}

}  // namespace
}  // namespace game
