/*
 * Exercises the helpers that change a sprite over time or move and mask it: fades, flicker, screen
 * wrapping, bounds, spacing and alpha masks. Fades run on a global tween manager that the test
 * replaces and advances by hand, so alphas can be checked at exact moments. The position tests
 * rely on the fixture's 640 x 480 game for their default limits.
 */
#include "engine/effects/VxFlicker.h"
#include "engine/spriteutil/VxSpriteUtil.h"
#include "engine/tween/VxTween.h"
#include "engine/tween/VxTweenManager.h"
#include "tests/engine_spriteutil/SpriteUtilFixture.h"

using vx::VxSpriteUtil;

TEST_F(SpriteUtilTest, FadesTweenTheAlphaFromWhereItIs) {
    vx::VxTween::globalManager = std::make_shared<vx::VxTweenManager>();
    auto a = canvas(4, 4, 0xFFFFFFFF), b = canvas(4, 4, 0xFFFFFFFF), c = canvas(4, 4, 0xFFFFFFFF);
    a->set_alpha(0.7);
    b->set_alpha(0.7);
    bool done = false;
    // The flag makes this fade restart from alpha 0, while the next one continues from 0.7. Half
    // way through, they stand at 0.5 and 0.7 + 0.3 / 2 = 0.85; the 2 second fade out has done a
    // quarter and stands at 0.75.
    VxSpriteUtil::fadeIn(a, 1, true);
    VxSpriteUtil::fadeIn(b, 1, std::nullopt, [&] { done = true; });
    VxSpriteUtil::fadeOut(c, 2);
    EXPECT_EQ(a->alpha, 0);
    vx::VxTween::globalManager->update(0.5);
    EXPECT_NEAR(a->alpha, 0.5, 1e-9);
    EXPECT_NEAR(b->alpha, 0.85, 1e-9);
    EXPECT_NEAR(c->alpha, 0.75, 1e-9);
    // The total of 1.1 seconds overshoots the 1 second fade, which must stop at exactly 1 and
    // report its end.
    vx::VxTween::globalManager->update(0.6);
    EXPECT_EQ(b->alpha, 1);
    EXPECT_TRUE(done);
}

TEST_F(SpriteUtilTest, FlickerForwardsToTheFlickerEffect) {
    auto s = canvas(4, 4);
    EXPECT_TRUE(VxSpriteUtil::flicker(s, 1, 0.04));
    EXPECT_TRUE(VxSpriteUtil::isFlickering(s));
    EXPECT_EQ(VxSpriteUtil::stopFlickering(s), s);
    EXPECT_FALSE(VxSpriteUtil::isFlickering(s));
    EXPECT_TRUE(s->visible);
    EXPECT_FALSE(VxSpriteUtil::flicker(nullptr));
}

TEST_F(SpriteUtilTest, ScreenWrapAndBoundKeepSpritesInTheGame) {
    struct Wrap {
        double from, to;
    };
    // The two sides differ: on the left a sprite wraps once its middle reaches 0, so -16 + 32 / 2
    // = 0 wraps and -15 does not; on the right it wraps once its left edge reaches 640.
    for (const Wrap& w : {Wrap{-16, 640}, Wrap{-15, -15}, Wrap{640, 0}, Wrap{639, 639}}) {
        auto s = canvas(32, 32, 0, w.from, 100);
        VxSpriteUtil::screenWrap(s);
        EXPECT_EQ(s->x, w.to) << w.from;
        EXPECT_EQ(s->y, 100);
    }
    auto low = canvas(32, 32, 0, 10, 480);
    // The last flag turns off the bottom side, so a sprite already at the game's height stays
    // there.
    VxSpriteUtil::screenWrap(low, true, true, true, false);
    EXPECT_EQ(low->y, 480);

    auto s = canvas(32, 32, 0, 700, -5);
    VxSpriteUtil::bound(s);
    // The right limit applies to the sprite's right edge: 640 - 32 = 608.
    EXPECT_EQ(s->x, 608);
    EXPECT_EQ(s->y, 0);
    // With the minimum above the maximum, the maximum wins: 50 - 32 = 18.
    VxSpriteUtil::bound(s, 100, 50);
    EXPECT_EQ(s->x, 18);
}

TEST_F(SpriteUtilTest, SpaceLaysObjectsOutFromTheStart) {
    struct Case {
        bool fromBounds;
        double x1, x2;
    };
    // Spacing of 20 is measured between left edges, giving 0, 20, 40, or from the previous
    // object's far edge, giving 10 + 20 = 30 and then 60.
    for (const Case& c : {Case{false, 20, 40}, Case{true, 30, 60}}) {
        std::vector<std::shared_ptr<vx::VxObject>> row{canvas(10, 10, 0, 5, 1), canvas(10, 10, 0, 5, 2),
                                                       canvas(10, 10, 0, 5, 3)};
        VxSpriteUtil::space(row, 0, 0, 20, std::nullopt, c.fromBounds);
        EXPECT_EQ(row[0]->x, 0);
        EXPECT_EQ(row[1]->x, c.x1);
        EXPECT_EQ(row[2]->x, c.x2);
        EXPECT_EQ(row[2]->y, 3);  // no vertical spacing: own y
    }
    std::vector<std::shared_ptr<vx::VxObject>> row{canvas(10, 10), canvas(10, 10)};
    std::vector<double> placed;
    // A given callback takes over the placing: it receives 7 and 7 + 5 = 12, and the objects
    // themselves do not move.
    VxSpriteUtil::space(row, 7, 0, 5, std::nullopt, false, [&](vx::VxObject&, double x, double) { placed.push_back(x); });
    EXPECT_EQ(placed, (std::vector<double>{7, 12}));
    EXPECT_EQ(row[1]->x, 0);
    VxSpriteUtil::space({}, 0, 0);
}

TEST_F(SpriteUtilTest, AlphaMasksTakeTheMaskAlpha) {
    auto output = canvas(2, 2, 0xFF00FF00);
    auto before = output->get_pixels();
    EXPECT_EQ(VxSpriteUtil::alphaMask(output, platform::BitmapData::create(2, 2, true, 0xFFFF0000),
                                      std::string("no/such/mask.png")),
              nullptr);
    // When the mask cannot be loaded, the output must keep the graphic it had.
    EXPECT_EQ(output->get_pixels(), before);

    auto mask = platform::BitmapData::create(2, 2, true, 0x40000000);
    EXPECT_EQ(VxSpriteUtil::alphaMask(output, platform::BitmapData::create(2, 2, true, 0xFFFF0000), mask), output);
    // Colour comes from the source and alpha from the mask, which replaces the source's 0xFF.
    EXPECT_EQ(output->get_pixels()->getPixel32(1, 1), 0x40FF0000u);

    // Only the sprite's hitbox takes the mask.
    auto sprite = canvas(4, 4, 0xFFFFFFFF);
    sprite->setSize(2, 2);
    auto clearMask = canvas(4, 4, 0x00000000);
    auto out = vx::VxSprite::create();
    VxSpriteUtil::alphaMaskVxSprite(sprite, clearMask, out);
    // Only the alpha is cleared; the white stays in the colour bytes. (3, 3) lies outside the 2 x
    // 2 hitbox and keeps its alpha.
    EXPECT_EQ(out->get_pixels()->getPixel32(1, 1), 0x00FFFFFFu);
    EXPECT_EQ(out->get_pixels()->getPixel32(3, 3), 0xFFFFFFFFu);
}
