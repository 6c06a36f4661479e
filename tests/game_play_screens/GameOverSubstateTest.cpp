/*
 * Follows the game over screen from the fall through its loop to a retry or the way back to a
 * menu. It is opened over a plain host screen on a chosen chart, and frames are run while the
 * tests read the body's animation name, the music and the camera target. The animations set the
 * order: the fall gives way to the loop with its music, and an accept starts the confirm pose, a
 * wait and a fade before the song begins again. Leaving early has to keep the story run and give
 * back the player's settings.
 */
#include <memory>
#include <string>

#include "engine/camera/VxCamera.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/characters/Boyfriend.h"
#include "sourceQRV/play/GameOverSubstate.h"
#include "tests/game_play_screens/ScreensFixture.h"
#include "tests/support/RestingFrames.h"

namespace game {
namespace {

class GameOverSubstateTest : public test::ScreensTest {
protected:
    std::shared_ptr<GameOverSubstate> die() { return openOnHost<GameOverSubstate>("bopeebo"); }
    static std::string anim(const GameOverSubstate& g) { return g.bf->currentAnimName(); }
    static bool musicPlaying() {
        // No music may be loaded at all, which counts as not playing.
        return vx::VxG::sound->music && vx::VxG::sound->music->get_playing();
    }
    void backTo(const std::string& menu);
};

TEST_F(GameOverSubstateTest, CharacterAndSoundsFollowThePlayerOfTheChart) {
    struct Case {
        std::string song, character, suffix;
    };
    for (const Case& c : {Case{"bopeebo", "bf", ""}, Case{"senpai", "bf-pixel-dead", "-pixel"}}) {
        useChart(c.song);
        // Built but not opened: the character, the first pose and the tempo have to be set by the
        // constructor alone.
        auto gameOver = std::make_shared<GameOverSubstate>(700, 400);
        EXPECT_EQ(gameOver->bf->curCharacter, c.character);
        EXPECT_EQ(gameOver->stageSuffix, c.suffix);
        EXPECT_EQ(anim(*gameOver), "firstDeath");
        EXPECT_DOUBLE_EQ(Conductor::bpm, 100);
        EXPECT_DOUBLE_EQ(gameOver->bf->x, 700);
    }
}

TEST_F(GameOverSubstateTest, FallThenCameraGlideThenLoopMusic) {
    auto gameOver = die();
    EXPECT_EQ(vx::VxG::camera->target.lock(), nullptr);
    EXPECT_FALSE(musicPlaying());
    // Ends on any change of pose; the check after it tells whether the loop came next or the 600
    // frames ran out.
    runUntil([&] { return anim(*gameOver) != "firstDeath"; }, 600);
    ASSERT_EQ(anim(*gameOver), "deathLoop");
    // The glide starts at the fall's 13th frame.
    ASSERT_GT(gameOver->bf->animation->getByName("firstDeath")->get_numFrames(), 12);
    EXPECT_EQ(vx::VxG::camera->target.lock(), gameOver->camFollow) << "the camera glides onto the body";
    EXPECT_DOUBLE_EQ(vx::VxG::camera->followLerp, 0.01);
    ASSERT_TRUE(musicPlaying());
    frames(30);
    // Song time is taken from the music itself, so the two agree almost exactly instead of within
    // some milliseconds.
    EXPECT_NEAR(Conductor::songPosition, vx::VxG::sound->music->get_time(), 1e-9);
    EXPECT_GT(Conductor::songPosition, 0);
}

TEST_F(GameOverSubstateTest, RetryOnceThenTheSongStartsAgain) {
    auto gameOver = die();
    frames(120);
    press(vx::VxKey::ENTER);
    EXPECT_TRUE(gameOver->isEnding);
    EXPECT_EQ(anim(*gameOver), "deathConfirm");
    EXPECT_FALSE(musicPlaying());
    frames(10);
    // The confirm pose is past its first frame here. If the second accept started it again, the
    // frame would fall back to 0 and the check below would fail.
    const int frame = gameOver->bf->animation->get_curAnim()->get_curFrame();
    ASSERT_GT(frame, 0);
    press(vx::VxKey::ENTER);
    EXPECT_GE(gameOver->bf->animation->get_curAnim()->get_curFrame(), frame) << "a second accept does nothing";
    // Together with the 10 frames above this makes 150, or 2.5 s at 60 a second, short of the 2.7
    // s the wait and fade take; the host must still be up.
    frames(140);  // 0.7 s wait and most of the 2 s fade
    EXPECT_EQ(current(), "HostScreen");
    EXPECT_TRUE(runUntil("PlayState", 60));
}

// The fall, and the retry's rise once it has played out, end on resting looks, not flashes.
TEST_F(GameOverSubstateTest, TheDeathPosesEndOnARestingFrame) {
    // With an empty list the check below would pass without testing anything.
    ASSERT_FALSE(vxtest::flashFrames().empty()) << "the pack lists no flash frames";
    for (const std::string song : {"bopeebo", "senpai"}) {
        SCOPED_TRACE(song);
        auto gameOver = openOnHost<GameOverSubstate>(song);
        ASSERT_TRUE(runUntil([&] { return anim(*gameOver) == "deathLoop"; }, 600));
        press(vx::VxKey::ENTER);
        ASSERT_EQ(anim(*gameOver), "deathConfirm");
        ASSERT_TRUE(runUntil([&] { return gameOver->bf->animation->get_finished(); }, 120));
        EXPECT_EQ(vxtest::restingOnFlashes(), "");
        // Lets the retry's wait and fade run out before the next song opens a screen of its own.
        frames(400);
    }
}

// BACK leaves for the menu of the mode; the run's statics stay, a playback's settings end.
void GameOverSubstateTest::backTo(const std::string& menu) {
    // Values a fresh run would not have, so a reset on the way out shows.
    PlayState::campaignScore = 1234;
    PlayState::storyPlaylist = {"Fresh"};
    die();
    keyDown(vx::VxKey::ESCAPE);
    frame();
    // Checked before the menu's own music (free play's preview) can start.
    EXPECT_FALSE(musicPlaying()) << "left before the loop music";
    keyUp(vx::VxKey::ESCAPE);
    frame();
    EXPECT_TRUE(runUntil(menu)) << menu;
    expectPlayersSettings();
    EXPECT_EQ(PlayState::campaignScore, 1234);
    EXPECT_EQ(PlayState::storyPlaylist, std::vector<std::string>{"Fresh"});
}

TEST_F(GameOverSubstateTest, BackInFreePlay) { backTo("FreeplayState"); }

TEST_F(GameOverSubstateTest, BackInStoryMode) {
    // Has to be set before the screen is left, as the mode decides which menu follows.
    PlayState::isStoryMode = true;
    backTo("StoryMenuState");
}

TEST_F(GameOverSubstateTest, BackDuringAPlaybackBringsBackThePlayersSettings) {
    // Starts before the death, so backTo finds settings that really have to be given back.
    startPlayback();
    backTo("FreeplayState");
}

}  // namespace
}  // namespace game
