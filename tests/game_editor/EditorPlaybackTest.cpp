#include "engine/input/mouse/VxMouse.h"
#include "engine/ui/widgets/VxUICheckBox.h"
#include "engine/ui/widgets/VxUIInputText.h"
#include "tests/game_editor/EditorFixture.h"

namespace game::test {
namespace {

using vx::VxKey;

// Tutorial: 100 beats per minute, a step of 150 ms, a section of 2400 ms.
class EditorPlaybackTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        open(packChart("tutorial"));
        ASSERT_GT(vx::VxG::sound->music->get_length(), 10000);
        ASSERT_EQ(Conductor::stepCrochet, 150);
    }
    void wheel(int notches) {
        stage.sendMouseWheel(notches);
        frame();
    }
};

TEST_F(EditorPlaybackTest, PlaysPausesSeeksAndScrubs) {
    EXPECT_FALSE(musicPlaying()) << "opens paused";
    EXPECT_EQ(musicTime(), 0);
    press(VxKey::SPACE);
    EXPECT_TRUE(musicPlaying());
    frames(30);
    const double played = musicTime();
    EXPECT_NEAR(played, 500, 60);
    EXPECT_NEAR(editor->vocals->get_time(), played, 40) << "the vocals play along";
    press(VxKey::SPACE);
    EXPECT_FALSE(musicPlaying());
    frames(10);
    EXPECT_EQ(musicTime(), vx::VxG::sound->music->get_time());

    // The wheel seeks by steps from the start of the current step.
    vx::VxG::sound->music->set_time(10 * 150 + 75);
    frame();
    wheel(1);
    EXPECT_EQ(musicTime(), 9 * 150);
    wheel(-2);
    EXPECT_EQ(musicTime(), 11 * 150);
    EXPECT_EQ(editor->vocals->get_time(), musicTime());

    // SHIFT+S / SHIFT+W jump two steps; W held scrubs back at 700 ms per second.
    pressWith(VxKey::SHIFT, VxKey::S);
    EXPECT_EQ(musicTime(), 13 * 150);
    pressWith(VxKey::SHIFT, VxKey::W);
    EXPECT_EQ(musicTime(), 11 * 150);
    const double before = musicTime();
    keyDown(VxKey::W);
    frames(60);
    keyUp(VxKey::W);
    frame();
    EXPECT_NEAR(before - musicTime(), 700, 20);
    EXPECT_FALSE(musicPlaying()) << "every seek pauses";

    // R rewinds to the section start, SHIFT+R to the song start and section 0.
    press(VxKey::RIGHT);
    press(VxKey::RIGHT);
    EXPECT_EQ(musicTime(), 4800);
    vx::VxG::sound->music->set_time(5000);
    press(VxKey::R);
    EXPECT_EQ(musicTime(), 4800);
    pressWith(VxKey::SHIFT, VxKey::R);
    EXPECT_EQ(musicTime(), 0);
    EXPECT_EQ(editor->curSection, 0);
}

// While the song name is being typed, the playback and section keys wait; the number
// keys, TAB and the sustain keys still act.
TEST_F(EditorPlaybackTest, TheNameFieldsFocusHoldsBackOnlyThePlaybackKeys) {
    editor->clearSection();
    editor->typingShit->set_hasFocus(true);
    press(VxKey::SPACE);
    EXPECT_FALSE(musicPlaying());
    press(VxKey::RIGHT);
    EXPECT_EQ(editor->curSection, 0);
    pressWith(VxKey::SHIFT, VxKey::S);
    EXPECT_EQ(musicTime(), 0);
    const std::string tab = editor->UI_box->get_selected_tab_id();
    press(VxKey::TAB);
    EXPECT_NE(editor->UI_box->get_selected_tab_id(), tab);
    press(VxKey::TWO);
    ASSERT_EQ(sectionNotes(0).size(), 1u);
    press(VxKey::E);
    EXPECT_EQ(sectionNotes(0).at(0).at(2).asFloat(), 150);

    editor->typingShit->set_hasFocus(false);
    press(VxKey::RIGHT);
    EXPECT_EQ(editor->curSection, 1);
}

TEST_F(EditorPlaybackTest, SectionsTurnByThemselvesWhilePlaying) {
    press(VxKey::SPACE);
    ASSERT_TRUE(runUntil([&] { return editor->curSection == 2; }, 400));
    EXPECT_TRUE(musicPlaying()) << "turning does not stop playback";
    EXPECT_GE(musicTime(), 4800);
    EXPECT_LT(musicTime(), 4900);
    EXPECT_TRUE(traced("DUMBSHIT"));
}

