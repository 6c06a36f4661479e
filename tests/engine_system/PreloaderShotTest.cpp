// The preloader screen drawn by the GL renderer, half way through.
#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "PreloaderFixture.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/OffscreenContext.h"
#include "tests/support/TestShots.h"

namespace preloaderTest {
namespace {

// One hidden GL window of the stage's size for the run, kept to the end (see the leak suppressions).
platform::OffscreenContext& screen() {
    static platform::OffscreenContext gl = platform::openOffscreenContext("preloader test", 1280, 720);
    return gl;
}

::testing::AssertionResult rgbNear(uint32_t actual, uint32_t expected, int tolerance = 2) {
    for (int shift : {16, 8, 0})
        if (std::abs(int((actual >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > tolerance)
            return ::testing::AssertionFailure() << std::hex << "got " << (actual & 0xFFFFFF) << ", expected "
                                                 << expected;
    return ::testing::AssertionSuccess();
}

TEST_F(PreloaderTest, ScreenshotHalfWay) {
    auto& gl = screen();
    if (!gl.ok()) GTEST_SKIP() << "no GL 3.3 context: " << gl.error;
    SDL_GL_MakeCurrent(gl.window, gl.context);
    auto renderer = std::make_unique<platform::GlRenderer>();

    auto preloader = shown();
    preloader->update(0.5);
    renderer->render(*stage);
    ASSERT_TRUE(renderer->screenshot(vx::test::shotPath("preloader-half-way.png")));
    auto shot = renderer->capture();
    ASSERT_TRUE(shot);

    // Everything is drawn at twice its size. Buffer rows alternate: even rows are
    // darkened by the scanlines, odd rows keep their colour.
    EXPECT_TRUE(rgbNear(shot->getPixel32(200, 402), 0x00345E)) << "background (buffer row 201)";
    EXPECT_TRUE(rgbNear(shot->getPixel32(200, 400), 0x002746)) << "background under a scanline (row 200)";
    EXPECT_TRUE(rgbNear(shot->getPixel32(100, 706), 0x5F6AFF)) << "the bar";
    EXPECT_TRUE(rgbNear(shot->getPixel32(100, 704), 0x474FBF)) << "the bar under a scanline";
    EXPECT_TRUE(rgbNear(shot->getPixel32(640, 706), 0x00345E)) << "the bar ends half way";
    // The logo's green centre, lit by the glow.
    const uint32_t centre = shot->getPixel32(640, 362);
    EXPECT_GT((centre >> 8) & 0xFF, (centre >> 16) & 0xFF);
    EXPECT_GT((centre >> 8) & 0xFF, 0x90u);
    // The corner shading darkens the top left corner.
    const uint32_t corner = shot->getPixel32(1, 1);
    EXPECT_LT(corner & 0xFF, 0x30u);
}

}  // namespace
}  // namespace preloaderTest
