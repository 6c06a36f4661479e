#include "engine/camera/VxCamera.h"
#include "engine/core/VxG.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "sourceQRV/beat/Conductor.h"
#include "tests/game_play/PlayFixture.h"
#include "tests/game_play/ScriptedChart.h"

namespace game::test {
namespace {

using BeatEventsTest = PlayTest;

TEST_F(BeatEventsTest, CameraBumpsFollowTheSongTheBeatAndTheRoomToZoom) {
    startSong(scriptedChart({{5000, 0}}), PlaySettings{});
    struct Case {
        const char* song;
        int beat;
        double zoom, gameAfter, hudAfter;
    };
    // Each bump adds 0.015 to the game camera and 0.03 to the HUD; "milf" bumps every beat
    // from 168 to 199 on top of the bump of every fourth beat, each while the zoom is below 1.35.
    for (const Case& c : {Case{"Milf", 168, 1.05, 1.08, 1.06}, Case{"Milf", 169, 1.05, 1.065, 1.03},
                          Case{"Milf", 200, 1.05, 1.065, 1.03}, Case{"Tutorial", 168, 1.05, 1.065, 1.03},
                          Case{"Tutorial", 169, 1.05, 1.05, 1}, Case{"Milf", 168, 1.34, 1.355, 1.03},
                          Case{"Milf", 168, 1.35, 1.35, 1}}) {
        screen->curSong = c.song;
        screen->camZooming = true;
        screen->curBeat = c.beat;
        screen->curStep = c.beat * 4;
        vx::VxG::camera->set_zoom(c.zoom);
        screen->camHUD->set_zoom(1);
        screen->beatHit();
        EXPECT_NEAR(vx::VxG::camera->zoom, c.gameAfter, 1e-9) << c.song << " beat " << c.beat << " at " << c.zoom;
        EXPECT_NEAR(screen->camHUD->zoom, c.hudAfter, 1e-9) << c.song << " beat " << c.beat << " at " << c.zoom;
    }
}

TEST_F(BeatEventsTest, OnlyADriftOfMoreThanTwentyMillisecondsMovesTheSongTimeToTheMusic) {
    startSong(scriptedChart({{5000, 0}}), PlaySettings{});
    ASSERT_TRUE(runToSongTime(1000));
    const auto music = vx::VxG::sound->music;
    ASSERT_TRUE(music);
    struct Case {
        double drift;
        bool resynced;
    };
    for (const Case& c : {Case{20, false}, Case{20.001, true}, Case{-20, false}, Case{-20.001, true}}) {
        const double musicTime = music->get_time();
        Conductor::songPosition = musicTime + c.drift;
        screen->stepHit();
        EXPECT_EQ(Conductor::songPosition == music->get_time(), c.resynced) << "drift " << c.drift;
    }
}

}  // namespace
}  // namespace game::test
