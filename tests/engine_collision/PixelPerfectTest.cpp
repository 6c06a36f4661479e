/*
 * Checks collision by pixel alpha, and the wall blocks built around a camera. The pixel tests make
 * small sprites of one colour, place them and ask VxCollision whether sufficiently opaque pixels
 * meet as the camera shows them, so scroll, rotation and sprite alpha all count. The wall test
 * compares positions and sizes with a table.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/bitmaputil/VxBitmapDataPool.h"
#include "engine/camera/CameraFrontEnd.h"
#include "engine/camera/VxCamera.h"
#include "engine/collision/VxCollision.h"
#include "engine/collision/VxTileblock.h"
#include "engine/core/VxG.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/sprite/VxSprite.h"
#include "platform/bitmap/BitmapData.h"
#include "tests/support/TileEngine.h"

using vx::VxCollision;
using vx::VxG;
using vx::VxSprite;

namespace {

class PixelPerfectTest : public ::testing::Test {
protected:
    void SetUp() override {
        vx::test::resetTileEngine(640, 480, 60);
        VxG::cameras->reset();
    }
    // The bitmap cache and the bitmap pool are shared state that lasts beyond one test; the
    // rotation test counts pooled bitmaps, so leftovers would upset it.
    void TearDown() override {
        VxG::resetForTests();
        vx::BitmapCache::instance().reset();
        vx::VxBitmapDataPool::resetStatics();
    }

    // A sprite showing a w x h bitmap of one colour; `clearFrom` makes the columns from
    // there on (or, when negative, those before -clearFrom) transparent.
    static std::shared_ptr<VxSprite> block(double x, double y, int w, int h, uint32_t color = 0xFFFFFFFF,
                                           int clearFrom = 0) {
        auto bitmap = platform::BitmapData::create(w, h, true, color);
        // The rectangle keeps the full width w although it starts at clearFrom, so it runs past
        // the right edge and relies on being clipped there. For w = 10 and 5 this clears columns 5
        // to 9.
        if (clearFrom > 0) bitmap->fillRect(platform::Rectangle{double(clearFrom), 0, double(w), double(h)}, 0);
        if (clearFrom < 0) bitmap->fillRect(platform::Rectangle{0, 0, double(-clearFrom), double(h)}, 0);
        auto s = VxSprite::create(x, y);
        s->loadGraphic(bitmap);
        return s;
    }
};

}  // namespace

TEST_F(PixelPerfectTest, OverlapNeedsBothAlphasAtOrAboveTheTolerance) {
    struct Case {
        uint32_t color;
        int tolerance;
        bool hit;
    };
    // A pixel counts when its alpha is at least the tolerance, so 0x80, which is 128, hits at 128
    // and misses at 129. Tolerance 0 accepts even transparent pixels, and 256 is beyond what a
    // byte can hold.
    for (const Case& c : {Case{0xFFFFFFFF, 255, true}, Case{0xFFFFFFFF, 1, true}, Case{0xFFFFFFFF, 256, false},
                          Case{0x00000000, 0, true}, Case{0x00000000, 1, false}, Case{0x80FF0000, 128, true},
                          Case{0x80FF0000, 129, false}}) {
        auto a = block(0, 0, 10, 10, c.color), b = block(0, 0, 10, 10, c.color);
        EXPECT_EQ(VxCollision::pixelPerfectCheck(a, b, c.tolerance), c.hit)
            << std::hex << c.color << " " << c.tolerance;
    }
    // The engine's own test asks for full opacity by default.
    EXPECT_TRUE(VxG::pixelPerfectOverlap(block(0, 0, 4, 4), block(2, 2, 4, 4)));
    // 0xFE is 254, one short of full opacity.
    EXPECT_FALSE(VxG::pixelPerfectOverlap(block(0, 0, 4, 4, 0xFEFFFFFF), block(2, 2, 4, 4)));
    EXPECT_FALSE(VxCollision::pixelPerfectCheck(nullptr, block(0, 0, 4, 4)));
}

TEST_F(PixelPerfectTest, TouchingOrSubPixelBoundsDoNotOverlap) {
    auto a = block(0, 0, 10, 10);
    EXPECT_FALSE(VxCollision::pixelPerfectCheck(a, block(10, 0, 10, 10)));
    // The shared strip is half a pixel wide, less than the one whole pixel a comparison needs; at
    // 9, 9 exactly one pixel is shared.
    EXPECT_FALSE(VxCollision::pixelPerfectCheck(a, block(9.5, 0, 10, 10)));
    EXPECT_TRUE(VxCollision::pixelPerfectCheck(a, block(9, 9, 10, 10)));
}

TEST_F(PixelPerfectTest, OpaquePixelsMustMeetAtTheSamePlace) {
    // Left halves opaque in one, right halves in the other.
    auto left = block(0, 0, 10, 10, 0xFFFFFFFF, 5), right = block(0, 0, 10, 10, 0xFFFFFFFF, -5);
    // The bounds coincide, but one sprite is opaque in columns 0 to 4 and the other in 5 to 9, so
    // no opaque pixels meet. Shifted by -1 the second covers 4 to 8 and shares column 4.
    EXPECT_FALSE(VxCollision::pixelPerfectCheck(left, right));
    right->set_x(-1);  // its first opaque column now meets the other's last
    EXPECT_TRUE(VxCollision::pixelPerfectCheck(left, right));
}

TEST_F(PixelPerfectTest, ScrollFactorZeroIgnoresTheCameraScroll) {
    VxG::camera->scroll.x = 100;
    auto fixed = block(0, 0, 10, 10);
    fixed->scrollFactor->set(0, 0);
    // Sprites are compared where they appear on screen. With the scroll at 100 the block at 100 is
    // shown at 0, where the fixed sprite stays. With normal scrolling the other block at 0 is
    // shown at -100 and misses.
    EXPECT_TRUE(VxCollision::pixelPerfectCheck(fixed, block(100, 0, 10, 10)));
    EXPECT_FALSE(VxCollision::pixelPerfectCheck(block(0, 0, 10, 10), block(100, 0, 10, 10)));
}

TEST_F(PixelPerfectTest, RotationTurnsTheFrameAboutItsOrigin) {
    auto turned = block(0, 0, 10, 10);
    auto beside = block(11, 4, 2, 2);
    EXPECT_FALSE(VxCollision::pixelPerfectCheck(turned, beside));
    // Half the diagonal of a 10 x 10 square is 7.07, so the tip reaches x = 12.07 at height 5,
    // inside the small block that spans 11 to 13 and 4 to 6.
    turned->set_angle(45);  // a diamond reaching x 12
    EXPECT_TRUE(VxCollision::pixelPerfectCheck(turned, beside));
    EXPECT_EQ(vx::VxBitmapDataPool::get_length(), 2);  // both canvases back in the pool

    turned->origin->set(0, 0);  // no bounds around a corner origin
    EXPECT_FALSE(VxCollision::pixelPerfectCheck(turned, block(0, 0, 10, 10)));
}

TEST_F(PixelPerfectTest, PointCheckReadsOnlyInsideTheFrame) {
    auto target = block(0, 0, 10, 10);
    struct Case {
        int x, y, tolerance;
        bool hit;
    };
    // Points outside the frame are refused before any alpha is compared: tolerance 0 would accept
    // every pixel, and still 11, 5 and -1, 5 miss. Column and row 10 are already outside a 10
    // pixel frame.
    for (const Case& c : {Case{0, 0, 1, true}, Case{9, 9, 1, true}, Case{10, 10, 1, false}, Case{11, 5, 0, false},
                          Case{-1, 5, 0, false}, Case{5, 5, 255, true}})
        EXPECT_EQ(VxCollision::pixelPerfectPointCheck(c.x, c.y, target, c.tolerance), c.hit) << c.x << "," << c.y;
    // The sprite's alpha is multiplied in: 255 * 0.5 = 127.5 passes 127 but not 128.
    target->set_alpha(0.5);
    EXPECT_TRUE(VxCollision::pixelPerfectPointCheck(5, 5, target, 127));
    EXPECT_FALSE(VxCollision::pixelPerfectPointCheck(5, 5, target, 128));
    EXPECT_FALSE(VxCollision::pixelPerfectPointCheck(5, 5, nullptr));
}

TEST_F(PixelPerfectTest, CameraWallsCloseTheViewOutsideOrInside) {
    struct Wall {
        double x, y, w, h;
    };
    struct Case {
        double cx, cy;
        bool outside;
        // In the order left, right, top, bottom. The upright walls leave out the corners, 480 - 2
        // * 16 = 448 high. Outside walls stand beyond the view, so the top one is 640 + 2 * 16 =
        // 672 wide; inside ones stay within its 640.
        Wall walls[4];
    };
    const Case cases[] = {
        {0, 0, true, {{-16, 16, 16, 448}, {640, 16, 16, 448}, {-16, -16, 672, 16}, {-16, 480, 672, 16}}},
        {0, 0, false, {{0, 16, 16, 448}, {624, 16, 16, 448}, {0, 0, 640, 16}, {0, 464, 640, 16}}},
        {100, 50, true, {{84, 66, 16, 448}, {740, 66, 16, 448}, {84, 34, 672, 16}, {84, 530, 672, 16}}},
    };
    for (const Case& c : cases) {
        auto camera = vx::VxCamera::create(c.cx, c.cy, 640, 480);
        auto group = VxCollision::createCameraWall(camera, c.outside, 16, true);
        ASSERT_EQ(group->members->size(), 4u);
        for (int i = 0; i < 4; ++i) {
            const auto& wall = (*group->members)[size_t(i)];
            SCOPED_TRACE(i);
            EXPECT_EQ(wall->x, c.walls[i].x);
            EXPECT_EQ(wall->y, c.walls[i].y);
            EXPECT_EQ(wall->get_width(), c.walls[i].w);
            EXPECT_EQ(wall->get_height(), c.walls[i].h);
            EXPECT_FALSE(wall->active);
            EXPECT_TRUE(wall->immovable);
            EXPECT_FALSE(wall->moves);
            // The walls block but are not seen: their pixels are fully transparent.
            EXPECT_EQ(wall->get_pixels()->getPixel32(0, 0), 0u);
        }
        // World bounds grow to take in outside walls, from cx - 16 with width 672, and equal the
        // view when the walls stand inside it.
        const double t = c.outside ? 16 : 0;
        EXPECT_EQ(VxG::worldBounds->x, c.cx - t);
        EXPECT_EQ(VxG::worldBounds->width, 640 + 2 * t);
    }
    // Walls thicker than half the view do not break.
    auto thick = VxCollision::createCameraWall(vx::VxCamera::create(0, 0, 20, 20), true, 16);
    // The upright walls would be 20 - 2 * 16 = -12 high; the height stops at 0 instead.
    EXPECT_EQ((*thick->members)[0]->get_height(), 0);
}
