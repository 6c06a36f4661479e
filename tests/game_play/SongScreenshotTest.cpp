#include <SDL.h>
#include <cmath>
#include <filesystem>

#include "platform/gl/GlRenderer.h"
#include "platform/gl/OffscreenContext.h"
#include "tests/game_play/PlayFixture.h"

namespace game::test {
namespace {

// One 1280 x 720 hidden GL window for the run, kept to the end (see the leak suppressions).
platform::OffscreenContext& window() {
    static platform::OffscreenContext gl = platform::openOffscreenContext("song test", 1280, 720);
    return gl;
}

// Share of an area's pixels close to a colour.
double shareNear(const platform::BitmapData& shot, int x0, int y0, int w, int h, uint32_t rgb, int tolerance) {
    int near = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const uint32_t p = shot.getPixel32(x, y);
            bool ok = true;
            for (int shift : {16, 8, 0}) ok = ok && std::abs(int((p >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) <= tolerance;
            near += ok;
        }
    return double(near) / (w * h);
}

class SongScreenshotTest : public PlayTest, public ::testing::WithParamInterface<bool> {};

// A song in play, written into the build folder for a person to look at.
TEST_P(SongScreenshotTest, ASongInPlay) {
    auto& gl = window();
    if (!gl.ok()) GTEST_SKIP() << "no GL 3.3 context: " << gl.error;
    SDL_GL_MakeCurrent(gl.window, gl.context);
    auto renderer = std::make_unique<platform::GlRenderer>();
    const bool downscroll = GetParam();
    PlaySettings settings;
    settings.botplay = true;
    settings.downscroll = downscroll;
    settings.songPosition = true;
    startSong(chartOf("Bopeebo", 2), settings);
    ASSERT_TRUE(runToSongTime(9800));
    renderer->render(stage);
    const auto path = fs::path(VEXO_ASSET_TREE) / (downscroll ? "song-downscroll.png" : "song-upscroll.png");
    ASSERT_TRUE(renderer->screenshot(path.string()));
    auto shot = renderer->capture();
    ASSERT_TRUE(shot);
    // The health bar shows right of the icons; the song position bar's lime runs from its
    // left end (rows near the bars' middles: the beat bumps zoom the HUD a little).
    const int healthY = downscroll ? 58 : 658;
    EXPECT_GT(shareNear(*shot, 700, healthY, 200, 2, 0x66FF33, 40), 0.9);
    const int positionY = downscroll ? 707 : 14;
    EXPECT_GT(shareNear(*shot, 350, positionY, 50, 2, 0x00FF00, 40), 0.9);
    renderer->destroy();
}

INSTANTIATE_TEST_SUITE_P(Scroll, SongScreenshotTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Downscroll" : "Upscroll"; });

}  // namespace
}  // namespace game::test
