/*
 * Measures where the story menu really draws its parts, using the boxes of the drawn sprites
 * instead of their set positions. Each test opens the menu, steps through weeks or difficulties
 * with the keys and compares boxes: characters against the yellow band and each other, the
 * difficulty word against its arrows. Animated characters are measured over several frames,
 * because their outline changes from frame to frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "tests/game_menus/DrawnBox.h"
#include "tests/game_menus/MenuFixture.h"

namespace game {
namespace {

using vx::VxKey;

class StoryMenuLayout : public MenuTest {
protected:
    std::shared_ptr<StoryMenuState> open() {
        auto story = std::make_shared<StoryMenuState>();
        start(story);
        // Half a second for the menu to settle, so that no opening movement gets into the boxes.
        driver.frames(30);
        return story;
    }
    // The union of the slot's drawn boxes over `frames` frames of its animation.
    Box boxOver(const std::shared_ptr<vx::VxSprite>& sprite, int frames) {
        Box box;
        for (int i = 0; i < frames; ++i) {
            driver.frame();
            box.include(drawnBox(*sprite));
        }
        return box;
    }
};

// The yellow band under the black bar: y from 56 to 456, the whole width.
constexpr Box kBand{0, 56, 1280, 456};

TEST_F(StoryMenuLayout, EveryMenuCharacterStaysOnTheYellowBand) {
    auto story = open();
    for (int week = 0; week < 8; ++week) {
        // The menu opens on week 0, so a key press is needed only from the second pass on.
        if (week > 0) press(VxKey::DOWN);
        ASSERT_EQ(story->curWeek, week);
        for (int slot = 0; slot < 3; ++slot) {
            auto character = (*story->grpWeekCharacters->members)[std::size_t(slot)];
            // A hidden slot draws nothing in this week and has no box to check.
            if (!character->visible) continue;
            const Box box = boxOver(character, 24);
            EXPECT_GE(box.left, kBand.left) << "week " << week << ", slot " << slot << ": " << box;
            EXPECT_LE(box.right, kBand.right) << "week " << week << ", slot " << slot << ": " << box;
            EXPECT_GE(box.top, kBand.top) << "week " << week << ", slot " << slot << ": " << box;
            EXPECT_LE(box.bottom, kBand.bottom) << "week " << week << ", slot " << slot << ": " << box;
        }
    }
    // The cheer on a chosen week stays there too.
    auto centre = (*story->grpWeekCharacters->members)[1];
    // Played directly on the middle slot, so the menu stays open; choosing the week would start to
    // leave it.
    centre->animation->play("bfConfirm");
    const Box cheer = boxOver(centre, 12);
    EXPECT_GE(cheer.top, kBand.top) << cheer;
    EXPECT_LE(cheer.bottom, kBand.bottom) << cheer;
}

TEST_F(StoryMenuLayout, CharactersStandApartFromEachOther) {
    auto story = open();
    for (int week = 0; week < 8; ++week) {
        if (week > 0) press(VxKey::DOWN);
        const auto& slots = *story->grpWeekCharacters->members;
        // The middle box is gathered first and runs twelve frames; the right one is then taken
        // from the last of them.
        const Box centre = boxOver(slots[1], 12), right = drawnBox(*slots[2]);
        EXPECT_LT(centre.right, right.left) << "week " << week << ": " << centre << " " << right;
        if (slots[0]->visible) {
            const Box left = drawnBox(*slots[0]);
            EXPECT_LT(left.right, centre.left) << "week " << week << ": " << left << " " << centre;
        }
    }
}

TEST_F(StoryMenuLayout, DifficultyWordSitsBetweenItsArrowsOnScreen) {
    auto story = open();
    // The order RIGHT goes through: the menu opens on 1, moves to 2 and wraps round to 0.
    for (int difficulty : {1, 2, 0}) {
        driver.frames(10);  // the word's drop-in tween is over
        ASSERT_EQ(story->curDifficulty, difficulty);
        const Box left = drawnBox(*story->leftArrow), word = drawnBox(*story->sprDifficulty),
                  right = drawnBox(*story->rightArrow);
        EXPECT_LT(left.right, word.left) << "difficulty " << difficulty << ": " << left << " " << word;
        EXPECT_LT(word.right, right.left) << "difficulty " << difficulty << ": " << word << " " << right;
        EXPECT_LE(right.right, 1280) << right;
        press(VxKey::RIGHT);
    }
}

}  // namespace
}  // namespace game
