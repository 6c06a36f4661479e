/*
 * Drives a running song frame by frame and checks what the keys, the health and scripts do to the
 * play screen and to the screens opened over it. A test starts a song, runs to a song time, taps a
 * key and then compares the clocks that have to agree: music, vocals, song position and the
 * countdown timer. The open sub-screen is told by its class name, with an empty name for none. The
 * last test needs no screen and checks a comparison helper on plain numbers.
 */
#include "engine/game/VxSubState.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "engine/timer/VxTimer.h"
#include "sourceQRV/characters/Boyfriend.h"
#include "sourceQRV/characters/HealthIcon.h"
#include "tests/game_play/PlayFixture.h"
#include "tests/game_play/ScriptedChart.h"

namespace game::test {
namespace {

class SubScreenHooksTest : public PlayTest {
protected:
    std::string subScreen() const { return screen->subState ? screen->subState->className() : ""; }
    // ENTER for one frame.
    void tapEnter() {
        // The key is down for exactly one frame. No frame runs after the release here, so the game
        // sees it in the caller's next frame.
        keyDown(vx::VxKey::ENTER);
        frame();
        keyUp(vx::VxKey::ENTER);
    }
};

TEST_F(SubScreenHooksTest, PauseStopsAndResumesMusicVocalsAndSongTimeTogether) {
    startSong(chartOf("Bopeebo", 2), PlaySettings{true});
    ASSERT_TRUE(runToSongTime(5000));
    tapEnter();
    ASSERT_EQ(subScreen(), "PauseSubState");
    auto& music = vx::VxG::sound->music;
    // Both clocks are read after the pause has opened; 120 frames later they must be equal to the
    // last digit, as a paused clock may not creep.
    const double songAt = Conductor::songPosition;
    const double musicAt = music->get_time();
    EXPECT_FALSE(music->get_playing());
    EXPECT_FALSE(screen->vocals->get_playing());
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_EQ(Conductor::songPosition, songAt) << "the song time stands still under the pause screen";
    EXPECT_EQ(music->get_time(), musicAt);

    keyUp(vx::VxKey::ENTER);
    frame();
    tapEnter();  // "Resume" is selected
    frame();
    EXPECT_EQ(subScreen(), "");
    EXPECT_FALSE(screen->paused);
    EXPECT_TRUE(music->get_playing());
    EXPECT_TRUE(screen->vocals->get_playing());
    // Music and vocals are separate sounds, so they are compared within a margin; the one below is
    // wider because frames have run since the resume.
    EXPECT_NEAR(screen->vocals->get_time(), music->get_time(), 40);
    EXPECT_NEAR(Conductor::songPosition, musicAt, 60) << "the song goes on from where it stopped";
}

TEST_F(SubScreenHooksTest, PausingTheCountdownHoldsItsTimerWithoutLosingTicks) {
    startSong(chartOf("Bopeebo", 2), PlaySettings{true});
    frame();
    ASSERT_TRUE(screen->startTimer);
    // The count is taken before the pause, and the 200 frames under the menu must add nothing to
    // it.
    const int loopsBefore = screen->startTimer->get_elapsedLoops();
    tapEnter();
    ASSERT_EQ(subScreen(), "PauseSubState");
    EXPECT_FALSE(screen->startTimer->active);
    for (int i = 0; i < 200; ++i) frame();
    EXPECT_EQ(screen->startTimer->get_elapsedLoops(), loopsBefore);
    tapEnter();
    frame();
    EXPECT_TRUE(screen->startTimer->active);
    // The music may not exist yet during the countdown, so the pointer is tested before it is
    // asked whether it plays.
    EXPECT_FALSE(vx::VxG::sound->music && vx::VxG::sound->music->get_playing()) << "no resync before the music starts";
    ASSERT_TRUE(runUntil([&] { return screen->startTimer->finished; }, 400));
    // The total is still 5 loops, so the pause has neither swallowed a tick nor added one.
    EXPECT_EQ(screen->startTimer->get_elapsedLoops(), 5);
}

TEST_F(SubScreenHooksTest, HealthAtZeroOpensTheGameOverScreen) {
    startSong(chartOf("Bopeebo", 2), PlaySettings{true});
    ASSERT_TRUE(runToSongTime(3000));
    // Health is set directly, and a single frame is enough for the screen to notice it.
    screen->health = 0;
    frame();
    EXPECT_EQ(subScreen(), "GameOverSubstate");
    EXPECT_TRUE(PlayState::boyfriend->stunned);
    EXPECT_TRUE(screen->paused);
    EXPECT_FALSE(screen->vocals->get_playing());
    const int misses = PlayState::misses;
    // Called by hand after the death: with the player stunned, the miss counter has to stay where
    // it was.
    screen->noteMiss(0);
    EXPECT_EQ(PlayState::misses, misses) << "a stunned player misses nothing more";
}

TEST_F(SubScreenHooksTest, TheFrameKeysActOnlyWithTheirSettings) {
    struct Case {
        int32_t key;
        bool botplay, resetButton;
        bool hudVisible;
        const char* subScreen;
    };
    // Each key appears with its setting on and off. ONE hides the HUD under botplay and does
    // nothing without it; R opens the game over screen with the reset button on and does nothing
    // otherwise.
    for (const Case& c :
         {Case{vx::VxKey::ONE, true, false, false, ""}, Case{vx::VxKey::ONE, false, false, true, ""},
          Case{vx::VxKey::R, false, true, true, "GameOverSubstate"}, Case{vx::VxKey::R, false, false, true, ""}}) {
        SCOPED_TRACE(std::string(c.key == vx::VxKey::ONE ? "ONE" : "R") + (c.botplay ? ", botplay" : "") +
                     (c.resetButton ? ", reset button" : ""));
        PlaySettings settings;
        settings.botplay = c.botplay;
        startSong(scriptedChart({{5000, 0}}), settings);
        GameSave::set("resetButton", c.resetButton);
        ASSERT_TRUE(runToSongTime(500));
        keyDown(c.key);
        frame();
        keyUp(c.key);
        frame();
        EXPECT_EQ(screen->camHUD->visible, c.hudVisible);
        EXPECT_EQ(subScreen(), c.subScreen);
    }
}

TEST_F(SubScreenHooksTest, NineSwapsThePlayersIconForTheOldOneAndBack) {
    startSong(scriptedChart({{5000, 0}}), PlaySettings{});
    // An icon with no current animation gives an empty name, which then fails the comparison
    // instead of throwing.
    const auto iconName = [&] { return screen->iconP1->animation->get_name().value_or(""); };
    // The first press has to show the old icon and the second one the usual icon again, so the
    // order of the names matters.
    for (const char* expected : {"bf-old", "bf"}) {
        keyDown(vx::VxKey::NINE);
        frame();
        keyUp(vx::VxKey::NINE);
        frame();
        EXPECT_EQ(iconName(), expected);
    }
}

TEST_F(SubScreenHooksTest, ObjectsAddedAndRemovedByScriptsKeepTheOtherSlots) {
    startSong(chartOf("Bopeebo", 2), PlaySettings{true});
    auto first = vx::VxSprite::create();
    auto second = vx::VxSprite::create();
    screen->addObject(first);
    // Scripts may hold on to positions in the member list, so a removal empties the slot and keeps
    // the size. The next object added takes that same index, and nothing behind it moves.
    const auto slot = std::find(screen->members->begin(), screen->members->end(), first) - screen->members->begin();
    const auto size = screen->members->size();
    screen->removeObject(first);
    EXPECT_EQ(screen->members->size(), size);
    screen->addObject(second);
    EXPECT_EQ(screen->members->at(slot), second);
}

TEST(PlayStateJudgementHelpers, NearlyEqualsComparesToOneDecimal) {
    // To one decimal 19.94 is 19.9, a distance of 9.9 from 10, which still counts as near; 19.96
    // becomes 20.0, a distance of 10, which does not. A third argument replaces the default limit:
    // 5 and 6 are 1 apart, below 1.01.
    EXPECT_TRUE(PlayState::NearlyEquals(10, 19.94));
    EXPECT_FALSE(PlayState::NearlyEquals(10, 19.96));
    EXPECT_TRUE(PlayState::NearlyEquals(5, 6, 1.01));
}

}  // namespace
}  // namespace game::test
