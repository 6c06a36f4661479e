/*
 * Checks how a song opens: free play counts down at once, while story mode can put a dialogue, a
 * lights sequence or a video first. The static story flag and week choose the opening, so the
 * tests set them before the screen starts. After that they run frames up to a limit until the
 * awaited change shows, and check what must or must not have happened by then.
 */
#include "engine/camera/VxCamera.h"
#include "sourceQRV/dialogue/DialogueBox.h"
#include "tests/game_play/PlayFixture.h"
#include "tests/game_play/ScriptedChart.h"

namespace game::test {
namespace {

class IntroTest : public PlayTest {
protected:
    // Casting an empty member gives a null pointer, so gaps in the list count as no box.
    bool hasDialogueBox() const {
        return std::any_of(screen->members->begin(), screen->members->end(),
                           [](const auto& m) { return std::dynamic_pointer_cast<DialogueBox>(m) != nullptr; });
    }
};

TEST_F(IntroTest, FreePlayStartsTheCountdownAtOnce) {
    startSong(chartOf("Senpai", 1), PlaySettings{true}, 1);
    EXPECT_TRUE(screen->startedCountdown);
    EXPECT_FALSE(hasDialogueBox());
    // The dialogue text is loaded in free play as well; only its box is left out.
    EXPECT_FALSE(screen->dialogue.empty());
}

TEST_F(IntroTest, TheCountdownPicturesFollowTheStage) {
    struct Case {
        const char* stage;  // the chart's stage, then the name the stage gets
        const char* curStage;
        const char* ready;
        double scale;
    };
    // Only "school" and "schoolEvil" have pixel pictures; any name starting with "school" scales by 6.
    for (const Case& c : {Case{"school", "school", "weeb/pixelUI/ready-pixel.png", 6},
                          Case{"school", "schoolhouse", "images/ready.png", 6},
                          Case{"stage", "stage", "images/ready.png", 1}}) {
        SCOPED_TRACE(c.curStage);
        PlayState::storyWeek = 6;
        auto chart = scriptedChart({{9000, 0}});
        chart.record.set("stage", c.stage);
        startSong(chart, PlaySettings{true});
        // The name is replaced after the stage is built but before the ready picture appears. That
        // lets "schoolhouse" tell the two rules apart: it gets the scale of 6 for its beginning,
        // but the ordinary picture because it is not an exact match.
        PlayState::curStage = c.curStage;
        std::shared_ptr<vx::VxSprite> ready;
        // The search runs again after each frame, since the picture joins the members only during
        // the countdown. The shared pointer keeps the sprite valid for the checks below.
        ASSERT_TRUE(runUntil([&] {
            for (const auto& member : *screen->members) {
                auto sprite = std::dynamic_pointer_cast<vx::VxSprite>(member);
                if (sprite && sprite->graphic && sprite->graphic->key &&
                    sprite->graphic->key->find("ready") != std::string::npos)
                    ready = sprite;
            }
            return ready != nullptr;
        }, 200));
        EXPECT_NE(ready->graphic->key->find(c.ready), std::string::npos) << *ready->graphic->key;
        EXPECT_NEAR(ready->scale->x(), c.scale, 0.01);
    }
}

TEST_F(IntroTest, StoryModeShowsTheDialogueAfterTheBlackFade) {
    PlayState::isStoryMode = true;
    PlayState::storyWeek = 6;
    startSong(chartOf("Senpai", 1), PlaySettings{true}, 1);
    EXPECT_FALSE(screen->startedCountdown);
    ASSERT_TRUE(runUntil([&] { return hasDialogueBox(); }, 400));
    EXPECT_TRUE(screen->inCutscene);
    EXPECT_FALSE(screen->startedCountdown) << "the box's end starts the countdown";
}

TEST_F(IntroTest, TheLightsSequenceHidesTheHudThenCountsIn) {
    PlayState::isStoryMode = true;
    PlayState::storyWeek = 5;
    startSong(chartOf("Winter-Horrorland", 1), PlaySettings{true}, 1);
    EXPECT_FALSE(screen->camHUD->visible);
    ASSERT_TRUE(runUntil([&] { return screen->camHUD->visible; }, 200));
    // The HUD comes back before the countdown starts, so this has to be checked between the two
    // waits.
    EXPECT_FALSE(screen->startedCountdown);
    ASSERT_TRUE(runUntil([&] { return screen->startedCountdown; }, 400)) << "after the 2.5 s zoom";
}

TEST_F(IntroTest, TheLightsComeOnZoomedInAboveTheStartPoint) {
    PlayState::isStoryMode = true;
    PlayState::storyWeek = 5;
    startSong(chartOf("Winter-Horrorland", 1), PlaySettings{true}, 1);
    // Counted while the black panel is still a member, so the first drop below this number marks
    // its removal.
    const std::size_t covered = screen->members->size();
    ASSERT_TRUE(runUntil([&] { return screen->members->size() < covered; }, 30)) << "the black panel goes";
    // Has to be read as soon as the panel goes, because the camera then moves from 1.5 to
    // defaultCamZoom and has arrived when the countdown starts.
    EXPECT_DOUBLE_EQ(vx::VxG::camera->zoom, 1.5);
    EXPECT_FALSE(screen->camHUD->visible);
    ASSERT_TRUE(runUntil([&] { return screen->startedCountdown; }, 400));
    EXPECT_NEAR(vx::VxG::camera->zoom, screen->defaultCamZoom, 1e-9);
}

TEST_F(IntroTest, TheWeekWithACutscenePlaysItsVideoFirst) {
    PlayState::isStoryMode = true;
    PlayState::storyWeek = 7;
    applySettings(PlaySettings{true});
    PlayState::SONG = std::make_shared<ChartSong>(chartOf("Miranda Wrongs", 1));
    // This pointer keeps the song screen alive after VideoState has replaced it, so that
    // startedCountdown can still be read.
    auto song = std::make_shared<PlayState>();
    driver.start(stage, song);
    PlayerSettings::init();
    ASSERT_TRUE(runUntil([&] { return current() == "VideoState"; }, 10));
    EXPECT_EQ(PlayState::cutscene, 1);
    EXPECT_FALSE(song->startedCountdown);
}

}  // namespace
}  // namespace game::test
