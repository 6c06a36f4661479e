#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/VxG.h"
#include "platform/runtime/IntMath.h"
#include "sourceQRV/options/GameplayCustomizeState.h"
#include "tests/game_options/OptionsShotFixture.h"

namespace game::test {
namespace {

TEST_F(OptionsScreenshotTest, OptionsMenuWithAValueEntrySelected) {
    ASSERT_TRUE(startMenu());
    press(vx::VxKey::ENTER);
    for (int i = 0; i < 5; ++i) press(vx::VxKey::DOWN);  // Scroll Speed
    frames(150);                                        // rows glide, the bottom line settles
    auto shot = shoot("options-menu.png");
    ASSERT_TRUE(shot);
    // The tinted background is pink-purple: red and blue above green.
    const uint32_t bg = shot->getPixel32(1200, 60);
    EXPECT_GT(channel(bg, 16), channel(bg, 8) + 40);
    EXPECT_GT(channel(bg, 0), channel(bg, 8) + 40);
    // The bottom line's box darkens the last rows.
    const uint32_t box = shot->getPixel32(1200, 712);
    EXPECT_LT(channel(box, 16), channel(bg, 16));
}

TEST_F(OptionsScreenshotTest, LayoutCustomisationScreen) {
    ASSERT_TRUE(startMenu());
    auto screen = std::make_shared<GameplayCustomizeState>();
    vx::VxG::switchState(screen);
    ASSERT_TRUE(runUntil("GameplayCustomizeState"));
    frames(60);
    auto shot = shoot("options-customize.png");
    ASSERT_TRUE(shot);
    // Something is drawn where the rating sprite sits.
    const uint32_t rating = shot->getPixel32(platform::toInt32(screen->sick->x + screen->sick->get_width() / 2),
                                             platform::toInt32(screen->sick->y + screen->sick->get_height() / 2));
    EXPECT_NE(rating & 0xFFFFFF, 0u);
}

}  // namespace
}  // namespace game::test
