/*
 * Drives the song screen's beat and step handlers and checks what they change: the camera zooms,
 * the tempo, an animation and the song position. Most tests write the fields a handler reads and
 * call it directly, so no frame runs between setup and check. The cheer test moves the song's
 * clocks instead and lets a frame find the beat. Conductor's tempo and song position are static,
 * so a case that depends on them sets them first.
 */
#include "engine/camera/VxCamera.h"
#include "engine/core/VxG.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/characters/Character.h"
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
        // Both zooms are set again for each case because beatHit adds to them. "Milf" at beat 168
        // gets both bumps from 1.05, 1.05 + 2 * 0.015 = 1.08; from 1.34 the first bump already
        // reaches 1.355, so the second is refused.
        vx::VxG::camera->set_zoom(c.zoom);
        screen->camHUD->set_zoom(1);
        screen->beatHit();
        EXPECT_NEAR(vx::VxG::camera->zoom, c.gameAfter, 1e-9) << c.song << " beat " << c.beat << " at " << c.zoom;
        EXPECT_NEAR(screen->camHUD->zoom, c.hudAfter, 1e-9) << c.song << " beat " << c.beat << " at " << c.zoom;
    }
}

TEST_F(BeatEventsTest, ABeatTakesTheTempoOfTheSectionItsStepFallsIn) {
    auto chart = scriptedChart({{5000, 0}});
    auto second = Section::create();
    second.set("changeBPM", true);
    second.set("bpm", 150);
    chart.record.get("notes").push(second);
    startSong(chart, PlaySettings{});
    struct Case {
        int step;
        double bpm;
    };
    // Step 12 is in section 0, step 16 in section 1; step 32 is past the last section.
    for (const Case& c : {Case{12, 100}, Case{16, 150}, Case{32, 100}}) {
        // Step 16 leaves the tempo at 150, so without this reset step 32 would not show that a
        // step past the last section changes nothing.
        Conductor::changeBPM(100);
        screen->curStep = c.step;
        screen->curBeat = c.step / 4;
        screen->beatHit();
        EXPECT_EQ(Conductor::bpm, c.bpm) << "step " << c.step;
    }
}

TEST_F(BeatEventsTest, TheMiddleCharacterCheersOnTheBeatsOfItsSong) {
    PlayState::storyWeek = 3;
    startSong(chartOf("Blammed", 1), PlaySettings{true}, 1);
    ASSERT_TRUE(runToSongTime(100));
    ASSERT_TRUE(screen->allowedToHeadbang);
    struct Case {
        int beat;
        bool cheers, triggered;
    };
    // "Blammed": beats 31 to 189 outside 90 to 128, on every beat that is 2 modulo 4.
    for (const Case& c : {Case{34, true, true}, Case{35, false, false}, Case{38, true, true}, Case{100, false, true},
                          Case{131, false, false}, Case{134, true, true}}) {
        // One millisecond past the beat keeps rounding from landing on the beat before. Music,
        // vocals and song position move together, as a gap between them would count as drift and
        // pull the song time back. The order of the cases matters too: the flag set at beat 38 is
        // still set at 100, inside the excluded range, and is cleared by 131.
        const double time = c.beat * Conductor::crochet + 1;
        vx::VxG::sound->music->set_time(time);
        screen->vocals->set_time(time);
        Conductor::songPosition = time;
        frame();
        ASSERT_EQ(screen->curBeat, c.beat);
        EXPECT_EQ(PlayState::gf->currentAnimName() == "cheer", c.cheers) << "beat " << c.beat;
        EXPECT_EQ(screen->triggeredAlready, c.triggered) << "beat " << c.beat;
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
        // A resync shows as exact equality with the music's time, while a tolerated drift leaves
        // the song position 20 ms away from it.
        EXPECT_EQ(Conductor::songPosition == music->get_time(), c.resynced) << "drift " << c.drift;
    }
}

}  // namespace
}  // namespace game::test
