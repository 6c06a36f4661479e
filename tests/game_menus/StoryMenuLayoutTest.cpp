#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/frames/VxFrame.h"
#include "tests/game_menus/MenuFixture.h"

namespace game {
namespace {

using vx::VxKey;

// Where a sprite's last drawn frame landed on the screen: its trimmed picture through
// the drawing matrix, so transparent margins do not count.
struct Box {
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    void include(const Box& other) {
        left = std::min(left, other.left);
        top = std::min(top, other.top);
        right = std::max(right, other.right);
        bottom = std::max(bottom, other.bottom);
    }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "(" << b.left << ", " << b.top << ") - (" << b.right << ", " << b.bottom << ")";
}

Box drawnBox(const vx::VxSprite& sprite) {
    Box box;
    const auto& frame = sprite.drawnFrame();
    if (!frame || !frame->frame) return box;
    const auto& m = sprite.drawMatrix();
    for (double u : {0.0, frame->frame->width})
        for (double v : {0.0, frame->frame->height}) {
            const double x = m.a * u + m.c * v + m.tx, y = m.b * u + m.d * v + m.ty;
            box.include({x, y, x, y});
        }
    return box;
}

class StoryMenuLayout : public MenuTest {
protected:
    std::shared_ptr<StoryMenuState> open() {
        auto story = std::make_shared<StoryMenuState>();
        start(story);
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
        if (week > 0) press(VxKey::DOWN);
        ASSERT_EQ(story->curWeek, week);
        for (int slot = 0; slot < 3; ++slot) {
            auto character = (*story->grpWeekCharacters->members)[std::size_t(slot)];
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
