/*
 * Checks what the play screen sets up before and as a song begins: its start values, the offset
 * read from a song's marker file, the notes built from a chart, the camera's first targets and the
 * placing of the HUD. Most tests lay out files, statics and a scripted chart first, then call the
 * fixture's startSong, which leaves the running screen in `screen` and its log lines in `traces`.
 * That order matters, because creation reads the files, settings and statics. PlayState's statics
 * outlive a screen, so tests that loop over cases set the ones they depend on again for each song.
 */
#include <algorithm>
#include <fstream>
#include <string>

#include "engine/camera/VxCamera.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "engine/text/VxText.h"
#include "engine/ui/bars/VxBar.h"
#include "platform/store/StorageRoot.h"
#include "sourceQRV/characters/Boyfriend.h"
#include "sourceQRV/characters/Character.h"
#include "sourceQRV/characters/HealthIcon.h"
#include "sourceQRV/data/GameRoot.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/data/MenuStatics.h"
#include "sourceQRV/data/PlayerData.h"
#include "sourceQRV/play/PauseSubStateMarker.h"
#include "tests/game_play/PlayFixture.h"
#include "tests/game_play/ScriptedChart.h"

namespace game::test {
namespace {

TEST(PlayStateModel, AConstructedScreenHoldsItsStartValues) {
    // Statics keep what an earlier test's song left in them, so they go back to their defaults
    // before the first checks read them.
    PlayState::resetStatics();
    EXPECT_EQ(PlayState::storyDifficulty, 1);
    EXPECT_EQ(PlayState::curStage, "");
    EXPECT_FALSE(PlayState::SONG);
    PlayState screen;
    EXPECT_EQ(screen.health, 1);
    EXPECT_EQ(screen.defaultCamZoom, 1.05);
    EXPECT_TRUE(screen.canPause);
    EXPECT_TRUE(screen.fastCarCanDrive);
    EXPECT_EQ(screen.trainCars, 8);
    EXPECT_EQ(screen.lightningOffset, 8);
    EXPECT_EQ(screen.dialogue, (std::vector<std::string>{"dad:blah blah blah", "bf:coolswag"}));
    EXPECT_TRUE(screen.wiggleShit);
}

TEST(PlayStateModel, OffsetMarkerNamesReadAsNumbers) {
    struct Case {
        const char* name;
        double offset;
    };
    // Only the ".offset" ending is cut off, so "12.5.offset" keeps its inner dot and gives 12.5.
    // Text that is no finite number, including "nan", "inf" and an empty name, gives 0, which
    // keeps such values out of the note times the offset is added to.
    for (const Case& c : {Case{"0.offset", 0}, Case{"-3.offset", -3}, Case{"12.5.offset", 12.5},
                          Case{"abc.offset", 0}, Case{"nan.offset", 0}, Case{"inf.offset", 0}, Case{".offset", 0}})
        EXPECT_EQ(PlayState::offsetFromMarkerName(c.name), c.offset) << c.name;
}

TEST(PlayStateModel, AMeasuredFrameRateOfZeroUsesTheCap) {
    // The first argument is the measured rate and the second the cap. The results fit 1.2 divided
    // by the rate: 1.2 / 120 = 0.01 and 1.2 / 60 = 0.02, with the cap ignored while a rate is
    // measured.
    EXPECT_DOUBLE_EQ(PlayState::followLerpFor(120, 60), 0.01);
    EXPECT_DOUBLE_EQ(PlayState::followLerpFor(60, 144), 0.02);
    EXPECT_DOUBLE_EQ(PlayState::followLerpFor(0, 120), 0.01);
    // With both at zero there is nothing to divide by; the result must still be finite, and 0.04
    // is what a rate of 30 would give.
    EXPECT_DOUBLE_EQ(PlayState::followLerpFor(0, 0), 0.04);
}

class SongSetupTest : public PlayTest {
protected:
    // The path is relative, so it lands in whatever working folder the test runs in, the same one
    // the game resolves "assets" against.
    fs::path songFolder(const std::string& song) { return fs::path("assets") / "data" / song; }
    // Makes a file but no folders: the stream fails silently if the parent is absent, so call
    // create_directories first.
    void touch(const fs::path& file) { std::ofstream(file.string()).put('\n'); }
    // Matches any part of a log line. Lines pile up over several songs, so a test that starts more
    // than one must clear `traces` to tie a line to its own song.
    bool traced(const std::string& text) const {
        return std::any_of(traces.begin(), traces.end(), [&](const std::string& t) { return t.find(text) != std::string::npos; });
    }
};

TEST_F(SongSetupTest, TheOffsetMarkerScanReadsTheFirstMarkerInNameOrder) {
    fs::create_directories(songFolder("tutorial"));
    touch(songFolder("tutorial") / "tutorial.json");
    // Written before "-5.offset" so that creation order would give the wrong answer. By name '-'
    // sorts before '7', so -5 is read, and tutorial.json, which is no marker, is passed over.
    touch(songFolder("tutorial") / "7.offset");
    touch(songFolder("tutorial") / "-5.offset");
    startSong(scriptedChart({{1500, 0}}), PlaySettings{});
    EXPECT_EQ(PlayState::songOffset, -5);
    // 1500 from the chart plus the offset of -5 gives 1495.
    EXPECT_EQ(screen->unspawnNotes.front()->strumTime + 0, 1495) << "the offset moves every note";
}

TEST_F(SongSetupTest, AFolderWithoutAMarkerGetsOneForOffsetZero) {
    fs::create_directories(songFolder("tutorial"));
    // A leftover from an earlier song: without it, a screen that never wrote the static could pass
    // the check for 0.
    PlayState::songOffset = 12;
    startSong(scriptedChart({{1500, 0}}), PlaySettings{});
    EXPECT_EQ(PlayState::songOffset, 0);
    EXPECT_TRUE(fs::exists(songFolder("tutorial") / "0.offset"));
    // Compares whole lines, unlike traced(), so the exact text and the number of times it is
    // logged are both pinned.
    EXPECT_EQ(std::count(traces.begin(), traces.end(), "Offset file not found. Creating one @: assets/data/tutorial/"), 1)
        << "once, the folder with its trailing slash";
}

TEST_F(SongSetupTest, NoDataFolderAndNowhereToWriteTheMarkerStillPlay) {
    // No data folder at all (as for a mod's song), and a file where the player's data folder
    // would be: nothing to list is no error, and the failed write is told.
    std::ofstream("store") << "x";
    // The root points at the plain file just written, so no folder can be made beneath it and the
    // fallback for the marker fails as well.
    platform::setStorageRoot(scratch.root / "store");
    startSong(scriptedChart({{1500, 0}}), PlaySettings{});
    // The storage root is global. It is put back before the checks, so a failing ASSERT cannot
    // leave it set for the next test.
    platform::setStorageRoot({});
    EXPECT_EQ(PlayState::songOffset, 0);
    EXPECT_FALSE(traced("Could not list"));
    EXPECT_TRUE(traced("Could not write the offset marker"));
    ASSERT_EQ(current(), "PlayState");
}

// A game folder that cannot take the marker (a file stands where the data folders should be,
// which stops root too; a mod song has no folder there either): it is kept in the player's
// data folder, and renamed there.
TEST_F(SongSetupTest, AMarkerTheGameFolderCannotTakeIsKeptInThePlayersDataFolder) {
    // A plain file named like the folder makes creating anything below it fail, whatever rights
    // the user has.
    std::ofstream("assets/data") << "x";
    startSong(scriptedChart({{1500, 0}}), PlaySettings{});
    const fs::path kept = inPlayerData(songFolder("tutorial"));
    EXPECT_TRUE(fs::is_regular_file(kept / "0.offset"));
    EXPECT_TRUE(traced("kept in " + (kept / "0.offset").string() + " instead"));
    EXPECT_FALSE(traced("Could not write the offset marker"));
    // Takes the song's name as the chart spells it, then the old and the new offset; the capital
    // in "Tutorial" still leads to the lower-case folder.
    EXPECT_TRUE(renameOffsetMarker("Tutorial", 0, -2));
    // Counts the folder's entries: exactly one means "0.offset" was renamed, not left beside a new
    // file.
    EXPECT_EQ(std::distance(fs::directory_iterator(kept), fs::directory_iterator()), 1);
    EXPECT_TRUE(fs::is_regular_file(kept / "-2.offset"));
}

TEST_F(SongSetupTest, AMarkerThePlayersDataFolderKeepsComesFirst) {
    fs::create_directories(songFolder("tutorial"));
    touch(songFolder("tutorial") / "7.offset");
    // Both places hold a marker with different numbers, so the offset read tells which one was
    // used: -2 for the player's data folder, 7 for the game's.
    fs::create_directories(inPlayerData(songFolder("tutorial")));
    touch(inPlayerData(songFolder("tutorial")) / "-2.offset");
    startSong(scriptedChart({{1500, 0}}), PlaySettings{});
    EXPECT_EQ(PlayState::songOffset, -2);
    // The rename must act on the same marker the scan chose; otherwise the next start would read
    // the old offset again.
    EXPECT_TRUE(renameOffsetMarker("Tutorial", -2, -1));
    EXPECT_TRUE(fs::is_regular_file(inPlayerData(songFolder("tutorial")) / "-1.offset"));
    EXPECT_TRUE(fs::is_regular_file(songFolder("tutorial") / "7.offset")) << "the game folder's marker is left alone";
}

TEST_F(SongSetupTest, AMarkerNamedWithoutANumberReadsAsZero) {
    fs::create_directories(songFolder("tutorial"));
    touch(songFolder("tutorial") / "late.offset");
    startSong(scriptedChart({{1500, 0}}), PlaySettings{});
    EXPECT_EQ(PlayState::songOffset, 0);
    // An offset of 0 leaves the note at the time the chart gives.
    EXPECT_EQ(screen->unspawnNotes.front()->strumTime, 1500);
}

TEST_F(SongSetupTest, AChartSongNameThatLeavesTheDataFolderGetsNoMarker) {
    auto chart = scriptedChart({{1500, 0}});
    // Joined to assets/data, the two ".." steps climb first to assets and then to the folder that
    // holds it. The two file checks below look at those levels.
    chart.record.set("song", "../../escape");
    startSong(chart, PlaySettings{});
    EXPECT_FALSE(fs::exists(fs::path("assets") / "0.offset"));
    EXPECT_FALSE(fs::exists("0.offset"));
    EXPECT_EQ(PlayState::songOffset, 0);
    EXPECT_TRUE(screen->executeModchart == false) << "the script check takes no path from the chart";
}

// Lane numbers 0 to 3 belong to the side the section is for, 4 to 7 to the other side, and the
// lane is the remainder by 4 with its fraction cut off. So 5 in a player's section is the
// opponent's lane 1. The side is decided before the fraction is cut: 3.5 is already above 3, so it
// changes sides yet lands in lane 3.
TEST_F(SongSetupTest, EachChartNoteTakesItsSideFromItsSectionAndLaneNumber) {
    struct Case {
        bool mustHit;
        double laneNumber;
        int lane;
        bool player;
    };
    const std::vector<Case> cases = {{true, 1, 1, true},    {true, 5, 1, false},  {false, 1, 1, false},
                                     {false, 5, 1, true},   {true, 3.5, 3, false}, {false, 3.5, 3, true},
                                     {true, 7.5, 3, false}, {false, 0, 0, false}};
    auto chart = scriptedChart({});
    auto entries = platform::Dynamic::array();
    // One section per case, since the side flag belongs to the section and not to the note.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        auto section = Section::create();
        section.set("mustHitSection", cases[i].mustHit);
        auto entry = platform::Dynamic::array();
        // Times 10 ms apart keep the notes in the order of the cases, so index i below means the
        // same case in both lists.
        entry.push(1500.0 + 10 * i);
        entry.push(cases[i].laneNumber);
        // No hold length, so an entry makes a single note and the size check can compare the
        // counts directly.
        entry.push(0);
        auto notes = platform::Dynamic::array();
        notes.push(entry);
        section.set("sectionNotes", notes);
        entries.push(section);
    }
    chart.record.set("notes", entries);
    startSong(chart, PlaySettings{});
    // Must stop the test on a mismatch, because the loop below indexes one list by the other's
    // size.
    ASSERT_EQ(screen->unspawnNotes.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& note = screen->unspawnNotes[i];
        EXPECT_EQ(note->noteData, cases[i].lane) << cases[i].laneNumber;
        EXPECT_EQ(note->mustPress, cases[i].player) << cases[i].mustHit << " " << cases[i].laneNumber;
    }
}

TEST_F(SongSetupTest, AHoldGetsOnePiecePerWholeStepOfItsLength) {
    struct Case {
        double sustain;
        std::vector<double> pieces;
    };
    // The piece count is the length divided by the 150 ms step, rounded down: 400 / 150 gives 2,
    // 150 gives 1 and 149 gives none. Piece times start one step after the head, at 1500 + 150 =
    // 1650, then 1800.
    for (const Case& c : {Case{400, {1650, 1800}}, Case{150, {1650}}, Case{149, {}}, Case{0, {}}}) {
        startSong(scriptedChart({{1500, 2, c.sustain}}), PlaySettings{});  // 150 ms steps
        // The extra one is the head note, which stays even when the hold is too short for a piece.
        ASSERT_EQ(screen->unspawnNotes.size(), c.pieces.size() + 1) << c.sustain;
        const auto& head = screen->unspawnNotes.front();
        for (std::size_t i = 0; i < c.pieces.size(); ++i) {
            const auto& piece = screen->unspawnNotes[i + 1];
            EXPECT_TRUE(piece->isSustainNote);
            EXPECT_EQ(piece->strumTime, c.pieces[i]) << c.sustain;
            // The notes form a chain: the first piece points back to the head, and a later piece
            // to the one before it.
            EXPECT_EQ(piece->get_prevNote(), screen->unspawnNotes[i]);
            EXPECT_TRUE(piece->mustPress);
            EXPECT_EQ(piece->noteData, 2);
        }
        // The head keeps the full charted length, 400 here, though its two pieces span only 300.
        EXPECT_EQ(head->sustainLength, c.sustain);
        EXPECT_FALSE(head->isSustainNote);
    }
}

TEST_F(SongSetupTest, CreationLogsItsSettingsAndNamesTheSongForThePresence) {
    struct Case {
        bool story;
        int difficulty;
        const char* player2;
        bool botplay;
        bool downscroll;
        const char* difficultyText;
        const char* details;
        const char* icon;
        double strumY;
    };
    // In these cases the presence icon is the opponent's name up to its hyphen, so "mom-car" shows
    // "mom". Difficulty 3 has no name and leaves the text empty, and the week appears only in
    // story mode, although storyWeek is set for free play too.
    for (const Case& c : {Case{false, 0, "dad", false, false, "Easy", "Freeplay", "dad", 50},
                          Case{true, 2, "mom-car", true, true, "Hard", "Story Mode: Week 4", "mom", 555},
                          Case{true, 3, "senpai-angry", false, false, "", "Story Mode: Week 4", "senpai", 50},
                          Case{false, 1, "monster-christmas", false, true, "Normal", "Freeplay", "monster", 555}}) {
        SCOPED_TRACE(c.player2);
        // Set before startSong, because creation builds the details text from these statics.
        PlayState::isStoryMode = c.story;
        PlayState::storyWeek = 4;
        auto chart = scriptedChart({{9000, 0}});
        chart.record.set("player2", c.player2);
        // Drops the previous case's lines, so a match below can only come from this song.
        traces.clear();
        PlaySettings settings;
        settings.botplay = c.botplay;
        settings.downscroll = c.downscroll;
        startSong(chart, settings, c.difficulty);
        EXPECT_EQ(screen->storyDifficultyText, c.difficultyText);
        EXPECT_EQ(screen->detailsText, c.details);
        EXPECT_EQ(screen->detailsPausedText, std::string("Paused - ") + c.details);
        EXPECT_EQ(screen->iconRPC, c.icon);
        EXPECT_EQ(screen->strumLine->y, c.strumY);
        EXPECT_EQ(screen->strumLine->get_width(), 1280);
        EXPECT_EQ(screen->strumLine->get_height(), 10);
        const std::string info = std::string("INFORMATION ABOUT WHAT U PLAYIN WIT:\nFRAMES: 10\nZONE: 166\nTS: 1") +
                                 "\nBotPlay : " + (c.botplay ? "true" : "false");
        EXPECT_NE(std::find(traces.begin(), traces.end(), info), traces.end()) << info;
        // Only the start of this line is compared; what follows the dash is left open.
        EXPECT_NE(std::find_if(traces.begin(), traces.end(),
                               [](const std::string& t) { return t.starts_with("Mod chart: false - "); }),
                  traces.end());
    }
}

TEST_F(SongSetupTest, TheCameraStartsWhereTheOpponentSendsIt) {
    struct Case {
        const char* player2;
        double dx, dy;   // the opponent's move from (100, 100)
        double px;       // added to the point's x
        bool fromMoved;  // the point starts at the moved opponent's midpoint
    };
    // The opponent is made at (100, 100) and then moved. For most names the camera point is taken
    // from the first place: "pico" ends at (100, 400), yet the point's y is the midpoint for y =
    // 100. The school opponents are the exception: "senpai" moves to (250, 460) and the point is
    // that midpoint plus 300 in x.
    for (const Case& c : {Case{"dad", 0, 0, 400, false}, Case{"pico", 0, 300, 600, false},
                          Case{"spooky", 0, 200, 0, false}, Case{"monster", 0, 100, 0, false},
                          Case{"parents-christmas", -500, 0, 0, false}, Case{"senpai", 150, 360, 300, true},
                          Case{"senpai-angry", 150, 360, 300, true}, Case{"spirit", -150, 100, 300, true}}) {
        SCOPED_TRACE(c.player2);
        auto chart = scriptedChart({{9000, 0}});
        chart.record.set("player2", c.player2);
        startSong(chart, PlaySettings{});
        EXPECT_EQ(PlayState::dad->x, 100 + c.dx);
        EXPECT_EQ(PlayState::dad->y, 100 + c.dy);
        // A second character made at the place the point was taken from gives the expected
        // midpoint without repeating sprite sizes here.
        const auto made = vx::VxSprite::create<Character>(100 + (c.fromMoved ? c.dx : 0),
                                                          100 + (c.fromMoved ? c.dy : 0), c.player2);
        const auto mid = made->getGraphicMidpoint();
        EXPECT_EQ(screen->camFollow->x, mid->x() + c.px);
        EXPECT_EQ(screen->camFollow->y, mid->y());
    }
}

TEST_F(SongSetupTest, AnOpponentInTheMiddlesPlaceHidesTheMiddleCharacter) {
    for (bool story : {false, true}) {
        SCOPED_TRACE(story ? "story mode" : "free play");
        PlayState::isStoryMode = story;
        startSong(chartOf("Tutorial", 1), PlaySettings{}, 1);  // the opponent is "gf"
        EXPECT_FALSE(PlayState::gf->visible);
        // The opponent takes over the place at (400, 130) instead of staying at (100, 100), where
        // it was made.
        EXPECT_EQ(PlayState::dad->x, 400);
        EXPECT_EQ(PlayState::dad->y, 130);
        // The camera starts at the opponent's midpoint where it was made, 600 further right in story mode.
        const auto made = vx::VxSprite::create<Character>(100, 100, "gf");
        const auto mid = made->getGraphicMidpoint();
        EXPECT_EQ(screen->camFollow->x, mid->x() + (story ? 600 : 0));
        EXPECT_EQ(screen->camFollow->y, mid->y());
    }
}

TEST_F(SongSetupTest, TheCameraTargetOfEachSideFollowsTheStageAndTheOpponent) {
    struct Case {
        const char* stage;
        const char* opponent;
        int week;
        bool playersSection;
        double dx, dy;  // from the singer's midpoint
    };
    // On the player's turn the usual shift is (-100, -100), and the stage replaces one or both
    // parts: limo uses -300 in x, mall -200 in y, the two school stages -200 in both. On the
    // opponent's turn it is (150, -100), and here the character decides: "mom" has 0 in y,
    // "senpai" uses (-100, -430).
    for (const Case& c : {Case{"stage", "dad", 1, true, -100, -100}, Case{"limo", "dad", 4, true, -300, -100},
                          Case{"mall", "dad", 5, true, -100, -200}, Case{"school", "dad", 6, true, -200, -200},
                          Case{"schoolEvil", "dad", 6, true, -200, -200}, Case{"stage", "dad", 1, false, 150, -100},
                          Case{"limo", "mom", 4, false, 150, 0}, Case{"school", "senpai", 6, false, -100, -430}}) {
        SCOPED_TRACE(std::string(c.stage) + ", " + c.opponent + (c.playersSection ? ", player's section" : ""));
        PlayState::storyWeek = c.week;
        auto chart = scriptedChart({{5000, 0}});
        chart.record.set("stage", c.stage);
        chart.record.set("player2", c.opponent);
        // Changes the side of the chart's first section, the one playing when the target is read.
        chart.record.get("notes").at(0).set("mustHitSection", c.playersSection);
        PlaySettings settings;
        settings.botplay = true;
        startSong(chart, settings);
        // Runs past the countdown into the first section, so the target comes from the section's
        // side and no longer from the start position.
        ASSERT_TRUE(runToSongTime(100));
        const auto singer = c.playersSection ? std::static_pointer_cast<vx::VxSprite>(PlayState::boyfriend)
                                             : std::static_pointer_cast<vx::VxSprite>(PlayState::dad);
        const auto mid = singer->getMidpoint();
        EXPECT_EQ(screen->camFollow->x, mid->x() + c.dx);
        EXPECT_EQ(screen->camFollow->y, mid->y() + c.dy);
    }
}

TEST_F(SongSetupTest, ASongShorterThanASecondKeepsAUsablePositionBar) {
    PlaySettings settings;
    settings.songPosition = true;
    startSong(scriptedChart({{1500, 0}}), settings);
    // The shortest possible song: the bar's range must still have its maximum above its minimum,
    // or there would be no span to place the position in.
    screen->songLength = 0;
    vx::VxG::sound->music = nullptr;  // audio that failed to load
    // The screen's own startSong, called by hand, not the fixture's helper of the same name that
    // created the screen.
    ASSERT_NO_THROW(screen->startSong());
    ASSERT_TRUE(PlayState::songPosBar);
    EXPECT_GT(PlayState::songPosBar->max, PlayState::songPosBar->min);
    // One more frame updates the bar with that range while no music is there.
    frame();
    EXPECT_EQ(current(), "PlayState");
}

TEST_F(SongSetupTest, TheCountdownBeforeThePlayersFirstSectionNeverTurnsToTheOpponent) {
    startSong(scriptedChart({{3000, 0}}), PlaySettings{});
    // Worked out anew at each call, since the midpoint can shift as the opponent's animation
    // changes. The 150 is the opponent's usual shift in x.
    const auto opponentX = [] { return PlayState::dad->getMidpoint()->x() + 150; };
    // Starting below step -16 makes the loop watch at least the last 16 steps before the song; a
    // later start could miss an early turn.
    ASSERT_LT(screen->curStep, -16) << "the first beat of the countdown is run";
    int frames = 0;
    // The limit of 1000 frames ends the loop if the song time never reaches 0.
    while (Conductor::songPosition < 0 && frames++ < 1000) {
        ASSERT_NE(screen->camFollow->x, opponentX()) << "at step " << screen->curStep;
        frame();
    }
    EXPECT_EQ(screen->camFollow->x, PlayState::boyfriend->getMidpoint()->x() - 100);
}

TEST_F(SongSetupTest, TheWatermarkLabelsAndScoreLineFollowTheirSettings) {
    struct Case {
        bool watermarks;
        int difficulty;
        bool accuracyDisplay, offsetTesting, botplay;
        std::string watermark, difficultyText;
        double scoreX;  // < 0: the middle of the health bar frame
        bool botplayLabel;
    };
    const std::string version = " - VE " + MenuStatics::vexoEngineVer;
    // Difficulty 5 has no name: the watermark falls back to "Easy" while the difficulty text stays
    // empty. The score line starts at 405 with accuracy shown, and offset testing adds 300 to make
    // 705. Botplay overrides both and gives 1280 / 2 - 20 = 620, even with offset testing on.
    for (const Case& c : {Case{true, 2, true, false, false, "Tutorial Hard" + version, "Hard", 405, false},
                          Case{false, 5, false, false, false, "Tutorial Easy", "", -1, false},
                          Case{false, 1, true, true, false, "Tutorial Normal", "Normal", 705, false},
                          Case{true, 0, false, true, true, "Tutorial Easy" + version, "Easy", 620, true}}) {
        SCOPED_TRACE(c.watermark + " score x " + std::to_string(c.scoreX));
        GameRoot::watermarks = c.watermarks;
        PlayState::offsetTesting = c.offsetTesting;
        PlaySettings settings;
        settings.botplay = c.botplay;
        // Written to the save before the song starts, as the score line is placed during creation.
        GameSave::set("accuracyDisplay", c.accuracyDisplay);
        startSong(scriptedChart({{1500, 0}}), settings, c.difficulty);
        const auto& song = screen;
        EXPECT_EQ(song->vexoEngineWatermark->text, c.watermark);
        EXPECT_EQ(song->storyDifficultyText, c.difficultyText);
        const double middle = song->healthBarBG->x + song->healthBarBG->get_width() / 2;
        EXPECT_EQ(song->scoreTxt->x, c.scoreX < 0 ? middle : c.scoreX);
        const auto& members = *song->members;
        // Looks for the object in the screen's member list, because a label can exist without
        // having been added and would then not be drawn.
        auto member = [&](const auto& object) {
            return std::find(members.begin(), members.end(), object) != members.end();
        };
        EXPECT_EQ(member(song->botPlayState), c.botplayLabel);
        EXPECT_FALSE(member(song->replayTxt)) << "no playback, no REPLAY label";
    }
    // These statics last beyond the test, so they return to the values other tests expect.
    GameRoot::watermarks = true;
    PlayState::offsetTesting = false;
}

TEST_F(SongSetupTest, TheHudSitsWhereTheLayoutSays) {
    struct Case {
        bool downscroll;
        double healthY, scoreY, labelY, strumY;
    };
    // The other heights follow the health bar frame: the score line is 50 below it (648 + 50 =
    // 698, 50 + 50 = 100). The botplay label is 100 above it in upscroll (548) and 100 below it in
    // downscroll (150), so it stays on the side facing the middle of the window.
    for (const Case& c : {Case{false, 648, 698, 548, 50}, Case{true, 50, 100, 150, 555}}) {
        SCOPED_TRACE(c.downscroll ? "downscroll" : "upscroll");
        PlaySettings settings;
        settings.downscroll = c.downscroll;
        settings.botplay = true;
        // Starts the screen by hand instead of through startSong, so both resets must come first:
        // a later one would wipe the chart and settings that creation needs.
        vx::VxG::resetForTests();
        PlayState::resetStatics();
        vxtest::GameDriver run;
        platform::Stage own{1280, 720};
        applySettings(settings);
        // The chart has to be in place before the screen starts, since the screen builds its notes
        // from this static.
        PlayState::SONG = std::make_shared<ChartSong>(scriptedChart({{1500, 0}}));
        auto song = std::make_shared<PlayState>();
        run.start(own, song);
        PlayerSettings::init();
        run.frame();
        EXPECT_EQ(song->healthBarBG->y, c.healthY);
        EXPECT_EQ(song->scoreTxt->y, c.scoreY);
        EXPECT_EQ(song->botPlayState->y, c.labelY);
        EXPECT_EQ(song->scoreTxt->x, 1280 / 2.0 - 20);
        EXPECT_EQ(song->strumLine->y, c.strumY);
        // Four arrows for each side; the loop then checks that an arrow's ID equals its place in
        // its group.
        ASSERT_EQ(PlayState::strumLineNotes->length, 8);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(PlayState::cpuStrums->members->at(i)->ID, i);
            EXPECT_EQ(PlayState::playerStrums->members->at(i)->ID, i);
        }
        // Undoes the init above, so the next pass starts without the players of this one.
        PlayerSettings::reset();
    }
}

}  // namespace
}  // namespace game::test
