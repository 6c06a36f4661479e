/*
 * Checks what the editor shows right after opening: its chart, grid, tabs and current section.
 * Each test opens it through the fixture and then reads its state. Static state such as
 * lastSection must be set before open, which uses it to choose the section.
 */
#include "engine/text/VxText.h"
#include "engine/ui/widgets/VxUIButton.h"
#include "engine/ui/widgets/VxUITabMenu.h"
#include "engine/ui/widgets/VxUIText.h"
#include "tests/game_editor/EditorFixture.h"

namespace game::test {
namespace {

TEST_F(EditorTest, OpensOnTheDefaultChartWhenTheSongScreenHasNone) {
    open();
    // Note sprites read their style from the song screen's chart: it is the editor's own.
    ASSERT_TRUE(PlayState::SONG);
    EXPECT_EQ(PlayState::SONG, editor->_song);
    EXPECT_EQ(editor->_song->song(), "Test");
    EXPECT_EQ(editor->_song->bpm(), 150);
    EXPECT_EQ(editor->_song->sectionCount(), 1u);
    // One section of 16 steps, with rows 40 pixels high.
    EXPECT_EQ(editor->gridBG->get_height(), 640);
    EXPECT_EQ(editor->snapText->text,
              "Snap: 1/1 (Control + Left or Right to change.)\nAdd Notes: 1-8 (or click)\n");
    std::string order;
    for (const auto& tab : editor->UI_box->tabs()) order += std::dynamic_pointer_cast<vx::VxUIButton>(tab)->getLabel()->text + "|";
    EXPECT_EQ(order, "Assets|Note Data|Section Data|Song Data|");
    EXPECT_EQ(editor->UI_box->get_selected_tab_id(), "Assets");
}

TEST_F(EditorTest, TabCyclesTheFirstThreeTabs) {
    open();
    std::string seen;
    // From Assets, the third press wraps from Section back to Assets, so Song is left out of the
    // cycle. SHIFT+TAB then steps back from Note to Assets.
    for (int i = 0; i < 4; ++i) {
        press(vx::VxKey::TAB);
        seen += editor->UI_box->get_selected_tab_id() + " ";
    }
    keyDown(vx::VxKey::SHIFT);
    press(vx::VxKey::TAB);
    keyUp(vx::VxKey::SHIFT);
    seen += editor->UI_box->get_selected_tab_id();
    EXPECT_EQ(seen, "Note Section Assets Note Assets");
}

TEST_F(EditorTest, EveryOpeningAppendsOneSectionAndStartsOnTheLastSection) {
    ChartingState::lastSection = 40;  // left by a longer chart
    open(packChart("tutorial"));
    // Counted after opening, so the appended section is included: empty, 16 steps long and the
    // current one.
    const auto sections = int32_t(editor->_song->sectionCount());
    EXPECT_EQ(editor->curSection, sections - 1) << "past the end: the last section";
    EXPECT_EQ(sectionNotes(sections - 1).size(), 0u);
    EXPECT_EQ(section(sections - 1).get("lengthInSteps").asInt(), 16);
}

}  // namespace
}  // namespace game::test
