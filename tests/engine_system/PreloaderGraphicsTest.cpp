// The preloader's built-in images, decoded from the executable's table.
#include <gtest/gtest.h>

#include <cstdint>

#include "PreloaderFixture.h"
#include "engine/system/PreloaderGraphics.h"

namespace preloaderTest {
namespace {

uint32_t alphaOf(uint32_t argb) { return argb >> 24; }

TEST_F(PreloaderTest, LogoHasFourCornersAroundAGreenDiamond) {
    const vx::GraphicLogo logo(0, 0);
    ASSERT_EQ(logo.width(), 100);
    ASSERT_EQ(logo.height(), 100);
    const std::tuple<int, int, uint32_t> samples[] = {
        {3, 3, 0xFFFFC132},   {20, 2, 0xFFFFC132},  // yellow, top left
        {96, 3, 0xFFF5274E},  {97, 20, 0xFFF5274E},  // red, top right
        {3, 96, 0xFF3B41FF},  {20, 97, 0xFF3B41FF},  // blue, bottom left
        {96, 96, 0xFF04CDFB}, {80, 97, 0xFF04CDFB},  // cyan, bottom right
        {50, 50, 0xFF00B922}, {50, 15, 0xFF00B922}, {84, 50, 0xFF00B922},  // green diamond
    };
    for (const auto& [x, y, color] : samples) EXPECT_EQ(logo.getPixel32(x, y), color) << x << "," << y;
    // Clear between the diamond and the corners.
    for (const auto& [x, y] : {std::pair{50, 4}, {4, 50}, {95, 50}, {50, 95}, {27, 27}})
        EXPECT_EQ(alphaOf(logo.getPixel32(x, y)), 0u) << x << "," << y;
}

TEST_F(PreloaderTest, LightIsASoftRoundGlow) {
    const vx::GraphicLogoLight light(0, 0);
    ASSERT_EQ(light.width(), 64);
    ASSERT_EQ(light.height(), 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const uint32_t p = light.getPixel32(x, y);
            ASSERT_GE(alphaOf(p), 1u) << x << "," << y;
            ASSERT_EQ(p & 0xFFFFFF, 0x006EA1u) << x << "," << y;
        }
    for (const auto& [x, y] : {std::pair{31, 31}, {32, 31}, {31, 32}, {32, 32}})
        EXPECT_EQ(light.getPixel32(x, y), 0xFF006EA1u) << "opaque at the centre " << x << "," << y;
    // A quarter of the width from the centre, in each direction.
    for (const auto& [x, y] : {std::pair{47, 31}, {16, 32}, {32, 16}, {31, 47}})
        EXPECT_NEAR(alphaOf(light.getPixel32(x, y)), 70, 10) << x << "," << y;
    for (const auto& [x, y] : {std::pair{0, 31}, {63, 32}, {32, 0}, {31, 63}})
        EXPECT_LE(alphaOf(light.getPixel32(x, y)), 3u) << "faint at the edge " << x << "," << y;
    EXPECT_EQ(alphaOf(light.getPixel32(0, 0)), 1u);
    // Falls off smoothly: never rises going outward along a row.
    for (int x = 33; x < 64; ++x) EXPECT_LE(alphaOf(light.getPixel32(x, 32)), alphaOf(light.getPixel32(x - 1, 32)));
}

TEST_F(PreloaderTest, CornersShadeTheCornersAndFaintlyTheEdges) {
    const vx::GraphicLogoCorners corners(0, 0);
    ASSERT_EQ(corners.width(), 64);
    ASSERT_EQ(corners.height(), 64);
    for (const auto& [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}}) {
        EXPECT_NEAR(alphaOf(corners.getPixel32(x, y)), 195, 5) << x << "," << y;
        EXPECT_EQ(corners.getPixel32(x, y) & 0xFFFFFF, 0u) << "black";
    }
    // Along the diagonal the shade is gone within about 12 pixels.
    EXPECT_GT(alphaOf(corners.getPixel32(4, 4)), alphaOf(corners.getPixel32(6, 6)));
    EXPECT_EQ(alphaOf(corners.getPixel32(9, 9)), 0u);
    EXPECT_EQ(alphaOf(corners.getPixel32(54, 54)), 0u);
    for (const auto& [x, y] : {std::pair{32, 0}, {0, 32}, {63, 31}, {31, 63}}) {
        const uint32_t a = alphaOf(corners.getPixel32(x, y));
        EXPECT_TRUE(a >= 30 && a <= 50) << "edge band at " << x << "," << y << ": " << a;
    }
    for (int y = 12; y < 52; ++y)
        for (int x = 12; x < 52; ++x) ASSERT_EQ(alphaOf(corners.getPixel32(x, y)), 0u) << "clear inside " << x << "," << y;
}

}  // namespace
}  // namespace preloaderTest
