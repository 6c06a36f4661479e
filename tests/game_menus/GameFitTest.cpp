/*
 * Checks fitGame against a table of stage sizes, comparing the zoom and the design width and
 * height it returns.
 */
#include <gtest/gtest.h>

#include <limits>

#include "sourceQRV/data/GameFit.h"

namespace game {
namespace {

// The smaller of the two ratios to 1280 x 720 sets the zoom, and the other side grows: 1000 / 1280
// = 0.78125, and 720 / 0.78125 = 921.6, which comes out as 922.
TEST(GameFitTest, FitsTheDesignAndCoversTheStage) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double w, h, zoom;
        int32_t width, height;
    } cases[] = {
        {1280, 720, 1, 1280, 720},  {1920, 1080, 1.5, 1280, 720}, {1280, 1024, 1, 1280, 1024},
        {1000, 720, 0.78125, 1280, 922},
        // A stage with no area keeps the design size at zoom 1.
        {0, 0, 1, 1280, 720},       {0, 720, 1, 1280, 720},       {1280, 0, 1, 1280, 720},
        {-5, 720, 1, 1280, 720},    {nan, 720, 1, 1280, 720},
    };
    for (const auto& c : cases) {
        const GameFit fit = fitGame(c.w, c.h);
        EXPECT_DOUBLE_EQ(fit.zoom, c.zoom) << c.w << "x" << c.h;
        EXPECT_EQ(fit.width, c.width) << c.w << "x" << c.h;
        EXPECT_EQ(fit.height, c.height) << c.w << "x" << c.h;
    }
}

}  // namespace
}  // namespace game
