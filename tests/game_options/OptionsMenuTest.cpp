/*
 * Drives a running options menu with key presses and checks its rows, selection, bottom line and
 * the settings it changes. The menu has two levels: Enter opens a category and fills grpControls
 * with its entries, and Escape goes back to the categories and from there to the main menu. Left
 * and right change the offset unless a value entry is selected. Each test gets a fresh menu and
 * counts its key presses from the first row.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sourceQRV/options/ToggleOptions.h"
#include "tests/game_options/OptionsFixture.h"

namespace game::test {
namespace {

using platform::Dynamic;
using vx::VxKey;

class OptionsMenuTest : public OptionsTest {
protected:
    // The base must prepare the game loop before the menu can start in it. A failed assertion here
    // makes the test framework skip the test body, so the tests use menu without checking it.
    void SetUp() override {
        OptionsTest::SetUp();
        menu = startMenu();
        ASSERT_TRUE(menu);
    }
    // An empty slot still gets a text, so an index here matches the row's index in the group.
    std::vector<std::string> rowTexts() const {
        std::vector<std::string> texts;
        for (const auto& row : *menu->grpControls->members) texts.push_back(row ? row->text : "<empty>");
        return texts;
    }
    std::string bottomLine() const { return OptionsMenu::versionShit->text; }
    // Counts down from the current selection, so the first category has to be selected, as it is
    // after SetUp or after Escape from a category.
    void enterCategory(int index) {
        for (int i = 0; i < index; ++i) press(VxKey::DOWN);
        press(VxKey::ENTER);
    }
    void withShift(int32_t key) {
        keyDown(VxKey::SHIFT);
        press(key);
        keyUp(VxKey::SHIFT);
        frame();
    }

    std::shared_ptr<OptionsMenu> menu;
};

TEST_F(OptionsMenuTest, ListsTheCategoriesThenTheirEntries) {
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"Gameplay", "Appearance", "Misc"}));
    EXPECT_EQ(bottomLine(), "Offset (Left, Right, Shift for slow): 0 - Description - none");
    press(VxKey::UP);
    EXPECT_EQ(menu->curSelected, 2) << "up on the first row wraps to the last";
    press(VxKey::DOWN);
    EXPECT_EQ(menu->curSelected, 0) << "down on the last row wraps to the first";
    EXPECT_EQ(bottomLine(), "Offset (Left, Right, Shift for slow): 0 - Description - Please select a category");

    // Entry counts per category: a move up from the first row lands on the last.
    const std::vector<std::size_t> sizes = {9, 6, 5};
    // Works for all three because Escape selects the first category again, where enterCategory
    // starts counting. With 9 entries, up from row 0 lands on 8.
    for (int cat = 0; cat < 3; ++cat) {
        enterCategory(cat);
        ASSERT_TRUE(menu->isCat);
        EXPECT_EQ(menu->grpControls->members->size(), sizes[static_cast<std::size_t>(cat)]);
        press(VxKey::UP);
        EXPECT_EQ(menu->curSelected, static_cast<int32_t>(sizes[static_cast<std::size_t>(cat)]) - 1);
        press(VxKey::ESCAPE);
        EXPECT_FALSE(menu->isCat);
        EXPECT_EQ(menu->curSelected, 0) << "back selects the first category";
    }
    enterCategory(0);
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"WASD", "Upscroll", "Ghost Tapping", "Safe Frames", "FPS Cap",
                                                    "Scroll Speed", "Accuracy Mode: Complex", "Reset Button off",
                                                    "Customize Gameplay"}));
}

// The description and the dimming follow a move, not the entering, so a freshly entered category
// shows the old text and its rows at full alpha.
TEST_F(OptionsMenuTest, EnteringACategoryKeepsThePreviousDescriptionUntilAMove) {
    const std::string offsetLine = "Offset (Left, Right, Shift for slow): 0 - Description - ";
    press(VxKey::ENTER);
    frame();
    EXPECT_EQ(bottomLine(), offsetLine + "none") << "entered before any move";
    for (const auto& row : *menu->grpControls->members) EXPECT_EQ(row->alpha, 1);
    press(VxKey::ESCAPE);
    press(VxKey::DOWN);
    press(VxKey::UP);
    press(VxKey::ENTER);
    frame();
    EXPECT_EQ(bottomLine(), offsetLine + "Please select a category");
    for (int i = 0; i < 3; ++i) press(VxKey::DOWN);  // Safe Frames
    press(VxKey::ENTER);
    EXPECT_EQ(rowTexts()[3], "Safe Frames") << "its row is rebuilt with the same label";
    EXPECT_EQ(menu->curSelected, 3);
}

TEST_F(OptionsMenuTest, AcceptReplacesOnlyThatRowsLabel) {
    enterCategory(0);
    press(VxKey::DOWN);
    press(VxKey::ENTER);
    EXPECT_EQ(GameSave::get("downscroll"), Dynamic(true));
    EXPECT_EQ(rowTexts()[1], "Downscroll");
    EXPECT_EQ(rowTexts()[0], "WASD");
    EXPECT_EQ(menu->curSelected, 1);
    // The row that lost the selection is dimmed to 0.6, while the replaced row must come back at
    // 1.
    EXPECT_EQ((*menu->grpControls->members)[0]->alpha, 0.6);
    EXPECT_EQ((*menu->grpControls->members)[1]->alpha, 1);
    EXPECT_EQ(bottomLine(), "Offset (Left, Right, Shift for slow): 0 - Description - Change the layout of the strumline.");
}

// Five held frames at 0.1 give 0.5; five more to the left with shift count as one press and give
// 0.4.
TEST_F(OptionsMenuTest, OffsetMovesFastWithoutShiftAndOnePressAtATimeWithIt) {
    keyDown(VxKey::RIGHT);
    frames(5);
    keyUp(VxKey::RIGHT);
    frame();
    EXPECT_NEAR(GameSave::get("offset").asFloat(), 0.5, 1e-9) << "0.1 per frame while held";
    keyDown(VxKey::SHIFT);
    keyDown(VxKey::LEFT);
    frames(5);
    keyUp(VxKey::LEFT);
    keyUp(VxKey::SHIFT);
    frame();
    EXPECT_NEAR(GameSave::get("offset").asFloat(), 0.4, 1e-9) << "one step per press with shift";
    press(VxKey::DOWN);
    EXPECT_EQ(bottomLine(), "Offset (Left, Right, Shift for slow): 0.4 - Description - Please select a category");
    press(VxKey::R);
    EXPECT_EQ(GameSave::get("offset"), Dynamic(0)) << "reset";
}

// Shift works the other way round here than for the offset: five held frames give one step to 1.1,
// and with shift five steps to 1.6.
TEST_F(OptionsMenuTest, ValueEntriesStepOncePerPressAndContinuouslyWithShift) {
    GameSave::set("scrollSpeed", 1.0);
    enterCategory(0);
    for (int i = 0; i < 5; ++i) press(VxKey::DOWN);  // Scroll Speed
    keyDown(VxKey::RIGHT);
    frames(5);
    keyUp(VxKey::RIGHT);
    frame();
    EXPECT_NEAR(GameSave::get("scrollSpeed").asFloat(), 1.1, 1e-9);
    keyDown(VxKey::SHIFT);
    keyDown(VxKey::RIGHT);
    frames(5);
    keyUp(VxKey::RIGHT);
    keyUp(VxKey::SHIFT);
    frame();
    EXPECT_NEAR(GameSave::get("scrollSpeed").asFloat(), 1.6, 1e-9);
    EXPECT_EQ(GameSave::get("offset"), Dynamic(0)) << "the offset stays while a value entry is selected";
    EXPECT_EQ(bottomLine(), "Current Scroll Speed: 1.6 - Description - Change your scroll speed (1 = Chart dependent)");
    press(VxKey::ENTER);
    EXPECT_EQ(rowTexts()[5], "Scroll Speed") << "accept on a value entry changes nothing";
}

// Had the arrows cancelled out, the offset would be 0 after three frames, not 0.3. For the value
// the order shows at the limit: right first stays at 20 and left then gives 19, while left first
// would give 19 and then 20 again.
TEST_F(OptionsMenuTest, BothArrowsAtOnceRightWinsForTheOffsetAndGoesFirstForAValue) {
    keyDown(VxKey::LEFT);
    keyDown(VxKey::RIGHT);
    frames(3);
    keyUp(VxKey::LEFT);
    keyUp(VxKey::RIGHT);
    frame();
    EXPECT_NEAR(GameSave::get("offset").asFloat(), 0.3, 1e-9) << "right wins for the offset";

    // A value entry takes right, then left, in the same frame: at the top of its range
    // right does nothing and left then steps down.
    enterCategory(0);
    for (int i = 0; i < 3; ++i) press(VxKey::DOWN);  // Safe Frames
    Conductor::safeFrames = 20;
    keyDown(VxKey::LEFT);
    keyDown(VxKey::RIGHT);
    frame();
    keyUp(VxKey::LEFT);
    keyUp(VxKey::RIGHT);
    frame();
    EXPECT_EQ(Conductor::safeFrames, 19);
}

TEST_F(OptionsMenuTest, SettingsAreWrittenWhenTheyChangeNotEveryFrame) {
    frames(30);
    press(VxKey::DOWN);
    press(VxKey::UP);
    enterCategory(0);
    EXPECT_EQ(flushes, 0) << "moving and entering a category writes nothing";
    press(VxKey::ENTER);
    EXPECT_EQ(flushes, 1) << "one toggle, one write";
    frames(30);
    EXPECT_EQ(flushes, 1);
    for (int i = 0; i < 3; ++i) press(VxKey::DOWN);  // Safe Frames
    press(VxKey::RIGHT);
    EXPECT_EQ(Conductor::safeFrames, 11);
    EXPECT_EQ(flushes, 2);
    // Set directly and not through the entry, so it causes no write itself and puts the next step
    // at the limit.
    Conductor::safeFrames = 20;
    press(VxKey::RIGHT);
    EXPECT_EQ(flushes, 2) << "a step at the limit changes nothing";
    press(VxKey::R);
    EXPECT_EQ(flushes, 3);
    // A write that fails is tried again at the next change, and nothing breaks.
    flushWorks = false;
    press(VxKey::DOWN);
    press(VxKey::DOWN);
    press(VxKey::DOWN);  // Accuracy Mode
    press(VxKey::ENTER);
    // The count rises from 3 to 4 although this write fails, so flushes counts attempts.
    EXPECT_EQ(flushes, 4);
    EXPECT_EQ(current(), "OptionsMenu");
}

TEST_F(OptionsMenuTest, KeyLayoutChangeTakesEffectForTheMenuAtOnce) {
    enterCategory(0);
    press(VxKey::ENTER);  // DFJK on: D F J K
    press(VxKey::F);      // down in that layout
    EXPECT_EQ(menu->curSelected, 1);
    // The arrow keys work in both layouts, so up can return to the layout row before it is
    // switched back.
    press(VxKey::UP);
    press(VxKey::ENTER);  // back to W A S D
    press(VxKey::S);
    EXPECT_EQ(menu->curSelected, 1);
}

// Escape leaves the menu only from the category list; inside a category it goes back to that list.
TEST_F(OptionsMenuTest, BackFromTheCategoriesReturnsToTheMainMenu) {
    press(VxKey::ESCAPE);
    EXPECT_TRUE(runUntil("MainMenuState"));
}

}  // namespace
}  // namespace game::test
