#include <algorithm>

#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/characters/Character.h"
#include "sourceQRV/data/GameSave.h"
#include "tests/game_play/PlayFixture.h"
#include "tests/game_play/ScriptedChart.h"

namespace game::test {
namespace {

using NoteScrollTest = PlayTest;

Note::Ptr onScreen(const PlayState& screen, double strumTime) {
    for (const auto& note : *screen.notes->members)
        if (note && note->strumTime == strumTime) return note;
    return nullptr;
}

TEST_F(NoteScrollTest, NotesMoveAtTheSpeedToTwoDecimalsTowardsTheirReceptor) {
    struct Case {
        bool downscroll;
        double setting, chartSpeed, speed;
    };
    for (const Case& c : {Case{false, 1, 1.234, 1.23}, Case{false, 2.456, 1, 2.46}, Case{true, 2.456, 1, 2.46},
                          Case{true, 1, 3.006, 3.01}}) {
        SCOPED_TRACE(std::string(c.downscroll ? "downscroll" : "upscroll") + " at " + std::to_string(c.speed));
        PlaySettings settings;
        settings.downscroll = c.downscroll;
        settings.scrollSpeed = c.setting;
        startSong(scriptedChart({{3000, 1}}, c.chartSpeed), settings);
        ASSERT_TRUE(runToSongTime(1000));
        const auto note = onScreen(*screen, 3000);
        ASSERT_TRUE(note);
        const auto receptor = PlayState::playerStrums->members->at(1);
        const double shift = 0.45 * (Conductor::songPosition - 3000) * c.speed;
        EXPECT_NEAR(note->y, c.downscroll ? receptor->y + shift : receptor->y - shift, 1e-6);
        EXPECT_EQ(note->x, receptor->x);
    }
}

TEST_F(NoteScrollTest, TheOpponentSingsItsNoteWhenTheSongReachesIt) {
    auto chart = scriptedChart({{1500, 6}});  // lane 6 of a player's section: the opponent's up note
    startSong(chart, PlaySettings{});
    ASSERT_TRUE(runToSongTime(1400));
    ASSERT_TRUE(onScreen(*screen, 1500));
    ASSERT_TRUE(runToSongTime(1500));
    frame();  // the notes saw the song time of the frame before
    EXPECT_FALSE(onScreen(*screen, 1500)) << "a reached note leaves the screen";
    EXPECT_EQ(PlayState::dad->currentAnimName(), "singUP");
    EXPECT_FALSE(screen->camZooming) << "the tutorial never zooms on the opponent's notes";
    EXPECT_EQ(PlayState::misses, 0);
}

TEST_F(NoteScrollTest, TheOpponentsNoteFollowsItsSectionTheSongAndTheCpuStrumsSetting) {
    struct Case {
        const char* song;
        bool altAnim, cpuStrums;
        const char* sing;
        bool zooming;
        const char* receptor;
    };
    for (const Case& c : {Case{"Tutorial", false, false, "singUP", false, "static"},
                          Case{"Bopeebo", true, false, "singUP-alt", true, "static"},
                          Case{"Bopeebo", false, true, "singUP", true, "confirm"}}) {
        SCOPED_TRACE(std::string(c.song) + (c.altAnim ? " alt" : "") + (c.cpuStrums ? " cpu strums" : ""));
        auto chart = scriptedChart({{1500, 6}});
        chart.record.set("song", std::string(c.song));
        chart.record.set("player2", std::string("parents-christmas"));  // a singer with alternative poses
        chart.section(0).record.set("altAnim", c.altAnim);
        startSong(chart, PlaySettings{});
        GameSave::set("cpuStrums", c.cpuStrums);
        ASSERT_TRUE(runToSongTime(1500));
        frame();
        EXPECT_EQ(PlayState::dad->currentAnimName(), c.sing);
        EXPECT_EQ(screen->camZooming, c.zooming);
        const auto name = PlayState::cpuStrums->members->at(2)->animation->get_name();
        EXPECT_EQ(name ? *name : "", c.receptor);
    }
}

// The section of a reached note is its step's sixteenth, truncated: the last steps of the
// countdown still fall in the first section, earlier ones and those past the chart in none.
TEST_F(NoteScrollTest, TheOpponentsAltPoseNeedsTheSectionOfTheCurrentStep) {
    auto chart = scriptedChart({{5000, 6}});
    chart.record.set("player2", std::string("parents-christmas"));
    chart.section(0).record.set("altAnim", true);
    startSong(chart, PlaySettings{});
    struct Case {
        int step;
        const char* sing;
    };
    for (const Case& c : {Case{-20, "singUP"}, Case{-16, "singUP"}, Case{-15, "singUP-alt"}, Case{15, "singUP-alt"},
                          Case{16, "singUP"}}) {
        PlayState::dad->playAnim("idle", true);
        auto note = vx::VxSprite::create<Note>(Conductor::songPosition, 2);
        note->wasGoodHit = true;
        screen->notes->add(note);
        screen->curStep = c.step;
        screen->notePass(note);
        EXPECT_EQ(PlayState::dad->currentAnimName(), c.sing) << "step " << c.step;
    }
}

// A player's note that scrolled past leaves the screen; only a hold piece already hit goes
// without the loss of health and the counted miss.
TEST_F(NoteScrollTest, APassedPlayerNoteCostsAMissUnlessItIsAHitHoldPiece) {
    startSong(scriptedChart({{5000, 0}}), PlaySettings{});
    struct Case {
        bool sustain, hit;
        double healthLost;
        int missed;
    };
    for (const Case& c : {Case{false, false, 0.115, 1}, Case{true, false, 0.115, 1}, Case{true, true, 0, 0}}) {
        SCOPED_TRACE(std::string(c.sustain ? "hold piece" : "note") + (c.hit ? ", hit" : ""));
        screen->health = 1;
        const int misses = PlayState::misses;
        auto head = vx::VxSprite::create<Note>(Conductor::songPosition - 300, 1);
        auto note = c.sustain ? vx::VxSprite::create<Note>(Conductor::songPosition - 200, 1, head, true) : head;
        note->mustPress = true;
        note->tooLate = true;
        note->wasGoodHit = c.hit;
        screen->notes->add(note);
        screen->notePass(note);
        EXPECT_NEAR(screen->health, 1 - c.healthLost, 1e-9);
        EXPECT_EQ(PlayState::misses - misses, c.missed);
        EXPECT_FALSE(note->exists);
        EXPECT_EQ(std::find(screen->notes->members->begin(), screen->notes->members->end(), note),
                  screen->notes->members->end());
    }
}

// The opponent's hold pieces are placed on their lane and cut at the centre line of their receptor (its y + 56) as
// they cross it, so only the part that has not crossed is drawn (the cut is taken to whole
// frame pixels).
TEST_F(NoteScrollTest, TheOpponentsHoldHangsOnItsLaneAndIsCutAtItsReceptorsCentreLine) {
    for (bool downscroll : {false, true}) {
        SCOPED_TRACE(downscroll ? "downscroll" : "upscroll");
        PlaySettings settings;
        settings.downscroll = downscroll;
        startSong(scriptedChart({{1500, 4, 1200}}), settings);
        const auto receptor = PlayState::strumLineNotes->members->at(0);
        int cut = 0;
        while (Conductor::songPosition < 2600 && current() == "PlayState") {
            frame();
            const double line = receptor->y + Note::swagWidth / 2;
            for (const auto& note : *screen->notes->members) {
                if (!note || !note->isSustainNote || !note->visible) continue;
                // A downscroll end piece hangs by its predecessor's height, other pieces by half their own.
                const double shift = 0.45 * (Conductor::songPosition - note->strumTime);
                const auto anim = note->animation->get_name();
                const bool end = anim && anim->ends_with("end");
                const double hang = downscroll && end ? note->get_prevNote()->get_height() : note->get_height() / 2;
                EXPECT_NEAR(note->y, downscroll ? receptor->y + shift + hang : receptor->y - shift - hang, 1e-6);
                if (!note->clipRect) continue;
                const auto& clip = *note->clipRect;
                const double sy = note->scale->y();
                if (downscroll) {
                    // The flipped piece keeps the part of its frame above the line.
                    EXPECT_NEAR(note->y + clip.height * sy, line, sy);
                    EXPECT_NEAR(clip.y + clip.height, note->frameHeight, 1);
                } else {
                    EXPECT_NEAR(note->y + clip.y * sy, line, sy);
                    EXPECT_NEAR(clip.y + clip.height, note->get_height() / sy, 1);
                }
                ++cut;
            }
        }
        EXPECT_GT(cut, 0) << "some piece crossed the line";
    }
}

}  // namespace
}  // namespace game::test
