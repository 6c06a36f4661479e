#include "engine/ui/buttons/VxButton.h"
#include "engine/ui/layout/VxUI.h"
#include "engine/ui/widgets/VxUIButton.h"
#include "engine/ui/widgets/VxUICheckBox.h"
#include "engine/ui/widgets/VxUINumericStepper.h"
#include "engine/ui/widgets/VxUITabMenu.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/characters/HealthIcon.h"
#include "tests/game_editor/EditorFixture.h"

namespace game::test {
namespace {

using vx::VxKey;
using platform::Dynamic;

// A stepper given a typed value, as its text field reports it.
void typeInto(vx::VxUINumericStepper& stepper, double value) {
    stepper.set_value(value);
    stepper._doCallback(vx::VxUINumericStepper::CHANGE_EVENT);
}

// The page's button with this label.
std::shared_ptr<vx::VxButton> button(const vx::VxUIGroup& page, const std::string& label) {
    for (const auto& member : *page.group->members)
        if (auto b = std::dynamic_pointer_cast<vx::VxButton>(member); b && b->get_text() == label)
            return b;
    return nullptr;
}

class EditorSectionsTest : public EditorTest {
protected:
    void showTab(const std::string& name) {
        clickWidget(*editor->UI_box->getTab(name));
        ASSERT_EQ(editor->UI_box->get_selected_tab_id(), name);
    }
    void clickButton(const std::string& page, const std::string& label) {
        auto b = button(*editor->UI_box->getTabGroup(page), label);
        ASSERT_TRUE(b) << label;
        clickWidget(*b);
    }
    // The page's steppers with these names, in page order.
    std::vector<std::shared_ptr<vx::VxUINumericStepper>> steppersNamed(const std::string& page,
                                                                      const std::vector<std::string>& names) {
        std::vector<std::shared_ptr<vx::VxUINumericStepper>> found;
        for (const auto& member : *editor->UI_box->getTabGroup(page)->group->members)
            if (auto s = std::dynamic_pointer_cast<vx::VxUINumericStepper>(member);
                s && std::find(names.begin(), names.end(), s->name) != names.end())
                found.push_back(s);
        return found;
    }
    // Notes of the default chart: one on each half of section 0.
    void placeTwoNotes() {
        clickWorld(cellX(1), cellY(2));
        clickWorld(cellX(6), cellY(4));
    }
};

TEST_F(EditorSectionsTest, SectionPageEditsTheCurrentSection) {
    open();
    showTab("Section");
    clickWidget(*editor->check_mustHitSection->box);
    clickWidget(*editor->check_changeBPM->box);
    EXPECT_FALSE(section(0).get("mustHitSection").asBool());
    EXPECT_TRUE(section(0).get("changeBPM").asBool());

    // 0 is raised to 0.1 on the stepper and stored as its whole part; the tempo rule
    // then leaves such a change out, so the clock keeps the song's tempo.
    const double clockTempo = Conductor::bpm;
    typeInto(*editor->stepperSectionBPM, 0);
    EXPECT_EQ(section(0).get("bpm"), Dynamic(0));
    EXPECT_EQ(editor->stepperSectionBPM->value, 0.1);
    EXPECT_EQ(Conductor::bpm, clockTempo);
    EXPECT_EQ(editor->sectionStartTime(), 0);
    typeInto(*editor->stepperSectionBPM, 120.6);
    EXPECT_EQ(section(0).get("bpm"), Dynamic(120));

    typeInto(*editor->stepperLength, 0);
    EXPECT_EQ(section(0).get("lengthInSteps"), Dynamic(4));
    EXPECT_EQ(editor->stepperLength->value, 4);
    clickWidget(*editor->stepperLength->button_plus);
    EXPECT_EQ(section(0).get("lengthInSteps"), Dynamic(8));
    typeInto(*editor->stepperLength, 32);
    EXPECT_EQ(editor->gridBG->get_height(), 1280);

    // A 32-step section: row 8 is 4 steps in (at 120 beats per minute, 125 ms a step).
    clickWorld(cellX(0), cellY(8));
    EXPECT_EQ(rows(sectionNotes(0)), (std::vector<NoteRow>{{500, 0, 0}}));
}

TEST_F(EditorSectionsTest, SectionAndNotePageWidgetsStandAtTheirPlaces) {
    open();
    // Offsets from the page's corner; the box lies below the panel's back and the button
    // over the sustain label, as the layout places them.
    auto alternate = editor->check_altAnim;
    auto apply = button(*editor->tab_group_note, "Apply Data");
    ASSERT_TRUE(apply);
    struct Case {
        std::shared_ptr<vx::VxSprite> widget;
        std::shared_ptr<vx::VxUIGroup> page;
        double x, y;
    };
    const Case cases[] = {{alternate, editor->UI_box->getTabGroup("Section"), 10, 400},
                          {apply, editor->tab_group_note, 100, 10}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.widget->x - c.page->x, c.x);
        EXPECT_EQ(c.widget->y - c.page->y, c.y);
    }
    showTab("Section");
    clickWidget(*alternate->box);
    EXPECT_TRUE(section(0).get("altAnim").asBool());
}

TEST_F(EditorSectionsTest, CopyClearAndSwapWorkOnTheCurrentSection) {
    open();
    placeTwoNotes();
    showTab("Section");
    // No section 1 yet: copying into it is skipped, not an out-of-range write.
    clickButton("Section", "Copy last section");
    EXPECT_TRUE(traced("No section 1 to copy"));
    ASSERT_EQ(editor->_song->sectionCount(), 1u);

    editor->addSection();
    press(VxKey::RIGHT);
    ASSERT_EQ(editor->curSection, 1);
    clickButton("Section", "Copy last section");
    EXPECT_EQ(rows(sectionNotes(1)), (std::vector<NoteRow>{{1800, 1, 0}, {2000, 6, 0}}));
    ASSERT_EQ(editor->curRenderedNotes->length, 2);
    EXPECT_EQ(editor->curRenderedNotes->members->at(0)->y, 80) << "drawn in the section's own rows";

    clickButton("Section", "Swap Section");
    EXPECT_EQ(rows(sectionNotes(1)), (std::vector<NoteRow>{{1800, 5, 0}, {2000, 2, 0}}));
    clickButton("Section", "Clear Section");
    EXPECT_EQ(sectionNotes(1).size(), 0u);
    EXPECT_EQ(sectionNotes(0).size(), 2u) << "other sections untouched";

    // SHIFT+RIGHT past the end stays put.
    pressWith(VxKey::SHIFT, VxKey::RIGHT);
    EXPECT_EQ(editor->curSection, 1);
    EXPECT_TRUE(traced("bro wtf I AM NULL"));
    press(VxKey::LEFT);
    EXPECT_EQ(editor->curSection, 0);
}

TEST_F(EditorSectionsTest, ShiftMovesEveryNoteAndAppendsSectionsForNotesPastTheEnd) {
    open();
    placeTwoNotes();
    clickWorld(cellX(3), cellY(15));  // 1500 ms, near the end of the only section
    showTab("Song");
    const auto shifts = steppersNamed("Song", {"song_shiftnote", "song_shiftnotems"});
    ASSERT_EQ(shifts.size(), 3u);
    typeInto(*shifts[2], 300);
    clickButton("Song", "Shift");
    ASSERT_EQ(editor->_song->sectionCount(), 2u) << "a section appended for the note moved past the end";
    EXPECT_EQ(rows(sectionNotes(0)), (std::vector<NoteRow>{{500, 1, 0}, {700, 6, 0}}));
    EXPECT_EQ(rows(sectionNotes(1)), (std::vector<NoteRow>{{1800, 3, 0}}));

    // One section later: an empty section goes in front.
    typeInto(*shifts[2], 0);
    typeInto(*shifts[0], 1);
    clickButton("Song", "Shift");
    ASSERT_EQ(editor->_song->sectionCount(), 3u);
    EXPECT_EQ(sectionNotes(0).size(), 0u);
    EXPECT_EQ(rows(sectionNotes(1)), (std::vector<NoteRow>{{2100, 1, 0}, {2300, 6, 0}}));
    EXPECT_EQ(rows(sectionNotes(2)), (std::vector<NoteRow>{{3400, 3, 0}}));

    // Earlier than the start: times stop at 0.
    typeInto(*shifts[0], -3);
    clickButton("Song", "Shift");
    EXPECT_EQ(rows(sectionNotes(0)), (std::vector<NoteRow>{{0, 1, 0}, {0, 6, 0}, {0, 3, 0}}));
}

// A section's own tempo holds when it sets one above 0; otherwise the last tempo change of
// the sections before it does, or the song's.
TEST_F(EditorSectionsTest, TheGridTakesTheTempoInForceAtItsSectionAndTheIconsFollowTheMustHitBox) {
    ChartSong chart = ChartingState::defaultChart();
    auto addSection = [&](bool change, double bpm) {
        Dynamic s = Dynamic::record();
        s.set("lengthInSteps", 16);
        s.set("changeBPM", change);
        s.set("bpm", bpm);
        s.set("mustHitSection", true);
        s.set("sectionNotes", Dynamic::array());
        chart.notes().push(s);
    };
    addSection(false, 90);
    addSection(true, 120);
    addSection(false, 200);
    addSection(true, 0);
    open(chart);
    const double expected[] = {150, 120, 120, 120};
    for (int i = 0; i < 4; ++i) {
        editor->curSection = i;
        editor->updateGrid();
        EXPECT_EQ(Conductor::bpm, expected[i]) << "section " << i;
    }

    const std::string one = editor->_song->player1(), two = editor->_song->player2();
    ASSERT_NE(one, two);
    for (bool mustHit : {true, false}) {
        editor->check_mustHitSection->checked = mustHit;
        editor->updateHeads();
        EXPECT_EQ(editor->leftIcon->animation->get_name(), mustHit ? one : two);
        EXPECT_EQ(editor->rightIcon->animation->get_name(), mustHit ? two : one);
    }
}

// Each section lasts four beats at the tempo in force: the song's, or the last change before it.
TEST_F(EditorSectionsTest, SectionStartTimeSumsTheSectionsBeforeAtTheirTempo) {
    ChartSong chart = ChartingState::defaultChart();  // 150 beats per minute
    for (int i = 0; i < 4; ++i) {
        Dynamic plain = Dynamic::record();
        plain.set("lengthInSteps", 16);
        plain.set("bpm", 150);
        plain.set("changeBPM", false);
        plain.set("sectionNotes", Dynamic::array());
        chart.notes().push(plain);
    }
    ChartingState::lastSection = 3;
    open(chart);
    ASSERT_EQ(editor->curSection, 3);
    struct Case {
        int changedSection;
        double bpm, start;
    };
    for (const Case& c : {Case{-1, 0, 4800}, Case{1, 120, 1600 + 2000 + 2000}, Case{2, 300, 1600 + 1600 + 800},
                          Case{3, 60, 4800}}) {
        for (int i = 0; i < 4; ++i) section(i).set("changeBPM", i == c.changedSection);
        if (c.changedSection >= 0) section(c.changedSection).set("bpm", c.bpm);
        EXPECT_DOUBLE_EQ(editor->sectionStartTime(), c.start) << "tempo change at section " << c.changedSection;
    }

    editor->changeSection(-1);
    EXPECT_TRUE(traced("changing section-1"));
    EXPECT_TRUE(traced("bro wtf I AM NULL"));
    EXPECT_EQ(editor->curSection, 3);
}

// Copies reach back (or forward, for a negative distance) by whole sections of the target's length.
TEST_F(EditorSectionsTest, CopyReachesByWholeSectionsAndSwapCutsToWholeNumbers) {
    open();
    for (int i = 0; i < 3; ++i) editor->addSection();
    ASSERT_EQ(editor->_song->sectionCount(), 4u);
    const double step = Conductor::stepCrochet;
    auto note = [](double time, int lane, double sustain) {
        return Dynamic::array({Dynamic(time), Dynamic(lane), Dynamic(sustain)});
    };
    sectionNotes(0).push(note(100, 1, 0));
    sectionNotes(3).push(note(5000, 2, 10));

    editor->curSection = 0;
    editor->copySection(1);  // below n: section 0 into section 1
    EXPECT_EQ(rows(sectionNotes(1)), (std::vector<NoteRow>{{100 + 16 * step, 1, 0}}));
    editor->curSection = 2;
    editor->copySection(-1);  // section 3 into section 2, one section earlier
    EXPECT_EQ(rows(sectionNotes(2)), (std::vector<NoteRow>{{5000 - 16 * step, 2, 10}}));
    editor->curSection = 3;
    editor->copySection(0);  // in place: every note doubled at its own time
    EXPECT_EQ(rows(sectionNotes(3)), (std::vector<NoteRow>{{5000, 2, 10}, {5000, 2, 10}}));

    sectionNotes(0).push(note(1234.56, 6, 147.06));
    editor->curSection = 0;
    editor->swapSection();
    EXPECT_EQ(rows(sectionNotes(0)), (std::vector<NoteRow>{{100, 5, 0}, {1234, 2, 147}}));
}

TEST_F(EditorSectionsTest, SectionsShorterThanOneStepStillShowOneRow) {
    ChartSong chart = ChartingState::defaultChart();
    // A first section that changes to tempo 0: times never divide by it.
    Dynamic first = Dynamic::record();
    first.set("lengthInSteps", 16);
    first.set("changeBPM", true);
    first.set("bpm", 0);
    first.set("sectionNotes", Dynamic::array());
    chart.notes().push(first);
    ChartingState::lastSection = 1;
    Dynamic odd = Dynamic::record();
    odd.set("lengthInSteps", 0);
    odd.set("sectionNotes", Dynamic::array({Dynamic::array({Dynamic(50), Dynamic(2), Dynamic(0)})}));
    chart.notes().push(odd);
    open(chart);
    ASSERT_EQ(editor->curSection, 1);
    EXPECT_EQ(editor->sectionStartTime(), 1600);
    EXPECT_EQ(editor->gridBG->get_height(), 40);
    EXPECT_EQ(editor->curRenderedNotes->length, 1);
    frames(5);
}

}  // namespace
}  // namespace game::test
