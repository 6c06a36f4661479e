/*
 * Checks the story week table and two small calculations of the menu: the score that counts
 * towards its stored value and the flash interval of a chosen item.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/VxG.h"
#include "sourceQRV/menus/MenuItem.h"
#include "sourceQRV/menus/MenuScore.h"
#include "sourceQRV/menus/StoryWeeks.h"

namespace game {
namespace {

TEST(StoryWeeksTest, EightWeeksWithThreeCharactersEach) {
    ASSERT_EQ(storyWeeks().size(), 8u) << "week 7 exists";
    for (const auto& week : storyWeeks()) EXPECT_EQ(week.characters.size(), 3u) << week.name;
}

// Each step covers the given share of the distance and snaps if what remains is within ten: 500
// towards 1000 at 0.5 gives 750, while 15 towards 0 would leave about 7 and so becomes 0.
TEST(MenuScoreTest, ApproachesTheStoredScoreAndSnapsWithinTen) {
    const struct {
        int32_t shown, intended;
        double rate;
        int32_t next;
    } cases[] = {{0, 1000, 0.5, 500}, {500, 1000, 0.5, 750}, {995, 1000, 0.5, 1000}, {1000, 0, 0.5, 500},
                 {15, 0, 0.5, 0},     {0, 1000, 0.4, 400},   {1000, 1000, 0.4, 1000}};
    for (const auto& c : cases) EXPECT_EQ(approachScore(c.shown, c.intended, c.rate), c.next) << c.shown << "->" << c.intended;
}

// Longer frames give a smaller interval: 12 at 120 frames a second. A five-second frame would
// round down to nothing, and an elapsed time of zero must still give at least 1.
TEST(MenuItemTest, FlashIntervalIsAtLeastOneFrame) {
    for (double elapsed : {0.0, 1.0 / 120, 1.0 / 60, 0.1, 5.0}) {
        vx::VxG::elapsed = elapsed;
        MenuItem item(0, 0, 1);
        EXPECT_GE(item.fakeFramerate, 1) << elapsed;
    }
    vx::VxG::elapsed = 1.0 / 120;
    EXPECT_EQ(MenuItem(0, 0, 1).fakeFramerate, 12);
    vx::VxG::elapsed = 0;
}

}  // namespace
}  // namespace game
