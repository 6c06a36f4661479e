/*
 * Checks how scale modes turn a window size into a game size, a scale and an offset for the game
 * object. Each test installs a mode through VxG, calls onMeasure() with a made-up window, and
 * reads the results from the mode and from the game's position. The initial game is 1280 x 720, so
 * the expected numbers can be worked out by hand. Alignment decides how leftover or cropped space
 * is shared between the two sides.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "engine/core/RatioScaleMode.h"

using namespace vx;
using namespace vxtest;

namespace {

// One window and the expected outcome. The sizes and offsets are whole numbers, which lets the
// test compare them exactly even though they are stored as double.
struct MeasureCase {
    bool fillScreen;
    int windowW, windowH;
    double gameW, gameH, scaleX, scaleY, offsetX, offsetY;
};

class VxScaleModeTest : public VxGameTest, public ::testing::WithParamInterface<MeasureCase> {};

TEST_P(VxScaleModeTest, RatioModeFitsOrFills) {
    const MeasureCase& c = GetParam();
    start(makeState("A"));
    auto mode = std::make_shared<RatioScaleMode>(c.fillScreen);
    VxG::set_scaleMode(mode);
    VxG::width = 1;  // measuring restores the initial game size
    mode->onMeasure(c.windowW, c.windowH);
    EXPECT_EQ(VxG::width, 1280);
    EXPECT_EQ((std::vector<double>{mode->gameSize->x(), mode->gameSize->y()}), (std::vector<double>{c.gameW, c.gameH}));
    EXPECT_DOUBLE_EQ(mode->scale->x(), c.scaleX);
    EXPECT_DOUBLE_EQ(mode->scale->y(), c.scaleY);
    EXPECT_EQ((std::vector<double>{game->x(), game->y()}), (std::vector<double>{c.offsetX, c.offsetY}))
        << "the game object sits at the offset";
}

// Sizes lose their fraction before the scale is taken from them. For 1000 x 1000, the width gives
// 1000 / 1280 = 0.78125, the height 562.5 becomes 562, its scale is 562 / 720, and the offset is
// (1000 - 562) / 2 = 219. For 1281 x 721 one spare row gives half a pixel, expected as 1. Filling
// 1280 x 1024 widens the game to 1820, so (1280 - 1820) / 2 = -270.
INSTANTIATE_TEST_SUITE_P(VxScaleModeWindows, VxScaleModeTest,
                         ::testing::Values(MeasureCase{false, 1280, 720, 1280, 720, 1, 1, 0, 0},
                                           MeasureCase{false, 1920, 1080, 1920, 1080, 1.5, 1.5, 0, 0},
                                           MeasureCase{false, 1280, 1024, 1280, 720, 1, 1, 0, 152},
                                           MeasureCase{false, 1600, 720, 1280, 720, 1, 1, 160, 0},
                                           MeasureCase{false, 1000, 1000, 1000, 562, 0.78125, 562.0 / 720, 0, 219},
                                           MeasureCase{false, 1281, 721, 1281, 720, 1.00078125, 1, 0, 1},
                                           MeasureCase{true, 1280, 1024, 1820, 1024, 1.421875, 1024.0 / 720, -270, 0}),
                         [](const ::testing::TestParamInfo<MeasureCase>& info) {
                             // The fit or fill prefix keeps names unique, which GoogleTest
                             // demands: 1280 x 1024 appears once in each mode.
                             const MeasureCase& c = info.param;
                             return std::string(c.fillScreen ? "fill" : "fit") + std::to_string(c.windowW) + "x" +
                                    std::to_string(c.windowH);
                         });

TEST_F(VxGameTest, BaseModeStretchesAndAlignmentMovesTheGameAtOnce) {
    start(makeState("A"));
    auto mode = std::make_shared<BaseScaleMode>();
    VxG::set_scaleMode(mode);
    // Each axis is scaled by itself: 2560 / 1280 = 2 across and 720 / 720 = 1 down, leaving no
    // offset.
    mode->onMeasure(2560, 720);
    EXPECT_DOUBLE_EQ(mode->scale->x(), 2);
    EXPECT_DOUBLE_EQ(mode->scale->y(), 1);
    EXPECT_EQ(game->x(), 0);

    auto ratio = std::make_shared<RatioScaleMode>();
    VxG::set_scaleMode(ratio);
    ratio->onMeasure(1600, 720);
    EXPECT_EQ(game->x(), 160);
    // No new measuring follows the setter. The 320 spare columns move from 160 on each side to 0
    // on the left, then 320.
    ratio->set_horizontalAlign(VxHorizontalAlign::LEFT);
    EXPECT_EQ(game->x(), 0);
    ratio->set_horizontalAlign(VxHorizontalAlign::RIGHT);
    EXPECT_EQ(game->x(), 320);
}

TEST_F(VxGameTest, AlignmentsPlaceTheFittedOrCroppedPicture) {
    struct Case {
        bool fillScreen;
        VxHorizontalAlign h;
        VxVerticalAlign v;
        double initialZoom, scaleX, offsetX, offsetY;
    };
    // 1280 x 1024 window: fit leaves 304 rows, fill crops 540 columns.
    const Case cases[] = {
        {false, VxHorizontalAlign::CENTER, VxVerticalAlign::TOP, 1, 1, 0, 0},
        {false, VxHorizontalAlign::CENTER, VxVerticalAlign::BOTTOM, 1, 1, 0, 304},
        {true, VxHorizontalAlign::RIGHT, VxVerticalAlign::CENTER, 1, 1.421875, -540, 0},
        {true, VxHorizontalAlign::LEFT, VxVerticalAlign::BOTTOM, 1, 1.421875, 0, 0},
        {false, VxHorizontalAlign::CENTER, VxVerticalAlign::CENTER, 2, 0.5, 0, 152},
    };
    start(makeState("A"));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fillScreen << " " << static_cast<int>(c.h) << " " << static_cast<int>(c.v)
                                        << " zoom " << c.initialZoom);
        // The zoom is static and would carry over from the previous case. At zoom 2 the scale
        // halves while the offset stays 152, since the picture still covers 1280 x 720.
        VxG::initialZoom = c.initialZoom;
        auto mode = std::make_shared<RatioScaleMode>(c.fillScreen);
        VxG::set_scaleMode(mode);
        mode->set_horizontalAlign(c.h);
        mode->set_verticalAlign(c.v);
        mode->onMeasure(1280, 1024);
        EXPECT_DOUBLE_EQ(mode->scale->x(), c.scaleX);
        EXPECT_EQ((std::vector<double>{game->x(), game->y()}), (std::vector<double>{c.offsetX, c.offsetY}));
    }
}

TEST_F(VxGameTest, DegenerateWindowSizesDoNotFail) {
    start(makeState("A"));
    // No result is compared; zero and negative sizes just have to get through measuring without a
    // throw or a crash.
    for (auto [w, h] : {std::pair{0, 0}, std::pair{0, 720}, std::pair{1280, 0}, std::pair{-5, -5}})
        VxG::scaleMode->onMeasure(w, h);
    SUCCEED();
}

}  // namespace
