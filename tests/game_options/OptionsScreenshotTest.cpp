#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/VxG.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/runtime/IntMath.h"
#include "sourceQRV/options/GameplayCustomizeState.h"
#include "tests/game_options/OptionsFixture.h"

namespace game::test {
namespace {

// One 1280 x 720 hidden GL window for the run, kept to the end (see the leak suppressions).
platform::OffscreenContext& window() {
    static platform::OffscreenContext gl = platform::openOffscreenContext("options test", 1280, 720);
    return gl;
}

// The options screens drawn by GL into the build folder, for a person to look at.
class OptionsScreenshotTest : public OptionsTest {
protected:
    void SetUp() override {
        OptionsTest::SetUp();
        auto& gl = window();
        if (!gl.ok()) GTEST_SKIP() << "no GL 3.3 context: " << gl.error;
        SDL_GL_MakeCurrent(gl.window, gl.context);
        renderer = std::make_unique<platform::GlRenderer>();
    }
    void TearDown() override {
        if (renderer) renderer->destroy();
        OptionsTest::TearDown();
    }
    std::shared_ptr<platform::BitmapData> shoot(const std::string& name) {
        renderer->render(stage);
        const auto path = fs::path(VEXO_ASSET_TREE) / name;
        EXPECT_TRUE(renderer->screenshot(path.string()));
        return renderer->capture();
    }
    static int channel(uint32_t pixel, int shift) { return int((pixel >> shift) & 0xFF); }

    std::unique_ptr<platform::GlRenderer> renderer;
};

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
