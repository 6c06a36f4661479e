#include "engine/ui/widgets/VxUINumericStepper.h"
#include "tests/game_editor/EditorFixture.h"

namespace game::test {
namespace {

using vx::VxKey;

// The default chart: 150 beats per minute, a step is 100 ms and a row 40 pixels.
TEST_F(EditorTest, ClicksPlaceNotesOnBothHalvesAndEachActsOnlyOnItsOwnHalf) {
    open();
    clickWorld(cellX(1), cellY(2));
    clickWorld(cellX(7), cellY(9));
    clickWorld(cellX(5), cellY(2));
    EXPECT_EQ(rows(sectionNotes(0)), (std::vector<NoteRow>{{200, 1, 0}, {900, 7, 0}, {200, 5, 0}}));
    ASSERT_EQ(editor->curRenderedNotes->length, 3);
    EXPECT_EQ(editor->curRenderedNotes->members->at(2)->x, 200);
    EXPECT_EQ(editor->curRenderedNotes->members->at(2)->y, 80);

    // Deleting the right note at 200 ms leaves the left one at the same time.
    clickWorld(cellX(5), cellY(2));
    EXPECT_EQ(rows(sectionNotes(0)), (std::vector<NoteRow>{{200, 1, 0}, {900, 7, 0}}));

    // Undo puts it back on its own lane, not on the other half...
    pressWith(VxKey::CONTROL, VxKey::Z);
    EXPECT_EQ(rows(sectionNotes(0)), (std::vector<NoteRow>{{200, 1, 0}, {900, 7, 0}, {200, 5, 0}}));
    // ...and pressed again removes that same note, selected since it was put back.
    pressWith(VxKey::CONTROL, VxKey::Z);
    EXPECT_EQ(rows(sectionNotes(0)), (std::vector<NoteRow>{{200, 1, 0}, {900, 7, 0}}));

    // CONTROL+click selects the left note; E and Q change only its sustain, by one step.
    keyDown(VxKey::CONTROL);
    clickWorld(cellX(1), cellY(2));
    keyUp(VxKey::CONTROL);
    frame();
    ASSERT_FALSE(editor->curSelectedNote.isNull());
    EXPECT_EQ(editor->curSelectedNote.at(1).asInt(), 1);
    press(VxKey::E);
    press(VxKey::E);
    press(VxKey::Q);
    EXPECT_EQ(rows(sectionNotes(0)), (std::vector<NoteRow>{{200, 1, 100}, {900, 7, 0}}));
    EXPECT_EQ(editor->stepperSusLength->value, 100);
    ASSERT_EQ(editor->curRenderedSustains->length, 1);
    EXPECT_EQ(editor->curRenderedSustains->members->at(0)->get_height(), 40) << "one row per step";
}

// Sixteen steps always fill the grid's height: a longer section has rows closer in time,
// while a sustain bar keeps one row per step of its length.
TEST_F(EditorTest, AnySectionLengthDrawsSixteenStepsOverTheGridAndClicksFollowIt) {
    open();
    struct Case {
        int steps;
        double gridHeight, noteY, sustainHeight, earlyY, clickTime;
    };
    const Case cases[] = {
        {16, 640, 100, 80, -40, 800},
        {32, 1280, 200, 80, -80, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        platform::Dynamic current = section(editor->curSection);
        const double start = editor->sectionStartTime();
        current.set("lengthInSteps", c.steps);
        current.set("sectionNotes", platform::Dynamic::array({
            platform::Dynamic::array({platform::Dynamic(start + 250), platform::Dynamic(1), platform::Dynamic(200)}),
            platform::Dynamic::array({platform::Dynamic(start - 100), platform::Dynamic(6), platform::Dynamic(0)}),
        }));
        editor->updateGrid();
        EXPECT_EQ(editor->gridBG->get_height(), c.gridHeight);
        ASSERT_EQ(editor->curRenderedNotes->length, 2);
        EXPECT_EQ(editor->curRenderedNotes->members->at(0)->y, c.noteY);
        EXPECT_EQ(editor->curRenderedNotes->members->at(1)->y, c.earlyY) << "a note before the start";
        ASSERT_EQ(editor->curRenderedSustains->length, 1);
        EXPECT_EQ(editor->curRenderedSustains->members->at(0)->get_height(), c.sustainHeight);

        clickWorld(cellX(3), cellY(8));
        const auto notes = rows(current.get("sectionNotes"));
        ASSERT_EQ(notes.size(), 3u);
        EXPECT_EQ(notes[2], (NoteRow{start + c.clickTime, 3, 0})) << "row 8";
    }
}

TEST_F(EditorTest, ASustainShorterThanAPixelGetsABarOfNoHeight) {
    open();
    platform::Dynamic current = section(editor->curSection);
    const double start = editor->sectionStartTime();
    current.set("sectionNotes", platform::Dynamic::array({platform::Dynamic::array(
                                    {platform::Dynamic(start), platform::Dynamic(1), platform::Dynamic(1)})}));
    editor->updateGrid();
    ASSERT_EQ(editor->curRenderedSustains->length, 1);
    EXPECT_EQ(editor->curRenderedSustains->members->at(0)->get_height(), 0);
}

TEST_F(EditorTest, ShiftPlacesBetweenRowsAndNumberKeysPlaceAtThePlaybackPosition) {
    open();
    keyDown(VxKey::SHIFT);
    pointWorld(cellX(2), 130);
    clickHere();
    keyUp(VxKey::SHIFT);
    frame();
    ASSERT_EQ(sectionNotes(0).size(), 1u);
    EXPECT_NEAR(sectionNotes(0).at(0).at(0).asFloat(), 325, 2.5) << "free time, not a row";
    EXPECT_EQ(editor->curRenderedNotes->members->at(0)->y, std::floor(editor->getYfromStrum(
                                                                editor->curRenderedNotes->members->at(0)->time)));

    vx::VxG::sound->music->set_time(450);
    frame();
    press(VxKey::THREE);
    press(VxKey::EIGHT);
    const auto notes = rows(sectionNotes(0));
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[1], (NoteRow{450, 2, 0}));
    EXPECT_EQ(notes[2], (NoteRow{450, 7, 0}));
}

TEST_F(EditorTest, EveryPlacedNoteIsAutosavedToDisk) {
    open();
    clickWorld(cellX(0), cellY(0));
    const auto text = GameSave::get("autosave");
    ASSERT_TRUE(text.isString());
    EXPECT_EQ(text.str().rfind("{\"song\":{", 0), 0u);
    // Deleting does not autosave.
    clickWorld(cellX(0), cellY(0));
    EXPECT_EQ(GameSave::get("autosave"), text);

    // A new store object on the same folder (a restart) still holds it.
    platform::SharedObject::forgetAll();
    auto reopened = platform::SharedObject::getLocal("tamble", "bramblecat42");
    EXPECT_EQ(reopened->data().get("autosave"), text);
}

// The sustain stepper writes the selected record's third element, adding it to a record
// that has only a time and a lane; with nothing selected it writes nothing.
TEST_F(EditorTest, SustainStepperWritesTheSelectedRecord) {
    using platform::Dynamic;
    ChartSong chart = packChart("tutorial");
    const double step = 60000 / chart.bpm() / 4;
    chart.section(0).record.set("sectionNotes", Dynamic::array({Dynamic::array({2 * step, 1}),
                                                               Dynamic::array({4 * step, 6, 50})}));
    open(chart);
    auto typeSustain = [&](double value) {
        editor->stepperSusLength->set_value(value);
        editor->stepperSusLength->_doCallback(vx::VxUINumericStepper::CHANGE_EVENT);
    };
    ASSERT_TRUE(editor->curSelectedNote.isNull());
    typeSustain(200);
    EXPECT_EQ(sectionNotes(0).at(0).size(), 2u) << "no note selected";

    struct Case {
        int lane, row;
        double typed, stored;
    };
    for (const Case c : {Case{1, 2, 200, 200}, Case{6, 4, 300, 300}, Case{1, 2, -5, 0}}) {
        SCOPED_TRACE(c.lane);
        keyDown(VxKey::CONTROL);
        clickWorld(cellX(c.lane), cellY(c.row));
        keyUp(VxKey::CONTROL);
        frame();
        ASSERT_FALSE(editor->curSelectedNote.isNull());
        typeSustain(c.typed);
        const Dynamic record = c.lane == 1 ? sectionNotes(0).at(0) : sectionNotes(0).at(1);
        ASSERT_EQ(record.size(), 3u);
        EXPECT_EQ(record.at(2).asFloat(), c.stored);
        EXPECT_EQ(editor->stepperSusLength->value, c.stored);
    }
    EXPECT_EQ(editor->curRenderedSustains->length, 1) << "the bar of the note that keeps a sustain";
}

}  // namespace
}  // namespace game::test
