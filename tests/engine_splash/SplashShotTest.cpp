#include <SDL.h>

#include <filesystem>
#include <memory>

#include "SplashFixture.h"
#include "engine/assets/VxAssets.h"
#include "platform/files/Files.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/text/Font.h"
#include "tests/platform_gl/GlTestContext.h"
#include "tests/support/TestShots.h"

using namespace vx;
using platform::test::rgbNear;

namespace splashtest {
namespace {

constexpr int kWidth = 480, kHeight = 270;

// One hidden GL window of the stage's size for the run, kept to the end.
platform::OffscreenContext& screen() {
    static platform::OffscreenContext gl = platform::openOffscreenContext("splash test", kWidth, kHeight);
    return gl;
}

class SplashShotTest : public SplashTest {
protected:
    void TearDown() override {
        SplashTest::TearDown();
        platform::FontLibrary::reset();
    }
};

TEST_F(SplashShotTest, AllFivePartsAndTheNameOverABlackGame) {
    auto& gl = screen();
    if (!gl.ok()) GTEST_SKIP() << "no GL 3.3 context: " << gl.error;
    SDL_GL_MakeCurrent(gl.window, gl.context);
    // The font the pack embeds under the engine's default name.
    if (auto bytes = platform::files::readBytes("/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"))
        platform::Font::registerFontData(std::move(*bytes), VxAssets::FONT_DEFAULT);
    auto renderer = std::make_unique<platform::GlRenderer>();
    VxSplash::muted = true;
    start(kWidth, kHeight);
    auto shown = splash();
    ASSERT_TRUE(shown);
    for (int i = 0; i < 65; ++i) frame(10);  // the fifth part is up; the fade has just begun
    ASSERT_EQ(partsDrawn(*shown), 5);

    renderer->setBackground(0x808080);
    renderer->render(*stage);
    ASSERT_TRUE(renderer->screenshot(vx::test::shotPath("splash-parts.png")));
    auto shot = renderer->capture();
    ASSERT_TRUE(shot);

    // The logo's centre sits at (240, 115): the diamond, then one point inside each corner piece.
    const double cx = kWidth * 0.5, cy = kHeight * 0.5 - 20;
    struct Probe {
        double dx, dy;
        uint32_t rgb;
    };
    for (const Probe& p : {Probe{0, 0, 0x00B922}, Probe{-40, -45, 0xFFC132}, Probe{40, -45, 0xF5274E},
                           Probe{-40, 45, 0x3641FF}, Probe{40, 45, 0x04CDFB}, Probe{-49, 0, 0x000000},
                           Probe{0, -48, 0x000000}}) {
        const uint32_t pixel = shot->getPixel32(int(cx + p.dx), int(cy + p.dy));
        EXPECT_TRUE(rgbNear(pixel, p.rgb, 8)) << p.dx << "," << p.dy;
    }
    EXPECT_TRUE(rgbNear(shot->getPixel32(5, 5), 0x000000, 2)) << "the game's camera is black";

    // The name below the logo, in the last part's colour.
    int named = 0;
    for (int y = int(cy + 80); y < int(cy + 80 + 24); ++y)
        for (int x = 0; x < kWidth; ++x) named += bool(rgbNear(shot->getPixel32(x, y), 0x04CDFB, 40));
    EXPECT_GT(named, 20) << "the name is drawn in light blue";
    renderer->destroy();
}

}  // namespace
}  // namespace splashtest
