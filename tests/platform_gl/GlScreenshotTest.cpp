/*
 * Checks that a screenshot written as PNG decodes to the same pixels that capture() returns, and
 * that a renderer with no frame, a bad path or a destroyed context reports failure instead of
 * crashing.
 */
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/bitmap/Png.h"
#include "platform/display/Bitmap.h"
#include "tests/platform_gl/GlTestContext.h"

namespace platform::test {
namespace {

// The process id keeps test runs that share the temp folder from overwriting each other's files.
std::string tempPath(const char* name) {
    return std::string(::testing::TempDir()) + "/" + std::to_string(::getpid()) + "_" + name;
}

TEST_F(GlTest, ScreenshotDecodesToTheRenderedPixels) {
    EXPECT_FALSE(renderer->screenshot(tempPath("none.png")));  // nothing rendered yet

    auto pixels = BitmapData::create(8, 4, true, 0xFF102030);
    pixels->setPixel32(0, 0, 0xFFFFFFFF);
    // A see-through pixel, so blending with the background is part of the compared picture.
    pixels->setPixel32(7, 3, 0x80FF0000);
    auto shown = std::make_shared<Bitmap>(pixels);
    shown->setX(3);
    shown->setY(5);
    stage->addChild(shown);
    renderer->setBackground(0x00FF00);
    renderer->render(*stage);
    std::string path = tempPath("shot.png");
    ASSERT_TRUE(renderer->screenshot(path));
    // Read without rendering again, so file and capture show the same frame.
    auto expected = renderer->capture();
    auto decoded = loadPng(path);
    // Removed before the assertions, since a failing ASSERT leaves the test at once.
    std::remove(path.c_str());
    ASSERT_EQ(decoded->width(), kSize);
    ASSERT_EQ(decoded->height(), kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            ASSERT_EQ(decoded->getPixel32(x, y), expected->getPixel32(x, y)) << x << "," << y;
    EXPECT_EQ(decoded->getPixel32(3, 5), 0xFFFFFFFFu);  // top row is the top of the picture
    EXPECT_EQ(decoded->getPixel32(0, 0), 0xFF00FF00u);

    EXPECT_FALSE(renderer->screenshot(tempPath("missing-folder/shot.png")));
}

TEST_F(GlTest, DestroyIsSafeTwiceAndStopsDrawing) {
    stage->addChild(std::make_shared<Bitmap>(BitmapData::create(4, 4)));
    renderer->render(*stage);
    renderer->destroy();
    // TearDown() then deletes the already destroyed renderer as well.
    renderer->destroy();
    renderer->render(*stage);
    EXPECT_EQ(renderer->capture(), nullptr);
    EXPECT_FALSE(renderer->screenshot(tempPath("destroyed.png")));
}

}  // namespace
}  // namespace platform::test
