/*
 * Checks the less common ways out of a song: the joke pause screen, the chart editor key and the
 * ending screen with its trailer. A test puts a screen up, presses or holds a key and runs frames
 * until a screen of the expected name is current. Where a playback was running, it also checks
 * that the player's own settings are back. Key state and input flags are global, so a test that
 * holds a key lets it go again itself.
 */
#include <algorithm>
#include <memory>
#include <string>

#include "engine/camera/VxCamera.h"
#include "engine/core/InputFrontEnd.h"
#include "sourceQRV/cutscene/VideoState.h"
#include "sourceQRV/play/EndingState.h"
#include "sourceQRV/play/GitarooPause.h"
#include "tests/game_play_screens/ScreensFixture.h"

namespace game {
namespace {

using AltScreensTest = test::ScreensTest;

int shownFrame(const vx::VxSprite& button) {
    const auto& anim = button.animation->get_curAnim();
    // A button without a current animation gives -1, which matches neither the lit frame 1 nor the
    // unlit frame 0.
    return anim ? anim->get_curFrame() : -1;
}

class JokePauseTest : public test::ScreensTest {
protected:
    // Walks the whole screen: LEFT flips between the two buttons, so an odd number of toggles ends
    // on cancel and an even number on replay. ENTER then has to lead to the screen named by the
    // caller.
    void run(int toggles, const std::string& next) {
        useChart("bopeebo");
        startPlayback();
        auto pause = std::make_shared<GitarooPause>();
        start(pause);
        ASSERT_TRUE(pause->replaySelect) << "opens on the replay button";
        EXPECT_EQ(shownFrame(*pause->replayButton), 1);
        EXPECT_EQ(shownFrame(*pause->cancelButton), 0);
        for (int i = 0; i < toggles; ++i) press(vx::VxKey::LEFT);
        EXPECT_EQ(pause->replaySelect, toggles % 2 == 0);
        EXPECT_EQ(shownFrame(*pause->replayButton), pause->replaySelect ? 1 : 0);
        EXPECT_EQ(shownFrame(*pause->cancelButton), pause->replaySelect ? 0 : 1);
        press(vx::VxKey::ENTER);
        EXPECT_TRUE(runUntil(next)) << next;
    }
};

TEST_F(JokePauseTest, CancelOpensTheMainMenuWithThePlayersSettings) {
    run(1, "MainMenuState");
    expectPlayersSettings();
}

// Two toggles bring the choice back to replay, which tests the way back as well as the start.
TEST_F(JokePauseTest, ReplayStartsTheSongAgain) { run(2, "PlayState"); }

TEST_F(AltScreensTest, TheChartEditorKeyEndsAPlayback) {
    useChart("bopeebo");
    startPlayback();
    start(std::make_shared<PlayState>());
    keyDown(vx::VxKey::SEVEN);
    frame();
    // Checked before the editor binds its own store.
    expectPlayersSettings();
    keyUp(vx::VxKey::SEVEN);
    EXPECT_TRUE(runUntil("ChartingState"));
}

TEST_F(AltScreensTest, EndingOfAnOrdinaryWeekGoesOnToTheStoryMenu) {
    PlayState::storyWeek = 1;
    start(std::make_shared<test::HostScreen>());
    vx::VxG::switchState(std::make_shared<EndingState>());
    EXPECT_TRUE(runUntil("StoryMenuState"));
    // The whole trace has to equal the word, unlike a search for a part of it.
    EXPECT_NE(std::find(traces.begin(), traces.end(), "ENDING"), traces.end());
}

TEST_F(AltScreensTest, EnterHeldWhenAnOrdinaryWeekEndsLeadsToTheTrailer) {
    PlayState::storyWeek = 1;
    start(std::make_shared<test::HostScreen>());
    // The key stays down through the switch, as a key held across it is seen again.
    vx::VxG::inputs->resetOnStateSwitch = false;
    vx::VxG::keys->updateKeyStates(vx::VxKey::ENTER, true);
    vx::VxG::switchState(std::make_shared<EndingState>());
    // The result is kept so that the key and the reset flag are put back before the check,
    // whatever it finds; left as they are, they would reach later tests.
    const bool trailer = runUntil("VideoState");
    vx::VxG::keys->updateKeyStates(vx::VxKey::ENTER, false);
    vx::VxG::inputs->resetOnStateSwitch = true;
    EXPECT_TRUE(trailer) << "the trailer request replaces the story menu's";
}

TEST_F(AltScreensTest, EndingTakesAndIgnoresAnArgument) {
    start(std::make_shared<test::HostScreen>());
    // The ending is not made the current screen here; calling endIt is enough to request the
    // switch.
    std::make_shared<EndingState>()->endIt(platform::Dynamic(3));
    EXPECT_TRUE(runUntil("StoryMenuState"));
}

TEST_F(AltScreensTest, EndingOfTheLastWeekWaitsForEnterThenTheTrailer) {
    PlayState::storyWeek = 7;
    start(std::make_shared<test::HostScreen>());
    vx::VxG::switchState(std::make_shared<EndingState>());
    ASSERT_TRUE(runUntil("EndingState"));
    // Without a key the last week's ending must still be there after 120 frames, while an ordinary
    // week's moves on by itself.
    frames(120);
    EXPECT_EQ(current(), "EndingState") << "waits for ENTER";
    // The key is held until the video screen is up, so the ending cannot miss it between two
    // frames.
    vx::VxG::keys->updateKeyStates(vx::VxKey::ENTER, true);
    EXPECT_TRUE(runUntil("VideoState"));
    vx::VxG::keys->updateKeyStates(vx::VxKey::ENTER, false);
    auto video = std::dynamic_pointer_cast<VideoState>(vx::VxG::get_state());
    ASSERT_TRUE(video);
    EXPECT_EQ(video->source(), "assets/videos/trailer.webm");
    // With the key released, the trailer has to run on to the main menu by itself.
    EXPECT_TRUE(runUntil("MainMenuState"));
}

}  // namespace
}  // namespace game