// The turn logs the step, then the section's own length times the next section's number,
// as the chart holds it, then its marker.
TEST_F(EditorPlaybackTest, TheTurnLogsTheSectionLengthAsTheChartHoldsIt) {
    editor->_song->notes().at(1).set("lengthInSteps", 12.5);
    editor->changeSection(1);
    vx::VxG::sound->music->set_time(150.0 * 31);
    frame();
    press(VxKey::SPACE);
    ASSERT_TRUE(runUntil([&] { return editor->curSection == 2; }, 100));
    const auto marker = std::find(traces.begin(), traces.end(), "DUMBSHIT");
    ASSERT_NE(marker, traces.end());
    ASSERT_GE(marker - traces.begin(), 2);
    EXPECT_EQ(*(marker - 1), "25");
    EXPECT_EQ(*(marker - 2), "32");
}

// The strum line wraps at the section's own length, a fractional one too.
TEST_F(EditorPlaybackTest, TheStrumLineWrapsAtTheSectionsOwnLength) {
    struct Case {
        double length;
        double intoSection;  // ms from the section's start
        double expected;     // ms the strum line stands for
    };
    // Past 16 steps only in beats that are not a multiple of 4, so the section does not turn.
    for (const Case& c : {Case{12.5, 150 * 12.25, 150 * 12.25}, Case{12.5, 150 * 13, 75}, Case{16, 150 * 21, 150 * 5},
                          Case{32, 150 * 21, 150 * 21}}) {
        SCOPED_TRACE(c.length);
        SCOPED_TRACE(c.intoSection);
        editor->_song->notes().at(0).set("lengthInSteps", c.length);
        vx::VxG::sound->music->set_time(c.intoSection);
        frame();
        ASSERT_EQ(editor->curSection, 0);
        EXPECT_DOUBLE_EQ(editor->strumLine->y, editor->getYfromStrum(c.expected));
    }
}

// Seeking while paused onto the first step of a 4-beat group past the section's 16 steps
// turns to the next section (adding one after the last) and leaves the position alone.
TEST_F(EditorPlaybackTest, SeekingPastTheSectionWhilePausedTurnsToTheNext) {
    const int last = int(editor->_song->sectionCount()) - 1;
    for (int section : {1, last}) {
        SCOPED_TRACE(section);
        const std::size_t sections = editor->_song->sectionCount();
        editor->changeSection(section);
        frame();
        vx::VxG::sound->music->set_time(150.0 * (16 * (section + 1) - 1));
        frame();
        wheel(-1);
        frame();
        EXPECT_FALSE(musicPlaying());
        EXPECT_EQ(editor->curSection, section + 1);
        EXPECT_EQ(musicTime(), 150.0 * 16 * (section + 1)) << "the position stays";
        EXPECT_EQ(editor->_song->sectionCount(), sections + (section == last ? 1 : 0));
    }
}

TEST_F(EditorPlaybackTest, TheSongsEndRewindsToSectionZero) {
    press(VxKey::RIGHT);
    press(VxKey::RIGHT);
    vx::VxG::sound->music->set_time(vx::VxG::sound->music->get_length() - 300);
    press(VxKey::SPACE);
    ASSERT_TRUE(runUntil([&] { return editor->curSection == 0; }, 60));
    EXPECT_LT(musicTime(), 50) << "back at the start";
    EXPECT_EQ(editor->vocals->get_time(), 0);
    EXPECT_FALSE(editor->vocals->get_playing());
}

TEST_F(EditorPlaybackTest, HitSoundsPlayOnceForEachNotePassed) {
    // Section 0 of the chart cleared, then two notes of our own.
    editor->clearSection();
    clickWorld(cellX(0), cellY(2));
    clickWorld(cellX(4), cellY(6));
    std::shared_ptr<vx::VxUICheckBox> hitsounds;
    for (const auto& member : *editor->UI_box->getTabGroup("Song")->group->members)
        if (auto box = std::dynamic_pointer_cast<vx::VxUICheckBox>(member); box && box->get_text() == "Play hitsounds")
            hitsounds = box;
    ASSERT_TRUE(hitsounds);
    clickWidget(*editor->UI_box->getTab("Song"));
    clickWidget(*hitsounds->box);
    ASSERT_TRUE(editor->playClaps);

    press(VxKey::SPACE);
    ASSERT_TRUE(runUntil([&] { return musicTime() > 2 * 150 + 100; }, 200));
    EXPECT_EQ(editor->claps.size(), 1u);
    ASSERT_TRUE(runUntil([&] { return musicTime() > 6 * 150 + 100; }, 200));
    EXPECT_EQ(editor->claps.size(), 2u);
    frames(10);
    EXPECT_EQ(editor->claps.size(), 2u) << "each note sounds once";
    press(VxKey::SPACE);
    EXPECT_TRUE(editor->claps.empty()) << "pausing forgets them";
}

}  // namespace
}  // namespace game::test
