#include <SDL.h>
#include <filesystem>

#include "platform/bitmap/Png.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/OffscreenContext.h"
#include "tests/game_cutscene/VideoStateFixture.h"

namespace game::test {
namespace {

// One 1280 x 720 hidden GL window for the run, kept to the end (see the leak suppressions).
platform::OffscreenContext& window() {
    static platform::OffscreenContext gl = platform::openOffscreenContext("cutscene test", 1280, 720);
    return gl;
}

void save(const platform::BitmapData& shot, const std::string& name) {
    const auto png = platform::encodePng(shot);
    std::ofstream(std::filesystem::temp_directory_path() / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
}

bool near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift : {16, 8, 0})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

TEST_F(VideoStateTest, ScreenshotOfTheCutsceneAboveTheGame) {
    auto& gl = window();
    if (!gl.ok()) GTEST_SKIP() << "no GL 3.3 context: " << gl.error;
    SDL_GL_MakeCurrent(gl.window, gl.context);
    auto renderer = std::make_unique<platform::GlRenderer>();
    enter(kCutscene);
    driver.frames(40);
    renderer->render(stage);
    auto shot = renderer->capture();
    save(*shot, "cutscene-playing.png");

    // The 320 x 180 picture fills the 1280 x 720 window: each of its pixels covers 4 x 4.
    const auto& picture = *player().bitmapData();
    for (auto [x, y] : {std::pair{40, 30}, {160, 90}, {300, 170}})
        EXPECT_TRUE(near(shot->getPixel(x * 4 + 2, y * 4 + 2), picture.getPixel(x, y), 40)) << x << "," << y;

    press(VxKey::P);
    renderer->render(stage);
    shot = renderer->capture();
    save(*shot, "cutscene-paused.png");
    // Paused, the picture is faint over the black backdrop: darker than at full opacity.
    const uint32_t faint = shot->getPixel(162, 122), full = picture.getPixel(40, 30);
    EXPECT_LT((faint >> 16 & 0xFF) + (faint >> 8 & 0xFF) + (faint & 0xFF),
              (full >> 16 & 0xFF) + (full >> 8 & 0xFF) + (full & 0xFF));
}

}  // namespace
}  // namespace game::test
