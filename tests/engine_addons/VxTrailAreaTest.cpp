/*
 * Checks an area that collects fading copies of its member sprites in one bitmap. Members are
 * added, the area's own draw call counts towards the delay, and on a redraw the old picture fades
 * before the members are painted on top. Most checks read that bitmap directly; the last test
 * shoots the area through the GL fixture to see it as the sprite's picture.
 */
#include <gtest/gtest.h>

#include "engine/addons/VxTrailArea.h"
#include "platform/bitmap/BitmapData.h"
#include "tests/engine_addons/AddonGlFixture.h"

namespace vx {
namespace {

using platform::test::rgbNear;

VxSprite::Ptr block(double x, double y, int w = 4, int h = 4, uint32_t color = 0xFFFF0000) {
    auto sprite = VxSprite::create(x, y);
    sprite->makeGraphic(w, h, color, true);
    return sprite;
}

class TrailAreaTest : public ::testing::Test {
protected:
    void SetUp() override { test::resetTileEngine(64, 48); }
    void TearDown() override { VxG::resetForTests(); }
};

TEST_F(TrailAreaTest, SizesFollowTheGameAndOnlyAChangeReplacesTheArea) {
    struct Case {
        int width, height, areaW, areaH;
    };
    // Zero or less on a side takes the game's side, one side at a time: with a 64 x 48 game, (-5,
    // 10) becomes 64 x 10.
    const Case cases[] = {{0, 0, 64, 48}, {1, 1, 1, 1}, {20, 0, 20, 48}, {-5, 10, 64, 10}};
    for (const auto& c : cases) {
        auto area = VxSprite::create<VxTrailArea>(0, 0, c.width, c.height);
        EXPECT_EQ(area->areaPixels()->width(), c.areaW);
        EXPECT_EQ(area->areaPixels()->height(), c.areaH);
        EXPECT_EQ(area->get_width(), c.areaW);
    }
    auto area = VxSprite::create<VxTrailArea>(0, 0, 16, 16, 1, 1);
    area->add(block(2, 2));
    area->draw();
    const auto kept = area->areaPixels();
    area->setSize(16, 16);
    EXPECT_EQ(area->areaPixels(), kept) << "the same size keeps the trail";
    area->setSize(16, 8);
    EXPECT_NE(area->areaPixels(), kept);
    EXPECT_EQ(area->areaPixels()->getPixel32(3, 3), 0u) << "a new size starts empty";
    area->setSize(0.5, 8);
    EXPECT_EQ(area->areaPixels()->width(), 0) << "sides are truncated, not raised to 1";
    // An area without width, and later a destroyed one, must still accept a draw call; reaching
    // the end of the test is the check.
    area->draw();
    area->destroy();
    area->destroy();
    area->draw();
}

TEST_F(TrailAreaTest, RedrawsEveryDelayDrawsAfterFading) {
    auto area = VxSprite::create<VxTrailArea>(0, 0, 32, 16, 0.5, 2);
    auto mover = area->add(block(2, 2));
    area->draw();
    EXPECT_EQ(area->areaPixels()->getPixel32(3, 3), 0u) << "the first draw of two paints nothing";
    area->draw();
    EXPECT_EQ(area->areaPixels()->getPixel32(3, 3), 0xFFFF0000u);
    mover->set_x(10);
    area->draw();
    // With a delay of 2 this is the fourth draw, so it redraws. The old copy fades by 0.5, from
    // 255 to 127 (0x7F), and the block is then painted at its new place with full alpha.
    area->draw();
    EXPECT_EQ(area->areaPixels()->getPixel32(3, 3) >> 24, 0x7Fu) << "faded to half";
    EXPECT_EQ(area->areaPixels()->getPixel32(11, 3), 0xFFFF0000u);
    mover->set_exists(false);
    // The offset is added after the factor: 255 * 0.5 - 255 is below zero, so the old copies
    // become clear. The mover no longer exists and is not painted again, which leaves nothing at
    // its place.
    area->alphaOffset = -255;
    area->draw();
    area->draw();
    EXPECT_EQ(area->areaPixels()->getPixel32(11, 3) >> 24, 0u) << "only the latest copies stay";
    area->resetTrail();
    EXPECT_EQ(area->areaPixels()->getPixel32(3, 3), 0u);
}

TEST_F(TrailAreaTest, TransformedMembersTurnAboutTheirOriginUnlessCopiedSimply) {
    for (bool simple : {false, true}) {
        SCOPED_TRACE(simple);
        auto area = VxSprite::create<VxTrailArea>(0, 0, 32, 32, 1, 1, simple);
        auto wide = area->add(block(10, 10, 4, 2));
        wide->scale->set(2, 2);
        wide->set_angle(90);
        area->draw();
        const auto& pixels = *area->areaPixels();
        // Scaled twice and turned a quarter about its centre (12, 11): 4 wide and 8 tall;
        // copied simply it stays 4 by 2 at (10, 10).
        EXPECT_EQ(pixels.getPixel32(11, 8) >> 24, simple ? 0u : 0xFFu);
        // The turned block covers x 10 to 13 and y 7 to 14, the simple copy x 10 to 13 and y 10 to
        // 11. This pixel lies in both, and x 15 in neither.
        EXPECT_EQ(pixels.getPixel32(13, 10) >> 24, 0xFFu);
        EXPECT_EQ(pixels.getPixel32(13, 14) >> 24, simple ? 0u : 0xFFu);
        EXPECT_EQ(pixels.getPixel32(15, 10) >> 24, 0u);
    }
}

using TrailAreaGlTest = test::AddonGlTest;

TEST_F(TrailAreaGlTest, TheAreaIsDrawnAsTheSpritesPicture) {
    auto area = VxSprite::create<VxTrailArea>(8, 8, 48, 48, 0.5, 1);
    auto mover = area->add(block(10, 10));
    area->draw();
    mover->set_x(20);
    // Shooting draws the area a second time, which fades the copy at x 10 once and paints the
    // block at x 20. The members' places are in game coordinates, although the area itself starts
    // at (8, 8).
    auto shot = shoot({area});
    EXPECT_TRUE(rgbNear(shot->getPixel32(11, 11), 0x7F0000, 2)) << "the faded copy";
    EXPECT_TRUE(rgbNear(shot->getPixel32(21, 11), 0xFF0000, 2));
    EXPECT_TRUE(rgbNear(shot->getPixel32(5, 5), 0x000000)) << "outside the area";
}

}  // namespace
}  // namespace vx
