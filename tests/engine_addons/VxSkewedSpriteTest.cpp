/*
 * Checks how skew angles become a matrix, when the sprite counts as a simple render, and what the
 * transform does to pixels on screen. The matrix tests need only the tile engine and reset it when
 * they end. The drawing tests use the GL fixture: they shoot a small square whose blue top row
 * shows which way up it is, and compare it with a plain sprite or with single pixels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/addons/VxSkewedSprite.h"
#include "platform/bitmap/BitmapData.h"
#include "tests/engine_addons/AddonGlFixture.h"

namespace vx {
namespace {

using platform::test::rgbNear;

// An 8 x 8 red square with a blue top row, at (20, 20).
std::shared_ptr<VxSkewedSprite> square() {
    auto bmp = platform::BitmapData::create(8, 8, true, 0xFFFF0000);
    bmp->fillRect(platform::Rectangle(0, 0, 8, 1), 0xFF0000FF);
    auto sprite = VxSprite::create<VxSkewedSprite>(20, 20);
    sprite->loadGraphic(bmp);
    return sprite;
}

bool samePixels(const platform::BitmapData& a, const platform::BitmapData& b) {
    // The loop runs over the size of the first bitmap, so both must have the same size; here they
    // are two shots from the same fixture.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.getPixel32(x, y) != b.getPixel32(x, y)) return false;
    return true;
}

TEST(VxSkewedSpriteMatrixTest, SkewMatrixFromAngles) {
    test::resetTileEngine(64, 64);
    auto sprite = VxSprite::create<VxSkewedSprite>();
    sprite->updateSkewMatrix();
    const auto& m = sprite->skewMatrix();
    EXPECT_TRUE(m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.tx == 0 && m.ty == 0) << "an exact identity";
    sprite->skew->set(45, -30);
    sprite->updateSkewMatrix();
    // The x angle goes to c and the y angle to b, both as tangents: 45 degrees gives 1 and -30
    // gives about -0.577. A tolerance is needed because the tangents are rounded.
    EXPECT_NEAR(m.c, 1, 1e-12);
    EXPECT_NEAR(m.b, std::tan(-M_PI / 6), 1e-12);
    EXPECT_FALSE(sprite->isSimpleRender()) << "never simple in tile mode";
    sprite->destroy();
    sprite->destroy();
    EXPECT_FALSE(sprite->skew);
    VxG::resetForTests();
}

TEST(VxSkewedSpriteMatrixTest, SimpleInBlitModeOnlyWhenNeitherSkewedNorExposed) {
    test::resetTileEngine(64, 64);
    VxG::renderTile = false;
    struct Case {
        const char* name;
        double skewX, skewY;
        bool exposed;
        double angle;
        bool simple;
    };
    const Case cases[] = {{"plain", 0, 0, false, 0, true},         {"skewed on x", 5, 0, false, 0, false},
                          {"skewed on y", 0, -5, false, 0, false}, {"exposed matrix", 0, 0, true, 0, false},
                          {"turned", 0, 0, false, 30, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto sprite = VxSprite::create<VxSkewedSprite>();
        // This is the same for every row, so only the skew, the exposed flag and the angle decide
        // the result.
        sprite->pixelPerfectRender = true;
        sprite->skew->set(c.skewX, c.skewY);
        sprite->matrixExposed = c.exposed;
        sprite->angle = c.angle;
        EXPECT_EQ(sprite->isSimpleRender(), c.simple);
    }
    VxG::resetForTests();
}

using SkewedSpriteTest = test::AddonGlTest;

TEST_F(SkewedSpriteTest, UnskewedDrawsLikeAPlainSprite) {
    auto skewed = square();
    auto plain = VxSprite::create(20, 20);
    // Both sprites share one graphic, so a differing pixel can come only from the way they are
    // transformed.
    plain->loadGraphic(skewed->graphic);
    plain->set_angle(30);
    skewed->set_angle(30);
    auto expected = shoot({plain});
    auto actual = shoot({skewed});
    EXPECT_TRUE(samePixels(*expected, *actual));
}

TEST_F(SkewedSpriteTest, HorizontalSkewLeansTheSidesAboutTheOrigin) {
    auto sprite = square();
    sprite->skew->set(45, 0);
    auto shot = shoot({sprite});
    // The origin is the square's centre (row 4): the top row moves left by about 3.5 pixels,
    // the bottom row right by about 3.5.
    EXPECT_TRUE(rgbNear(shot->getPixel32(17, 20), 0x0000FF));
    // Row 20 has its middle at y 20.5, which is 3.5 above the origin at 24. At 45 degrees it moves
    // as far to the left and covers about x 16.5 to 24.5, so 17 is blue and 26 empty. Row 27
    // covers about 23.5 to 31.5.
    EXPECT_TRUE(rgbNear(shot->getPixel32(26, 20), 0x000000));
    EXPECT_TRUE(rgbNear(shot->getPixel32(30, 27), 0xFF0000));
    EXPECT_TRUE(rgbNear(shot->getPixel32(21, 27), 0x000000));
    EXPECT_TRUE(rgbNear(shot->getPixel32(20, 24), 0xFF0000)) << "the origin's row stays in place";
    EXPECT_TRUE(rgbNear(shot->getPixel32(27, 24), 0xFF0000));
}

TEST_F(SkewedSpriteTest, ExposedMatrixReplacesAngleAndSkew) {
    auto sprite = square();
    sprite->set_angle(90);
    sprite->skew->set(30, 10);
    sprite->matrixExposed = true;
    auto plain = VxSprite::create(20, 20);
    plain->loadGraphic(sprite->graphic);
    EXPECT_TRUE(samePixels(*shoot({plain}), *shoot({sprite}))) << "an identity matrix draws it upright";

    // The origin is at x 24 and the square reaches 4 pixels to either side. Doubled, it covers x
    // 16 to 32, so 17 and 30 are red and 33 is empty.
    sprite->transformMatrix.a = 2;  // twice as wide about the origin
    auto shot = shoot({sprite});
    EXPECT_TRUE(rgbNear(shot->getPixel32(17, 21), 0xFF0000));
    EXPECT_TRUE(rgbNear(shot->getPixel32(30, 21), 0xFF0000));
    EXPECT_TRUE(rgbNear(shot->getPixel32(33, 21), 0x000000));
}

}  // namespace
}  // namespace vx
