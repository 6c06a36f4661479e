#include <cstdlib>

#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/Png.h"
#include "platform/gl/GlRenderer.h"
#include "tests/game_main/MainAppFixture.h"

namespace game::test {
namespace {

// Pixels of `image` within [x0, x1) x [y0, y1) whose red, green and blue all pass `level`.
int brightPixels(const platform::BitmapData& image, int x0, int y0, int x1, int y1, uint32_t level) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint32_t p = image.getPixel32(x, y);
            if (((p >> 16) & 0xFF) > level && ((p >> 8) & 0xFF) > level && (p & 0xFF) > level) ++n;
        }
    return n;
}

TEST_F(MainAppTest, TheTitleShowsTheCounterInTheTopLeftCorner) {
    storeSettings(R"({"fps":true})");
    // Half the default window keeps the software GL of the sanitizer builds quick.
    platform::WindowAttributes half;
    half.width = 640;
    half.height = 360;
    open(half);
    if (!app->hasWindow()) GTEST_SKIP() << "no offscreen GL window here";
    app->setRenderer(std::make_shared<platform::GlRenderer>());
    const std::string shot = (scratch / "title-counter.png").string();
    platform::HeadlessPlan plan;
    // Two seconds at 120 frames a second: the intro shows its first lines.
    plan.frames = 240;
    plan.screenshots.push_back({240, shot});
    ASSERT_EQ(run(plan), 0) << log.str();
    EXPECT_EQ(root().fpsCounter->text(), "FPS: 120");
    if (const char* dir = std::getenv("VEXO_SHOT_DIR"))
        std::filesystem::copy_file(shot, std::filesystem::path(dir) / "title-counter.png",
                                   std::filesystem::copy_options::overwrite_existing);

    const auto image = platform::loadPng(shot);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width(), 640);
    ASSERT_EQ(image->height(), 360);
    // White text on the black title: "FPS: 120" from (10, 3), a little over 50 by 15 pixels.
    EXPECT_GT(brightPixels(*image, 10, 3, 70, 20, 200), 40);
    EXPECT_EQ(brightPixels(*image, 80, 3, 200, 20, 40), 0) << "nothing right of the counter";
    EXPECT_EQ(brightPixels(*image, 0, 22, 150, 60, 40), 0) << "nothing below it";
}

}  // namespace
}  // namespace game::test
