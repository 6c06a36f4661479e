/*
 * Drives the screen where the rating sprite is dragged to a new place, with made-up pointer and
 * key events, and checks both the sprite and what ends up in the save. The fixture's helpers send
 * one event and then run one frame, so the screen reacts before the next line of a test. The tests
 * meet the screen's result through three saved values, changedHit, changedHitX and changedHitY,
 * which also carry the place from one visit to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/Trace.h"
#include "engine/input/mouse/VxMouse.h"
#include "sourceQRV/options/GameplayCustomizeState.h"
#include "tests/game_options/OptionsFixture.h"

namespace game::test {
namespace {

using platform::Dynamic;

class GameplayCustomizeTest : public OptionsTest {
protected:
    // Opened from the options menu, as its entry does.
    std::shared_ptr<GameplayCustomizeState> open() {
        // Only the first call in a test starts the menu; a second open() goes on from the running
        // screen and keeps the save, which the revisit below relies on.
        if (current().empty()) startMenu();
        auto screen = std::make_shared<GameplayCustomizeState>();
        vx::VxG::switchState(screen);
        // Null when the switch does not happen in time, so callers assert on the result before
        // using it.
        if (!runUntil(screen->className())) return nullptr;
        frame();
        return screen;
    }
    void moveTo(double x, double y) {
        stage.sendMouseMove(x, y);
        frame();
    }
    void mouse(bool down) {
        // The button acts where the pointer last was, so a test calls moveTo first to choose the
        // place.
        stage.sendMouseButton(platform::MouseButton::LEFT, down, stage.pointerX(), stage.pointerY());
        frame();
    }
    // Centre of the rating sprite on the screen.
    static std::pair<double, double> centreOf(const vx::VxSprite& sprite) {
        return {sprite.x + sprite.get_width() / 2, sprite.y + sprite.get_height() / 2};
    }
};

TEST_F(GameplayCustomizeTest, StartsAtTheDefaultPlaceAndStoresIt) {
    auto screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->sick->x, 569);
    EXPECT_EQ(screen->sick->y, 310);
    EXPECT_EQ(GameSave::get("changedHitX").asFloat(), 569);
    EXPECT_EQ(GameSave::get("changedHitY").asFloat(), 310);
    EXPECT_EQ(GameSave::get("changedHit"), Dynamic(false));
    ASSERT_EQ(screen->strumLineNotes->length, 8);
    EXPECT_EQ((*screen->strumLineNotes->members)[0]->x, 50);
    // The second four receptors start half of the 1280 pixel width to the right of the first four.
    EXPECT_EQ((*screen->strumLineNotes->members)[4]->x, 50 + 640);
    EXPECT_EQ((*screen->strumLineNotes->members)[0]->y, 25);
    EXPECT_EQ(screen->playerStrums->length, 4);
}

TEST_F(GameplayCustomizeTest, DraggingTheRatingMovesItAndReleasingStoresThePlace) {
    auto screen = open();
    ASSERT_TRUE(screen);
    auto [cx, cy] = centreOf(*screen->sick);
    moveTo(cx, cy);
    mouse(true);
    // Small steps keep the pointer on the sprite, since one that outruns it drops it. The tenth
    // step ends at 120 left and 60 down, the distance checked below.
    for (int i = 1; i <= 10; ++i) moveTo(cx - 12 * i, cy + 6 * i);
    mouse(false);
    EXPECT_NEAR(centreOf(*screen->sick).first, cx - 120, 1);
    EXPECT_NEAR(centreOf(*screen->sick).second, cy + 60, 1);
    EXPECT_EQ(GameSave::get("changedHit"), Dynamic(true));
    EXPECT_EQ(GameSave::get("changedHitX").asFloat(), screen->sick->x);
    EXPECT_EQ(GameSave::get("changedHitY").asFloat(), screen->sick->y);

    // Back to the options writes the place to disk; a new visit shows it.
    const double x = screen->sick->x, y = screen->sick->y;
    // Counted after the drag, so the difference is what leaving the screen alone writes.
    const int flushesBefore = flushes;
    press(vx::VxKey::ESCAPE);
    ASSERT_TRUE(runUntil("OptionsMenu"));
    EXPECT_EQ(flushes, flushesBefore + 1) << "written on leaving, not only when the game closes";
    auto again = open();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->sick->x, x);
    EXPECT_EQ(again->sick->y, y);
    EXPECT_EQ(GameSave::get("changedHit"), Dynamic(true));
}

TEST_F(GameplayCustomizeTest, ReleasingAwayFromTheRatingStoresNothing) {
    auto screen = open();
    ASSERT_TRUE(screen);
    moveTo(20, 700);
    mouse(true);
    moveTo(40, 690);
    mouse(false);
    EXPECT_EQ(GameSave::get("changedHit"), Dynamic(false));
    EXPECT_EQ(screen->sick->x, 569);
    EXPECT_EQ(screen->sick->y, 310);
}

TEST_F(GameplayCustomizeTest, APointerThatLeavesTheRatingDropsIt) {
    auto screen = open();
    ASSERT_TRUE(screen);
    auto [cx, cy] = centreOf(*screen->sick);
    moveTo(cx, cy);
    mouse(true);
    moveTo(cx + 10, cy);
    // A jump of 590 pixels across in one frame: the sprite stays where the previous move left it,
    // at cx + 10.
    moveTo(cx + 600, cy + 300);  // faster than the sprite follows
    // The button is still down here, yet the dropped sprite must not start to follow again.
    moveTo(cx + 620, cy + 300);
    mouse(false);
    EXPECT_NEAR(centreOf(*screen->sick).first, cx + 10, 1);
    EXPECT_NEAR(centreOf(*screen->sick).second, cy, 1);
    EXPECT_EQ(GameSave::get("changedHit"), Dynamic(false)) << "released away from it";
}

TEST_F(GameplayCustomizeTest, ABeatBumpsBothCamerasAndBackHidesThePointer) {
    auto screen = open();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(vx::VxG::mouse->get_visible());
    std::vector<std::string> lines;
    // The hook is global and holds a reference to the local lines, so it is put back before the
    // test ends; no assertion that could return early stands in between.
    vx::traceFunction() = [&](const std::string& line, const vx::TracePosition&) { lines.push_back(line); };
    // Known zooms right before a direct beatHit(), with no frame between, leave just the bump: 0.9
    // + 0.015 and 1 + 0.01.
    vx::VxG::camera->set_zoom(0.9);
    screen->camHUD->set_zoom(1);
    screen->beatHit();
    vx::traceFunction() = vx::standardTrace;
    EXPECT_DOUBLE_EQ(vx::VxG::camera->zoom, 0.915);
    EXPECT_DOUBLE_EQ(screen->camHUD->zoom, 1.01);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "beat"), 1);
    press(vx::VxKey::ESCAPE);
    // Checked before waiting for the options menu, so the hiding belongs to leaving this screen.
    EXPECT_FALSE(vx::VxG::mouse->get_visible());
    EXPECT_TRUE(runUntil("OptionsMenu"));
}

TEST_F(GameplayCustomizeTest, TheConstructorMakesTheSingerFirstAndTheBackdropLast) {
    startMenu();
    GameplayCustomizeState screen;
    const std::vector<std::pair<const char*, int32_t>> madeInOrder = {
        {"bf", screen.bf->ID},     {"sick", screen.sick->ID},           {"front", screen.front->ID},
        {"curt", screen.curt->ID}, {"background", screen.background->ID},
    };
    // A lower ID counts as made earlier; comparing neighbours is enough to fix the whole order.
    for (std::size_t i = 1; i < madeInOrder.size(); ++i)
        EXPECT_LT(madeInOrder[i - 1].second, madeInOrder[i].second)
            << madeInOrder[i - 1].first << " before " << madeInOrder[i].first;
}

TEST_F(GameplayCustomizeTest, DownscrollPutsTheReceptorsAtTheBottom) {
    // Set before the screen opens, so that its layout is made with it: y becomes 555 instead of
    // 25.
    GameSave::set("downscroll", true);
    auto screen = open();
    ASSERT_TRUE(screen);
    for (const auto& receptor : *screen->strumLineNotes->members) EXPECT_EQ(receptor->y, 720 - 165);
}

}  // namespace
}  // namespace game::test
