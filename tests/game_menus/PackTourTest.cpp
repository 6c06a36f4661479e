// A tour of every list the pack ships, as a player takes it: each row's assets are asked for
// through the game's own rules, and none may be missing.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/sound/SoundFrontEnd.h"
#include "engine/util/AsciiCase.h"
#include "platform/assets/AssetPrefetch.h"
#include "platform/runtime/PlayerNotice.h"
#include "sourceQRV/characters/Character.h"
#include "sourceQRV/characters/HealthIcon.h"
#include "sourceQRV/chart/Song.h"
#include "sourceQRV/data/CoolUtil.h"
#include "sourceQRV/dialogue/DialogueBox.h"
#include "sourceQRV/dialogue/DialogueStyle.h"
#include "sourceQRV/menus/FreeplayState.h"
#include "sourceQRV/menus/MenuCharacter.h"
#include "sourceQRV/menus/StoryWeeks.h"
#include "tests/game_menus/MenuFixture.h"

namespace game {
namespace {

using vx::VxKey;

// Collects the notices the game raises for the player while a test walks through the pack. A test
// ends by expecting none, which also catches a missing asset that no direct check asked for.
class PackTourTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // The listener holds a pointer to this fixture, so TearDown takes it away before the
        // fixture is destroyed.
        platform::setPlayerNoticeListener([this](const std::string& message) { notices.push_back(message); });
    }
    void TearDown() override {
        platform::setPlayerNoticeListener(nullptr);
        MenuTest::TearDown();
    }

    // The chart of `folder` at every difficulty, with the music its song name asks for and
    // the health-bar icons of its singers.
    void expectChartsAndMusic(const std::string& folder) {
        // A chart that fails to load is caught inside the loop and recorded with its message, so
        // the other difficulties are still checked. SCOPED_TRACE adds the chart's name to each
        // failure.
        for (int difficulty = 0; difficulty < 3; ++difficulty) {
            const std::string name = Highscore::formatSong(folder, difficulty);
            SCOPED_TRACE(name);
            try {
                const ChartSong chart = Song::loadFromJson(name, folder);
                // The music is looked up by the song name written in the chart, in lower case, and
                // not by the folder the chart came from.
                const std::string song = vx::toLowerAscii(chart.song());
                EXPECT_TRUE(platform::Assets::exists(Paths::inst(song))) << Paths::inst(song);
                // Voices are asked for only when the chart says it has them; a song without them
                // is no failure.
                if (chart.needsVoices()) {
                    EXPECT_TRUE(platform::Assets::exists(Paths::voices(song))) << song;
                }
                for (const auto& singer : {chart.player1(), chart.player2()}) {
                    auto icon = vx::VxSprite::create<HealthIcon>(singer);
                    // With no animation playing the name is empty and value_or turns it into "",
                    // which fails the comparison instead of reading an absent value.
                    EXPECT_EQ(icon->animation->get_name().value_or(""), singer) << "the icon of " << singer;
                }
            } catch (const ChartError& e) {
                ADD_FAILURE() << e.what();
            }
        }
    }

    // Reads one of the pack's text lists, one entry per line, by its bare name such as
    // "characterList".
    std::vector<std::string> listed(const std::string& list) const { return CoolUtil::coolTextFile(Paths::txt(list)); }

    // Messages in the order they came. Tests that open a menu only to have a running screen clear
    // this afterwards, so that their last check covers just their own assets.
    std::vector<std::string> notices;
};

