/*
 * Works the Song and Assets pages of the side panel as a user would and checks the chart record,
 * the tempo clock, the music volume and the state that is running. Widgets are found by type, then
 * by name, label or place on the page, so changing the page order breaks the tests that use an
 * index. Reloads that succeed replace the editor with a new one, while refused ones must leave the
 * same object running and say why.
 */
#include <map>

#include "engine/ui/buttons/VxButton.h"
#include "engine/ui/widgets/VxUICheckBox.h"
#include "engine/ui/widgets/VxUIDropDownHeader.h"
#include "engine/ui/widgets/VxUIDropDownMenu.h"
#include "engine/ui/widgets/VxUIInputText.h"
#include "engine/ui/widgets/VxUINumericStepper.h"
#include "engine/ui/widgets/VxUIText.h"
#include "sourceQRV/data/SongName.h"
#include "tests/game_editor/EditorFixture.h"

namespace game::test {
namespace {

using vx::VxKey;

// Members of a side-panel page of one widget type, in page order.
template <class W>
std::vector<std::shared_ptr<W>> widgets(const ChartingState& editor, const std::string& page) {
    // The cast also accepts types derived from W. An empty result means the page has no such
    // widget, so tests check the size before they use an index.
    std::vector<std::shared_ptr<W>> found;
    for (const auto& member : *editor.UI_box->getTabGroup(page)->group->members)
        if (auto w = std::dynamic_pointer_cast<W>(member)) found.push_back(w);
    return found;
}

class EditorSongPanelTest : public EditorTest {
protected:
    // Null when no stepper has the name; the caller must check before use.
    std::shared_ptr<vx::VxUINumericStepper> songStepper(const std::string& name) {
        for (const auto& s : widgets<vx::VxUINumericStepper>(*editor, "Song"))
            if (s->name == name) return s;
        return nullptr;
    }
    // The tab is opened first so that the button's page is the one shown when the click lands.
    void clickSongButton(const std::string& label) {
        clickWidget(*editor->UI_box->getTab("Song"));
        for (const auto& b : widgets<vx::VxButton>(*editor, "Song"))
            if (b->get_text() == label) return clickWidget(*b);
        FAIL() << label;
    }
    // Opens the drop-down and clicks the entry with this label.
    void choose(vx::VxUIDropDownMenu& menu, const std::string& label) {
        // The entries can be clicked only once the list is open, hence the check in between.
        // Entries without a label are passed over.
        clickWidget(*menu.header->button);
        ASSERT_TRUE(menu.isOpen());
        for (const auto& item : menu.list)
            if (item->getLabel() && item->getLabel()->text == label) return clickWidget(*item);
        FAIL() << label;
    }
};

TEST_F(EditorSongPanelTest, SongTempoAndSpeedFollowTheirSteppers) {
    open();
    auto bpm = songStepper("song_bpm");
    auto speed = songStepper("song_speed");
    ASSERT_TRUE(bpm && speed);
    EXPECT_EQ(bpm->value, 150);
    // Setting the value is followed by the change event, as when the text field reports typed
    // input. The song stores the whole part, so 120.7 becomes 120, and the clock follows.
    bpm->set_value(120.7);
    bpm->_doCallback(vx::VxUINumericStepper::CHANGE_EVENT);
    frame();
    EXPECT_EQ(editor->_song->bpm(), 120);
    EXPECT_EQ(Conductor::bpm, 120);
    clickWidget(*editor->UI_box->getTab("Song"));
    clickWidget(*speed->button_plus);
    EXPECT_DOUBLE_EQ(editor->_song->speed(), 1.1);
    // -2 is raised to the minimum before it is stored, so the song's speed becomes 0.1.
    speed->set_value(-2);
    speed->_doCallback(vx::VxUINumericStepper::CHANGE_EVENT);
    EXPECT_DOUBLE_EQ(editor->_song->speed(), 0.1) << "the stepper keeps its minimum";
}

TEST_F(EditorSongPanelTest, SongCheckBoxesActThroughTheirOwnCallbacks) {
    open(packChart("tutorial"));
    clickWidget(*editor->UI_box->getTab("Song"));
    std::map<std::string, std::shared_ptr<vx::VxUICheckBox>> boxes;
    // Keyed by label, so two boxes with the same text would fall together and the count of 3 would
    // fail.
    for (const auto& box : widgets<vx::VxUICheckBox>(*editor, "Song")) boxes[box->get_text()] = box;
    ASSERT_EQ(boxes.size(), 3u);
    ASSERT_TRUE(editor->_song->needsVoices());
    clickWidget(*boxes["Has voice track"]->box);
    EXPECT_FALSE(editor->_song->needsVoices());
    EXPECT_TRUE(traced("CHECKED!"));
    clickWidget(*boxes["Mute Instrumental (in editor)"]->box);
    EXPECT_EQ(vx::VxG::sound->music->get_volume(), 0);
    // The second click undoes the first: the volume goes to 0 and back to 1.
    clickWidget(*boxes["Mute Instrumental (in editor)"]->box);
    EXPECT_EQ(vx::VxG::sound->music->get_volume(), 1);
    // The one extra section is the one that opening appends, not an effect of the boxes.
    EXPECT_EQ(editor->_song->sectionCount(), packChart("tutorial").sectionCount() + 1) << "nothing else changed";
}

TEST_F(EditorSongPanelTest, AssetsPageChoosesCharactersAndStage) {
    open();
    const auto menus = widgets<vx::VxUIDropDownMenu>(*editor, "Assets");
    ASSERT_EQ(menus.size(), 5u);  // note style, girlfriend, stage, player 1, player 2
    EXPECT_EQ(menus[3]->get_selectedLabel(), "bf");
    EXPECT_EQ(menus[4]->get_selectedLabel(), "dad");
    choose(*menus[4], "pico");
    EXPECT_EQ(editor->_song->player2(), "pico");
    choose(*menus[2], "philly");
    EXPECT_EQ(editor->_song->stage(), "philly");
    choose(*menus[3], "bf-car");
    EXPECT_EQ(editor->_song->player1(), "bf-car");
    EXPECT_EQ(editor->_song->player2(), "pico") << "each menu writes its own field";
}

TEST_F(EditorSongPanelTest, AChartValueMissingFromItsListShowsTheFirstLineAndIsKept) {
    auto chart = packChart("tutorial");
    chart.record.set("player1", "nobody-listed");
    chart.record.set("stage", "no-such-stage");
    open(chart);
    const auto menus = widgets<vx::VxUIDropDownMenu>(*editor, "Assets");
    ASSERT_EQ(menus.size(), 5u);
    // Showing the first entry must not write it into the chart. The menu selects id "0", while the
    // record keeps the unlisted name, so opening a chart does not change its player or stage.
    for (const auto& [menu, field] : {std::pair{menus[3], "player1"}, std::pair{menus[2], "stage"}}) {
        SCOPED_TRACE(field);
        ASSERT_FALSE(menu->list.empty());
        EXPECT_EQ(menu->get_selectedId(), "0");
        EXPECT_EQ(menu->header->text->text, menu->list.front()->getLabel()->text);
    }
    EXPECT_EQ(editor->_song->player1(), "nobody-listed");
    EXPECT_EQ(editor->_song->stage(), "no-such-stage");
}

TEST_F(EditorSongPanelTest, RefusedOrMissingSongsAreReportedAndTheEditorStays) {
    open();
    const auto before = editor;
    // The second name is built with its length, 3, to keep the NUL inside it.
    for (const std::string& name : {std::string("../../etc/passwd"), std::string("a\0b", 3), std::string("no such song")}) {
        SCOPED_TRACE(name);
        editor->typingShit->set_text(name);
        frame();
        EXPECT_EQ(editor->_song->song(), name);
        // Cleared on each round so that a message from an earlier name cannot satisfy the check
        // below.
        traces.clear();
        clickSongButton("Reload JSON");
        // Gives a wrongly requested change of state time to happen before the state is compared.
        frames(3);
        EXPECT_EQ(vx::VxG::get_state(), before) << "the editor stays";
        EXPECT_FALSE(traces.empty());
        EXPECT_NE(editor->statusTxt->text, "");
    }
    traces.clear();
    editor->typingShit->set_text("../tutorial");
    frame();
    clickSongButton("Reload Audio");
    EXPECT_TRUE(traced(refusedSongNameMessage("../tutorial")));
    EXPECT_EQ(vx::VxG::get_state(), before);
}

TEST_F(EditorSongPanelTest, LoadAutosaveWithoutOneSaysSoAndStays) {
    open();
    const auto before = editor;
    clickSongButton("load autosave");
    frames(3);
    EXPECT_EQ(vx::VxG::get_state(), before);
    EXPECT_TRUE(traced("No autosave to load"));
    EXPECT_EQ(editor->statusTxt->text, "No autosave to load");
}

TEST_F(EditorSongPanelTest, LoadAutosaveAndReloadJsonOpenAFreshEditor) {
    open();
    // Row 3 at 150 beats per minute, 100 ms a step, is 300 ms. The fresh editor must show this
    // note, so it has to be in the autosave by the time the button is clicked.
    clickWorld(cellX(2), cellY(3));
    clickSongButton("load autosave");
    ASSERT_TRUE(runUntil([&] { return vx::VxG::get_state() != editor; }, 10));
    auto next = std::dynamic_pointer_cast<ChartingState>(vx::VxG::get_state());
    ASSERT_TRUE(next);
    EXPECT_EQ(rows(next->_song->notes().at(0).get("sectionNotes")), (std::vector<NoteRow>{{300, 2, 0}}));

    // The fixture's helpers act on editor, so it must point to the new state before more clicks.
    // The next runUntil compares against it as well.
    editor = next;
    frames(5);
    editor->typingShit->set_text("Tutorial");
    frame();
    clickSongButton("Reload JSON");
    ASSERT_TRUE(runUntil([&] { return vx::VxG::get_state() != editor; }, 10));
    next = std::dynamic_pointer_cast<ChartingState>(vx::VxG::get_state());
    ASSERT_TRUE(next);
    EXPECT_EQ(next->_song->song(), "Tutorial");
    // The reloaded chart gains one section on opening, like one opened directly.
    EXPECT_EQ(next->_song->sectionCount(), packChart("tutorial").sectionCount() + 1);
}

}  // namespace
}  // namespace game::test
