/*
 * Draws small scenes through the GlTest fixture and reads pixels back from the frame, to check the
 * background clear, a bitmap's placement and blending, and the texture size query. The first two
 * tests also count draw calls: none for an empty stage, one for a single bitmap.
 */
#include "tests/platform_gl/GlTestContext.h"

#include "platform/display/Bitmap.h"
#include "platform/gl/GlLimits.h"

namespace platform::test {
namespace {

TEST_F(GlTest, EmptyStageClearsToTheBackground) {
    renderer->setBackground(0x336699);
    auto picture = frame();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), kSize);
    EXPECT_TRUE(rgbNear(picture->getPixel32(0, 0), 0x336699));
    EXPECT_TRUE(rgbNear(picture->getPixel32(kSize - 1, kSize - 1), 0x336699));
    EXPECT_EQ(renderer->drawCalls(), 0u);
}

TEST_F(GlTest, BitmapIsDrawnPixelExact) {
    auto bitmap = BitmapData::create(2, 2, true, 0);
    bitmap->setPixel32(0, 0, 0xFFFF0000);
    bitmap->setPixel32(1, 0, 0xFF00FF00);
    bitmap->setPixel32(0, 1, 0xFF0000FF);
    bitmap->setPixel32(1, 1, 0x80FFFFFF);
    auto shown = std::make_shared<Bitmap>(bitmap);
    shown->setX(10);
    shown->setY(20);
    stage->addChild(shown);
    auto picture = frame();
    EXPECT_TRUE(rgbNear(picture->getPixel32(10, 20), 0xFF0000));
    EXPECT_TRUE(rgbNear(picture->getPixel32(11, 20), 0x00FF00));
    EXPECT_TRUE(rgbNear(picture->getPixel32(10, 21), 0x0000FF));
    // White at alpha 0x80 over the black background gives 255 * 128 / 255 = 128, which is 0x80 in
    // each channel.
    EXPECT_TRUE(rgbNear(picture->getPixel32(11, 21), 0x808080));
    EXPECT_TRUE(rgbNear(picture->getPixel32(12, 20), 0x000000));
    EXPECT_TRUE(rgbNear(picture->getPixel32(9, 20), 0x000000));
    EXPECT_EQ(renderer->drawCalls(), 1u);
}

TEST_F(GlTest, MaxTextureSizeNeedsACurrentContext) {
    EXPECT_GE(maxTextureSize(), 1024);
    SDL_GL_MakeCurrent(GlContext::instance().window, nullptr);
    EXPECT_EQ(maxTextureSize(), 0);
    // The context belongs to the one GlContext instance, so leaving it detached would break GL
    // tests that run later in this process.
    SDL_GL_MakeCurrent(GlContext::instance().window, GlContext::instance().context);
}

}  // namespace
}  // namespace platform::test