// Every free-play row: its preview plays, its icon shows its character, its charts load
// with their music and voices.
TEST_F(PackTourTest, EveryFreePlayRowPlaysItsPreviewAndLoadsItsCharts) {
    auto menu = std::make_shared<FreeplayState>();
    start(menu);
    // A lower bound, so that an empty or cut-off song list can't pass by giving the loop nothing
    // to do.
    ASSERT_GE(menu->songs.size(), 22u);
    for (std::size_t row = 0; row < menu->songs.size(); ++row) {
        const SongMetadata& song = menu->songs[row];
        SCOPED_TRACE(song.songName);
        // The loop index and the menu's selection move together, one DOWN per row. If they parted,
        // the preview and icon checks below would look at the wrong song.
        ASSERT_EQ(menu->curSelected, static_cast<int32_t>(row));
        // The preview plays once decoded.
        const std::string preview = Paths::inst(vx::toLowerAscii(song.songName));
        while (platform::AssetPrefetch::decoding(preview)) driver.frame();
        driver.frame();
        ASSERT_TRUE(vx::VxG::sound->music);
        EXPECT_TRUE(vx::VxG::sound->music->hasSound()) << "the preview plays";
        EXPECT_GT(vx::VxG::sound->music->get_length(), 0);
        // Icons stand in the same order as the songs, so one index serves both.
        const auto& icon = menu->iconArray[row];
        ASSERT_TRUE(icon->animation->get_curAnim());
        EXPECT_EQ(icon->animation->get_name().value_or(""), song.songCharacter);
        expectChartsAndMusic(vx::toLowerAscii(song.songName));
        press(VxKey::DOWN);
    }
    EXPECT_EQ(menu->curSelected, 0) << "round to the first row";
    // The message after << is built only when the check fails, so front() is called only on a list
    // that has an entry.
    EXPECT_TRUE(notices.empty()) << notices.size() << " notices, the first: " << notices.front();
}

// Every story week: its menu characters show, each song's charts load with their music.
TEST_F(PackTourTest, EveryStoryWeekShowsItsCharactersAndLoadsItsCharts) {
    auto menu = std::make_shared<StoryMenuState>();
    start(menu);
    // Half a second for the menu to open and settle before its first week is read.
    driver.frames(30);
    for (std::size_t week = 0; week < storyWeeks().size(); ++week) {
        SCOPED_TRACE(storyWeeks()[week].name);
        ASSERT_EQ(menu->curWeek, static_cast<int32_t>(week));
        driver.frames(2);
        const auto& characters = storyWeeks()[week].characters;
        for (std::size_t slot = 0; slot < characters.size(); ++slot) {
            // An empty name means that the week leaves this slot unused, so there is no animation
            // to expect.
            if (characters[slot].empty()) continue;
            const auto& shown = menu->grpWeekCharacters->members->at(slot);
            EXPECT_TRUE(shown->animation->get_curAnim()) << characters[slot];
        }
        for (const auto& song : storyWeeks()[week].songs) expectChartsAndMusic(vx::toLowerAscii(song));
        press(VxKey::DOWN);
    }
    // There are three difficulties, so three steps to the right visit each one and come back to
    // the first. Anything missing for them shows up as a notice in the check below.
    for (int i = 0; i < 3; ++i) press(VxKey::RIGHT);
    EXPECT_TRUE(notices.empty()) << notices.size() << " notices, the first: " << notices.front();
}

// Every listed character (and girlfriend) has its atlas with an idle or a dance.
TEST_F(PackTourTest, EveryListedCharacterHasItsAtlas) {
    start(std::make_shared<FreeplayState>());
    // Drops what opening the menu raised, leaving only notices about the characters.
    notices.clear();
    std::vector<std::string> names = listed("characterList");
    for (const auto& gf : listed("gfVersionList")) names.push_back(gf);
    // Counts both lists together and keeps the loop from passing on empty ones.
    ASSERT_GE(names.size(), 20u);
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        auto singer = vx::VxSprite::create<Character>(0, 0, name);
        // Either is enough: a character that sways from side to side has danceLeft in place of a
        // single idle.
        EXPECT_TRUE(singer->animation->getByName("idle") || singer->animation->getByName("danceLeft"));
    }
    EXPECT_TRUE(notices.empty()) << notices.size() << " notices, the first: " << notices.front();
}

