/*
 * Plays weeks of the story mode through the real play screen and checks what is left behind when a
 * song or a week ends. The fixture points the store at a scratch folder and turns story mode on
 * before a test starts a song; the test then sets a score and calls endSong itself instead of
 * playing the notes. From there the story playlist, the campaign score and the week flags, static
 * state shared between screens, carry the run to the next song or out to a menu. Frames are run
 * where the change of screen has to be seen.
 */
#include <algorithm>
#include <string>

#include "engine/addons/VxTransitionableState.h"
#include "engine/camera/VxCamera.h"
#include "engine/save/VxSave.h"
#include "platform/store/SharedObject.h"
#include "platform/store/StorageRoot.h"
#include "tests/game_play/PlayFixture.h"

namespace game::test {
namespace {

// Story mode with the game's store in a storage folder of the test's own.
class StoryTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        storage = scratch.root / "storage";
        fs::create_directories(storage);
        // The root is set before the cached store objects are dropped, so a store opened from here
        // on reads the test's folder and not one cached earlier.
        platform::setStorageRoot(storage);
        platform::SharedObject::forgetAll();
        PlayState::isStoryMode = true;
        PlayState::storyWeek = 1;
    }
    void TearDown() override {
        platform::SharedObject::forgetAll();
        platform::setStorageRoot({});
        PlayTest::TearDown();
    }
    // The game's store, bound once the game runs (as the title screen binds it).
    void bindStore() {
        // An ASSERT in a helper leaves the helper alone, so after a failed bind the test body
        // would still go on.
        ASSERT_TRUE(vx::VxG::save->bind("vexo-story", "vexo"));
        GameSave::bindEngineSave();
        VexoEngineData::initSave();
        Highscore::load();
    }
    bool traced(const std::string& text) const {
        // Matches a part of a trace, so the test does not depend on the full wording of the line.
        return std::any_of(traces.begin(), traces.end(), [&](const std::string& t) { return t.find(text) != std::string::npos; });
    }
    fs::path storage;
};

TEST_F(StoryTest, AWeekPlaysOnToItsEndAndItsScoresSurviveARestart) {
    // With the flags cleared, a true entry at the end can only come from finishing the week.
    StoryMenuState::weekUnlocked.assign(StoryMenuState::weekUnlocked.size(), false);
    PlayState::storyPlaylist = {"Bopeebo", "Dadbattle"};
    startSong(chartOf("Bopeebo", 2), PlaySettings{}, 2);
    bindStore();
    screen->songScore = 5000;
    screen->endSong();
    // The class name alone would be met at once, since the finished song is a PlayState too; the
    // pointer has to differ as well.
    ASSERT_TRUE(runUntil([&] { return vx::VxG::get_state() != screen && current() == "PlayState"; }, 60));
    auto second = std::dynamic_pointer_cast<PlayState>(vx::VxG::get_state());
    ASSERT_TRUE(second);
    EXPECT_EQ(PlayState::SONG->song(), "Dadbattle");
    EXPECT_EQ(PlayState::campaignScore, 5000);
    // The finished song leaves the front of the playlist, so the song now playing is the first
    // entry.
    EXPECT_EQ(PlayState::storyPlaylist, std::vector<std::string>{"Dadbattle"});
    EXPECT_EQ(second->camFollow, screen->camFollow) << "the camera carries on from the last song";
    EXPECT_FALSE(vx::VxG::save->data.has("weekUnlocked")) << "no week written mid-week";

    second->songScore = 7000;
    second->endSong();
    ASSERT_TRUE(runUntil([&] { return current() == "EndingState"; }, 200));
    // The week's score is the sum of its songs: 5000 + 7000 = 12000.
    EXPECT_EQ(PlayState::campaignScore, 12000);
    // Finishing week 1 unlocks index 1 + 1 = 2.
    EXPECT_TRUE(StoryMenuState::weekUnlocked[2]);

    // A restart: a new store object reads the same folder.
    platform::SharedObject::forgetAll();
    vx::VxSave reread;
    ASSERT_TRUE(reread.bind("vexo-story", "vexo"));
    const platform::Dynamic scores = reread.data.get("songScores");
    EXPECT_EQ(scores.get(Highscore::formatSong("Bopeebo", 2)).asInt(), 5000);
    EXPECT_EQ(scores.get(Highscore::formatSong("Dadbattle", 2)).asInt(), 7000);
    // The week has a key of its own beside its songs, and it holds the sum, not the last song's
    // score.
    EXPECT_EQ(scores.get(Highscore::formatSong("week1", 2)).asInt(), 12000);
    EXPECT_TRUE(reread.data.get("weekUnlocked").at(2).asBool());
}

