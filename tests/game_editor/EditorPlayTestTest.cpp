/*
 * Drives the chart editor through the real game loop into song play, and in the first test back
 * again. Both tests edit a chart, press ENTER and wait for the state switch, then read the chart
 * through PlayState::SONG or the reopened editor.
 */
#include "platform/runtime/Json.h"
#include "sourceQRV/beat/Conductor.h"
#include "tests/game_editor/EditorFixture.h"

namespace game::test {
namespace {

using vx::VxKey;

TEST_F(EditorTest, EnterPlayTestsTheEditedChartAndSevenComesBackToIt) {
    open(packChart("tutorial"));
    press(VxKey::RIGHT);
    clickWorld(cellX(1), cellY(4));
    // Taken as text before leaving, because song play shares this very chart object and a later
    // change would show on both sides of the comparison.
    const std::string edited = platform::writeJson(editor->_song->record);
    const auto sections = editor->_song->sectionCount();

    press(VxKey::ENTER);
    ASSERT_TRUE(runUntil([&] { return current() == "PlayState"; }, 20));
    EXPECT_EQ(PlayState::SONG, editor->_song) << "song play gets the edited chart itself";
    EXPECT_EQ(ChartingState::lastSection, 1);
    frames(120);
    ASSERT_EQ(current(), "PlayState");

    press(VxKey::SEVEN);
    ASSERT_TRUE(runUntil([&] { return current() == "ChartingState"; }, 20));
    auto back = std::dynamic_pointer_cast<ChartingState>(vx::VxG::get_state());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->curSection, 1);
    // The chart is as it was, with the empty section every opening appends.
    ASSERT_EQ(back->_song->sectionCount(), sections + 1);
    platform::Dynamic notes = platform::Dynamic::array();
    for (std::size_t i = 0; i < sections; ++i) notes.push(back->_song->notes().at(i));
    // The deep copy lets the notes be swapped for the first `sections` entries without altering
    // the reopened editor's chart.
    platform::Dynamic same = back->_song->record.deepCopy();
    same.set("notes", notes);
    EXPECT_EQ(platform::writeJson(same), edited);
}

TEST_F(EditorTest, TheFrameThatPressesEnterRunsItsOtherKeysToo) {
    open();
    clickWorld(cellX(2), cellY(3));  // placed and selected
    const double step = Conductor::stepCrochet;
    keyDown(VxKey::ENTER);
    keyDown(VxKey::E);
    // Both keys go down before this single frame; two press() calls would spread them over
    // separate frames.
    frame();
    keyUp(VxKey::ENTER);
    keyUp(VxKey::E);
    ASSERT_TRUE(runUntil([&] { return current() == "PlayState"; }, 20));
    // The sustain added in that frame reaches song play with the chart.
    EXPECT_EQ(rows(PlayState::SONG->notes().at(0).get("sectionNotes")),
              (std::vector<NoteRow>{{3 * step, 2, step}}));
}

}  // namespace
}  // namespace game::test