// Every dialogue box of the pack with its lines and portraits.
TEST_F(PackTourTest, EveryDialogueHasItsLinesBoxAndPortraits) {
    start(std::make_shared<FreeplayState>());
    notices.clear();
    for (const auto& style : dialogueStyles()) {
        SCOPED_TRACE(style.song);
        // Sets the level whose assets are searched, so it comes before both the dialogue text and
        // the box are loaded: pixel styles use week6, the others week7.
        Paths::setCurrentLevel(style.isPixel() ? "week6" : "week7");
        const auto lines = CoolUtil::coolTextFile(Paths::txt(style.dialogueFile));
        // No lines at all and an empty first line both count as missing dialogue. The emptiness
        // test comes first, so front() is not called on an empty list.
        EXPECT_FALSE(lines.empty() || lines.front().empty());
        auto box = vx::VxSprite::create<DialogueBox>(false, lines, style.song);
        ASSERT_TRUE(box->portraitLeft && box->portraitRight);
        EXPECT_TRUE(box->portraitLeft->graphic && box->portraitRight->graphic);
    }
    EXPECT_TRUE(notices.empty()) << notices.size() << " notices, the first: " << notices.front();
}

// Every listed stage and note style is played by a free-play chart, and its song screen
// builds, counts down and starts the song with nothing missing.
TEST_F(PackTourTest, EveryListedStageAndNoteStylePlaysWithNothingMissing) {
    start(std::make_shared<FreeplayState>());
    // What is still to be seen. Each chart played takes its stage and note style out, and what is
    // left at the end has no chart.
    std::set<std::string> stages, styles;
    for (const auto& s : listed("stageList")) stages.insert(s);
    for (const auto& s : listed("noteStyleList")) styles.insert(s);
    GameSave::set("botplay", true);
    for (const auto& row : std::static_pointer_cast<FreeplayState>(vx::VxG::get_state())->songs) {
        const std::string folder = vx::toLowerAscii(row.songName);
        // Loads the chart named exactly like its folder, one per song, which is enough to learn
        // its stage and note style.
        const ChartSong chart = Song::loadFromJson(folder, folder);
        // Skipped only if both its stage and its note style are already covered or unlisted. A
        // chart with a known stage but a new style is still played.
        if (!stages.count(chart.stage()) && !styles.count(chart.noteStyle())) continue;
        SCOPED_TRACE(row.songName);
        stages.erase(chart.stage());
        styles.erase(chart.noteStyle());
        // Cleared for each song, so a notice is reported under the song that raised it.
        notices.clear();
        // The song screen gets its song, mode and week from these statics and its assets from the
        // current level, so all are set before the screen is made. A row of week 3 gives "week3".
        PlayState::SONG = std::make_shared<ChartSong>(chart);
        PlayState::isStoryMode = false;
        PlayState::storyWeek = row.week;
        Paths::setCurrentLevel("week" + std::to_string(row.week));
        vx::VxG::switchState(std::make_shared<PlayState>());
        ASSERT_TRUE(runUntil("PlayState"));
        // The instance is a weak pointer; locking it keeps the screen alive through the frames
        // below.
        auto screen = PlayState::instance.lock();
        ASSERT_TRUE(screen);
        // Leaves as soon as the song starts and gives up after 600 frames, ten seconds.
        for (int i = 0; i < 600 && !screen->songStarted; ++i) driver.frame();
        EXPECT_TRUE(screen->songStarted);
        EXPECT_TRUE(notices.empty()) << notices.size() << " notices, the first: " << notices.front();
    }
    // begin() is read only when the check fails, that is, when the set holds an entry.
    EXPECT_TRUE(stages.empty()) << "no chart plays on " << *stages.begin();
    EXPECT_TRUE(styles.empty()) << "no chart uses " << *styles.begin();
}

}  // namespace
}  // namespace game