TEST_F(StoryTest, ANextChartThatCannotBeLoadedReturnsToTheStoryMenu) {
    PlayState::storyPlaylist = {"Bopeebo", "No Such Song"};
    startSong(chartOf("Bopeebo", 1), PlaySettings{}, 1);
    screen->endSong();
    ASSERT_TRUE(runUntil([&] { return current() == "StoryMenuState"; }, 200));
    EXPECT_TRUE(traced("Could not load the next song"));
    EXPECT_FALSE(PlayState::prevCamFollow);
}

TEST_F(StoryTest, TheLightsGoOutAfterEggnogAndTheNextSongFollowsWithoutTransition) {
    PlayState::storyWeek = 5;
    PlayState::storyPlaylist = {"Eggnog", "Winter Horrorland"};
    startSong(chartOf("Eggnog", 1), PlaySettings{true}, 1);
    const auto follow = screen->camFollow;
    // Follow point and zoom are read before endSong, because the panel is measured against the
    // view the song ended with.
    const double zoom = vx::VxG::camera->zoom;
    screen->songScore = 1200;
    screen->endSong();
    EXPECT_FALSE(screen->camHUD->visible);
    const bool black = std::any_of(screen->members->begin(), screen->members->end(), [&](const auto& member) {
        auto sprite = std::dynamic_pointer_cast<vx::VxSprite>(member);
        // At a zoom of 1 the panel would run from -1280 to 2560 across and from -720 to 1440 down,
        // one screen beyond the view on each side. A scroll factor of 0 keeps it in place when the
        // camera moves.
        return sprite && sprite->x == -1280 * zoom && sprite->y == -720 * zoom && sprite->get_width() == 3 * 1280 &&
               sprite->get_height() == 3 * 720 && sprite->scrollFactor->x() == 0;
    });
    EXPECT_TRUE(black) << "a black panel three game sizes wide covers the stage";
    EXPECT_TRUE(vx::VxTransitionableState::skipNextTransIn);
    EXPECT_TRUE(vx::VxTransitionableState::skipNextTransOut);
    EXPECT_EQ(PlayState::prevCamFollow, follow);
    EXPECT_EQ(PlayState::SONG->song(), "Winter-Horrorland") << "the chart names its song for its events";
    EXPECT_EQ(PlayState::campaignScore, 1200);
    EXPECT_EQ(PlayState::storyPlaylist, std::vector<std::string>{"Winter Horrorland"});
    EXPECT_TRUE(traced("winter horrorland"));
}

TEST_F(StoryTest, FinishingTheLastWeekUnlocksNoNewEntryAndCutsceneStaysAtZero) {
    // The week after this one would have an index equal to the size, one past the last flag, so
    // finishing must not write or append it.
    PlayState::storyWeek = static_cast<int32_t>(StoryMenuState::weekUnlocked.size()) - 1;
    PlayState::storyPlaylist = {"Bopeebo"};
    startSong(chartOf("Bopeebo", 0), PlaySettings{}, 0);
    const auto weeks = StoryMenuState::weekUnlocked.size();
    screen->endSong();
    EXPECT_EQ(StoryMenuState::weekUnlocked.size(), weeks);
    EXPECT_EQ(PlayState::cutscene, 0);
    StoryMenuState::weekUnlocked.clear();
    PlayState::storyPlaylist = {"Bopeebo"};
    screen->endSong();  // a damaged store without week flags is left as it is
    EXPECT_TRUE(StoryMenuState::weekUnlocked.empty());
}

}  // namespace
}  // namespace game::test
