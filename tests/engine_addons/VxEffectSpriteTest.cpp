/*
 * Checks a sprite that shows another sprite's current frame after passing it through a list of
 * effects. Updating the copy moves on the target's animation and the active effects; drawing it
 * applies those effects and places the result by their offset. The frames use plain colours, so a
 * few pixels read back from a drawn frame tell which frame was shown and where it landed.
 */
#include <gtest/gtest.h>

#include "engine/addons/VxEffectSprite.h"
#include "engine/addons/VxWaveEffect.h"
#include "engine/graphics/frames/VxAtlasFrames.h"
#include "engine/util/VxDestroyUtil.h"
#include "platform/bitmap/BitmapData.h"
#include "tests/engine_addons/AddonGlFixture.h"

namespace vx {
namespace {

using platform::test::rgbNear;

// An effect that counts its calls and moves the picture by a fixed offset, unchanged.
class CountingEffect : public IVxEffect {
public:
    // The point taken here is handed back by destroy(), so each get() has its put().
    explicit CountingEffect(double dx) { offset = VxPoint::get(dx, 0); }
    void update(double) override { ++updates; }
    BitmapPtr apply(BitmapPtr bitmap) override {
        ++applies;
        return bitmap->clone();
    }
    void destroy() override {
        // Counted before anything is released, so a repeated call would show up in the total.
        ++destroys;
        offset = VxDestroyUtil::put(offset);
    }
    int updates = 0, applies = 0, destroys = 0;
};

// Two 8 x 8 frames: red on the left half and blue on the right, then all green.
VxSprite::Ptr target() {
    auto bmp = platform::BitmapData::create(16, 8, true, 0);
    bmp->fillRect(platform::Rectangle(0, 0, 4, 8), 0xFFFF0000);
    bmp->fillRect(platform::Rectangle(4, 0, 4, 8), 0xFF0000FF);
    bmp->fillRect(platform::Rectangle(8, 0, 8, 8), 0xFF00FF00);
    auto sprite = VxSprite::create(100, 100);
    sprite->set_frames(VxAtlasFrames::fromSparrow(bmp, std::string(R"(<TextureAtlas imagePath="t.png">
  <SubTexture name="t0000" x="0" y="0" width="8" height="8"/>
  <SubTexture name="t0001" x="8" y="0" width="8" height="8"/></TextureAtlas>)")));
    // The prefix matches both frame names; at 10 frames a second each one lasts 0.1 s.
    sprite->animation->addByPrefix("t", "t", 10);
    sprite->animation->play("t");
    return sprite;
}

using EffectSpriteTest = test::AddonGlTest;

TEST_F(EffectSpriteTest, WithoutEffectsItShowsTheTargetsFrame) {
    auto copy = VxSprite::create<VxEffectSprite>(target());
    copy->setPosition(10, 10);
    auto shot = shoot({copy});
    // Placed at x = 10, the frame shows red on 10 to 13 and blue on 14 to 17, and 19 lies outside
    // it.
    EXPECT_TRUE(rgbNear(shot->getPixel32(11, 12), 0xFF0000));
    EXPECT_TRUE(rgbNear(shot->getPixel32(16, 17), 0x0000FF));
    EXPECT_TRUE(rgbNear(shot->getPixel32(19, 12), 0x000000));

    copy->update(0.15);  // the target's animation advances to the green frame
    EXPECT_EQ(copy->target->animation->get_frameIndex(), 1);
    shot = shoot({copy});
    EXPECT_TRUE(rgbNear(shot->getPixel32(11, 12), 0x00FF00));
    copy->updateTargetAnimation = false;
    // 0.05 s of the green frame is already used up, so another 0.1 s would run past its end if the
    // animation were still driven.
    copy->update(0.1);
    EXPECT_EQ(copy->target->animation->get_frameIndex(), 1);
}

TEST_F(EffectSpriteTest, WaveWidensThePictureAndKeepsItInPlace) {
    auto wave = std::make_shared<VxWaveEffect>(VxWaveMode::ALL, 3);
    auto copy = VxSprite::create<VxEffectSprite>(target(), VxEffectSprite::Effects{wave});
    copy->setPosition(20, 20);
    auto shot = shoot({copy});
    // Row 0 has phase 0: no shift, so it starts where the target's frame starts.
    EXPECT_TRUE(rgbNear(shot->getPixel32(20, 20), 0xFF0000));
    EXPECT_TRUE(rgbNear(shot->getPixel32(19, 20), 0x000000));
    // The picture gains room on its left for the wave; drawing it 3 pixels further left cancels
    // that room, so an unshifted row still begins at x = 20.
    EXPECT_DOUBLE_EQ(copy->effectOffset()->x(), -3);
    // Row 7 (phase 1.4) moves right by about 3 pixels.
    EXPECT_TRUE(rgbNear(shot->getPixel32(21, 27), 0x000000));
    // With a shift of 3, red covers x = 23 to 26 and blue 27 to 30.
    EXPECT_TRUE(rgbNear(shot->getPixel32(23, 27), 0xFF0000));
    EXPECT_TRUE(rgbNear(shot->getPixel32(30, 27), 0x0000FF));
}

TEST_F(EffectSpriteTest, InactiveEffectsAreNeitherUpdatedNorAppliedAndDestroyReleasesThem) {
    auto on = std::make_shared<CountingEffect>(-2), off = std::make_shared<CountingEffect>(-5);
    off->active = false;
    auto copy = VxSprite::create<VxEffectSprite>(target(), VxEffectSprite::Effects{on, off});
    copy->update(0.01);
    shoot({copy});
    EXPECT_EQ(on->updates, 1);
    EXPECT_EQ(on->applies, 1);
    EXPECT_EQ(off->updates + off->applies, 0);
    // The offsets differ so that the inactive effect would be noticed: counting it in would not
    // give -2.
    EXPECT_DOUBLE_EQ(copy->effectOffset()->x(), -2);
    copy->effectsEnabled = false;
    copy->update(0.01);
    shoot({copy});
    EXPECT_EQ(on->updates, 1);
    // The shift of the earlier draw must not linger once effects are switched off.
    EXPECT_DOUBLE_EQ(copy->effectOffset()->x(), 0);

    copy->destroy();
    copy->destroy();
    // The second destroy() finds the list empty, so each effect is destroyed once, the inactive
    // one included.
    EXPECT_EQ(on->destroys, 1);
    EXPECT_EQ(off->destroys, 1);
    EXPECT_TRUE(copy->effects.empty());
    // No check follows: the test passes if both calls return on a destroyed sprite.
    copy->update(0.01);
    copy->draw();
}

}  // namespace
}  // namespace vx
