/*
 * Checks the size, frame, colour, clipping and animation rules of a single sprite without
 * rendering a pixel. The tests build small plain-colour graphics through the fixture, call one or
 * two sprite methods and compare public fields with values worked out by hand. Two sets of numbers
 * recur and must not be mixed up: the frame size, which comes from the graphic, and the hitbox
 * with its offset and origin, which follows the scale only on request. Several tests put two
 * sprites on one graphic or one frame collection, because frames are shared between sprites and a
 * change to one sprite must not leak through them.
 */
#include "tests/engine_sprite/SpriteFixture.h"

#include "engine/graphics/frames/VxAtlasFrames.h"
#include "engine/graphics/frames/VxFrame.h"
#include "engine/graphics/frames/VxFramesCollection.h"
#include "engine/graphics/frames/VxTileFrames.h"
#include "engine/sprite/VxSpriteProperties.h"
#include "platform/runtime/Factory.h"
#include "platform/runtime/IntMath.h"
#include "platform/runtime/Properties.h"

using vx::VxAtlasFrames;
using vx::VxCamera;
using vx::VxG;
using vx::VxPoint;
using vx::VxRect;
using vx::VxSprite;

// The scale is the asked size over the frame size, so 100 on a 50 wide frame gives 2. A side of 0
// borrows the other side's scale, and when neither side is positive the scale stays as it was. The
// hitbox keeps 50 x 20 throughout, because only updateHitbox carries a new scale over to it.
TEST_F(SpriteTest, SetGraphicSizeScalesOnlyAndKeepsTheRatioForAZeroSide) {
    struct Case {
        int w, h;
        double sx, sy;
    };
    for (const Case& c : {Case{100, 0, 2, 2}, Case{0, 40, 2, 2}, Case{100, 40, 2, 2}, Case{0, 0, 1, 1},
                          Case{-5, -5, 1, 1}, Case{25, 0, 0.5, 0.5}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        auto s = sized(50, 20);
        s->setGraphicSize(c.w, c.h);
        EXPECT_DOUBLE_EQ(s->scale->x(), c.sx);
        EXPECT_DOUBLE_EQ(s->scale->y(), c.sy);
        EXPECT_EQ(s->get_width(), 50);
        EXPECT_EQ(s->get_height(), 20);
    }
}

TEST_F(SpriteTest, UpdateHitboxAndCenterOffsets) {
    // A mirrored scale must give the same hitbox, so the size comes from the absolute scale: |-2|
    // x 50 = 100. The offset is half the growth, negated: -(100 - 50) / 2 = -25 and -(40 - 20) / 2
    // = -10. The origin stays at the centre of the unscaled frame.
    for (double sx : {2.0, -2.0}) {
        auto s = sized(50, 20);
        s->scale->set(sx, 2);
        s->updateHitbox();
        EXPECT_EQ(s->get_width(), 100);
        EXPECT_EQ(s->get_height(), 40);
        EXPECT_EQ(s->offset->x(), -25);
        EXPECT_EQ(s->offset->y(), -10);
        EXPECT_EQ(s->origin->x(), 25);
        EXPECT_EQ(s->origin->y(), 10);
    }
    auto s = sized(50, 20);
    s->set_x(100);
    s->set_y(100);
    // With a hitbox smaller than the frame the offset is positive: (50 - 30) / 2 = 10 and (20 -
    // 10) / 2 = 5. Without the argument the position stays put; with true it moves by that same
    // offset, so the picture stays where it was on screen.
    s->setSize(30, 10);
    s->centerOffsets();
    EXPECT_EQ(s->offset->x(), 10);
    EXPECT_EQ(s->offset->y(), 5);
    EXPECT_EQ(s->x, 100);
    s->centerOffsets(true);
    EXPECT_EQ(s->x, 110);
    EXPECT_EQ(s->y, 105);

    // The graphic midpoint is measured with half the frame, 25 and 10, and not with half of the 30
    // x 10 hitbox.
    auto mid = s->getGraphicMidpoint();
    EXPECT_EQ(mid->x(), 110 + 25);
    EXPECT_EQ(mid->y(), 105 + 10);
}

TEST_F(SpriteTest, LoadGraphicCutsStripsIntoSquareFramesOnlyWhenAnimated) {
    struct Case {
        bool animated;
        int w, h;
        int frames, frameW, frameH;
    };
    auto strip = solid(300, 100);
    // With no size given, the height of 100 sets a square frame, so the 300 wide strip holds 3.
    // With only the width given, the height copies it: 40 x 40 fits 7 times across and 2 times
    // down, 14 frames, and the leftover pixels are dropped. When not animated, the given sizes are
    // ignored.
    for (const Case& c :
         {Case{true, 0, 0, 3, 100, 100}, Case{true, 40, 0, 14, 40, 40}, Case{false, 40, 10, 1, 300, 100}}) {
        SCOPED_TRACE(testing::Message() << c.animated << " " << c.w << "x" << c.h);
        auto s = sprite();
        s->loadGraphic(strip, c.animated, c.w, c.h);
        EXPECT_EQ(s->numFrames, c.frames);
        EXPECT_EQ(s->frameWidth, c.frameW);
        EXPECT_EQ(s->frameHeight, c.frameH);
        EXPECT_EQ(s->get_width(), c.frameW);
        EXPECT_EQ(s->origin->x(), c.frameW / 2.0);
        EXPECT_EQ(s->graphic, strip);
    }
    auto s = sprite();
    // A graphic that can't be found leaves the sprite with neither graphic nor frame, so callers
    // must allow for null in both.
    s->loadGraphic("assets/images/missing.png");
    EXPECT_FALSE(s->graphic);
    EXPECT_FALSE(s->frame);
}

// Subclasses that react to a blend change hear of the one destroy makes.
class BlendWatch : public VxSprite {
public:
    BlendWatch() : VxSprite(0, 0) {}
    std::vector<Blend> seen;
    // Records the value before passing it to the base setter, so the list holds each call in
    // order, whether or not the value differs from the last one.
    Blend set_blend(Blend value) override {
        seen.push_back(value);
        return VxSprite::set_blend(value);
    }
};

TEST_F(SpriteTest, DestroyClearsTheBlendThroughItsSetter) {
    auto s = VxSprite::create<BlendWatch>();
    s->set_blend(platform::BlendMode::ADD);
    s->destroy();
    // The second entry is the empty blend that destroy sends. It shows up only if destroy goes
    // through the virtual setter instead of writing the field.
    EXPECT_EQ(s->seen, (std::vector<VxSprite::Blend>{platform::BlendMode::ADD, std::nullopt}));
    EXPECT_FALSE(s->blend);
}

TEST_F(SpriteTest, GraphicUseCountsFollowTheSprite) {
    auto a = solid(4, 4), b = solid(4, 4);
    auto s = sprite();
    // Each sprite holds one share of its graphic. A swap gives back the old share and takes the
    // new one, and setting the same graphic again leaves the count at 1.
    s->set_graphic(a);
    EXPECT_EQ(a->get_useCount(), 1);
    s->set_graphic(b);
    EXPECT_EQ(a->get_useCount(), 0);
    EXPECT_EQ(b->get_useCount(), 1);
    s->set_graphic(b);
    EXPECT_EQ(b->get_useCount(), 1);
    s->destroy();
    EXPECT_EQ(b->get_useCount(), 0);
    s->destroy();  // safe twice
    EXPECT_EQ(b->get_useCount(), 0);
    // A destroyed sprite can still be reached by code that holds a pointer to it, so these calls
    // have to return quietly without frames or graphic.
    s->update(0.1);
    s->draw();
    s->updateHitbox();
}

TEST_F(SpriteTest, AlphaAndColourSettersCompareFirstAndDeriveTheTransform) {
    auto s = sized(4, 4);
    // Alpha is clamped to 0..1, and the setter returns the value it stored, not the one passed in.
    EXPECT_EQ(s->set_alpha(1.5), 1);
    EXPECT_EQ(s->set_alpha(-2), 0);
    // The flag is cleared by hand to show that storing the same alpha again does not mark the
    // sprite for a redraw, while a real change does.
    s->dirty = false;
    s->set_alpha(0);
    EXPECT_FALSE(s->dirty);
    s->set_alpha(0.5);
    EXPECT_TRUE(s->dirty);
    EXPECT_EQ(s->colorTransform.alphaMultiplier, 0.5);

    auto t = sized(4, 4);
    // The top byte counts in the comparison with white: 0xFFFFFFFF turns the transform on although
    // its multipliers come out as 1, and only 0xFFFFFF turns it off again below.
    t->set_color(0xFFFFFFFF);
    EXPECT_TRUE(t->useColorTransform);
    EXPECT_EQ(t->colorTransform.redMultiplier, 1);
    t->set_color(0x00FF8000);
    EXPECT_DOUBLE_EQ(t->colorTransform.greenMultiplier, 128 / 255.0);
    EXPECT_EQ(t->colorTransform.blueMultiplier, 0);
    t->set_color(0xFFFFFF);
    EXPECT_FALSE(t->useColorTransform);

    // The colour is derived from the multipliers: 0.5 x 255 = 127.5 rounds to 0x80. The alpha
    // field is clamped to 1 while the transform keeps the 2 it was given, so the two can differ
    // after this call.
    t->setColorTransform(0.5, 1, 1, 2, 0, 0, 10);
    EXPECT_EQ(t->color, 0x80FFFFu);
    EXPECT_EQ(t->alpha, 1);
    EXPECT_EQ(t->colorTransform.alphaMultiplier, 2);
    EXPECT_TRUE(t->useColorTransform);
}

TEST_F(SpriteTest, ClipRectIsRoundedInPlaceAndClipsTheDrawnFrame) {
    auto s = sized(50, 20);
    // Each number is rounded on its own: 0.4 to 0, 1.6 to 2, 10.5 up to 11 and 3.49 down to 3. The
    // caller's rectangle itself is changed and kept by the sprite, so it must not be reused with
    // its old fractions in mind.
    auto rect = VxRect::get(0.4, 1.6, 10.5, 3.49);
    EXPECT_EQ(s->set_clipRect(rect), rect);
    EXPECT_EQ(s->clipRect, rect);
    EXPECT_EQ(rect->x, 0);
    EXPECT_EQ(rect->y, 2);
    EXPECT_EQ(rect->width, 11);
    EXPECT_EQ(rect->height, 3);
    // Clipping narrows only the frame used for drawing. The sprite's own frame keeps its full 50,
    // which is why taking the clip away can restore it.
    EXPECT_EQ(s->drawnFrame()->get_frame()->width, 11);
    EXPECT_EQ(s->frame->get_frame()->width, 50);
    s->set_clipRect(nullptr);
    EXPECT_EQ(s->drawnFrame()->get_frame()->width, 50);
}

TEST_F(SpriteTest, FacingSelectsStoredFlips) {
    auto s = sized(4, 4);
    // This only stores the flips for a direction; they take effect when the facing is set.
    s->setFacingFlip(VxSprite::LEFT, true, false);
    EXPECT_FALSE(s->flipX);
    s->set_facing(VxSprite::LEFT);
    EXPECT_TRUE(s->flipX);
    EXPECT_FALSE(s->flipY);
    // No flips are stored for RIGHT, so the facing changes but the flips of the last direction
    // stay in place.
    s->set_facing(VxSprite::RIGHT);
    EXPECT_TRUE(s->flipX);
    EXPECT_EQ(s->facing, VxSprite::RIGHT);
}

TEST_F(SpriteTest, OnScreenTestsUseTheFrameOrTheRotationRadius) {
    auto cam = VxG::camera;
    auto s = sized(10, 10);
    // At -10 the right edge lies exactly on 0, and touching the screen edge does not count as
    // being on it. Half a pixel further in does.
    s->set_x(-10);
    EXPECT_FALSE(s->isOnScreen(cam));
    s->set_x(-9.5);
    EXPECT_TRUE(s->isOnScreen(cam));

    // Once turned, the sprite is tested by a circle around its centre at x + 5. The circle leaves
    // the screen at x = -5 - 7.07, so the two checks sit 0.01 to either side of that limit.
    s->set_angle(45);  // radius 5 x sqrt 2 around the centre
    s->set_x(-5 - 5 * 1.41421356237 + 0.01);
    EXPECT_TRUE(s->isOnScreen(cam));
    s->set_x(-5 - 5 * 1.41421356237 - 0.01);
    EXPECT_FALSE(s->isOnScreen(cam));
}

TEST_F(SpriteTest, PixelTestsNeverReadPastTheFrame) {
    auto s = sprite(100, 100);
    auto bitmap = platform::BitmapData::create(4, 4, true, 0);
    // Only the last pixel is opaque. The point 103.5 lies 3.5 into the sprite and falls on pixel
    // 3, so it hits, while 101 lands on a transparent one.
    bitmap->setPixel32(3, 3, 0xFF000000);
    s->set_pixels(bitmap);
    EXPECT_TRUE(s->pixelsOverlapPoint(*VxPoint::weak(103.5, 103.5)));
    EXPECT_FALSE(s->pixelsOverlapPoint(*VxPoint::weak(101, 101)));
    // The far edge passes the bounds test but reads no pixel there.
    EXPECT_FALSE(s->pixelsOverlapPoint(*VxPoint::weak(104, 103)));
    // With a threshold of 0 an alpha of 0 is enough, so the same far edge now counts as a hit. At
    // 104.5 the point is outside the bounds and no threshold is consulted.
    EXPECT_TRUE(s->pixelsOverlapPoint(*VxPoint::weak(104, 104), 0));
    EXPECT_FALSE(s->pixelsOverlapPoint(*VxPoint::weak(104.5, 103)));
}

TEST_F(SpriteTest, RotatedGraphicsBakeTheAngle) {
    auto s = sprite();
    // 16 rotations over 360 degrees give steps of 22.5. The frames are enlarged to 45, 1.5 times
    // the longer side of 30, so that turned corners fit. The hitbox keeps the source's 20 x 30,
    // and the offset centres it: (45 - 20) / 2 = 12.5 and (45 - 30) / 2 = 7.5.
    s->loadRotatedGraphic(solid(20, 30), 16, -1, false, true);
    EXPECT_DOUBLE_EQ(s->bakedRotationAngle, 22.5);
    EXPECT_EQ(s->frameWidth, 45);
    EXPECT_EQ(s->numFrames, 16);
    EXPECT_EQ(s->get_width(), 20);
    EXPECT_EQ(s->get_height(), 30);
    EXPECT_EQ(s->offset->x(), 12.5);
    EXPECT_EQ(s->offset->y(), 7.5);

    // A strip narrower than high has no square frame to pick: nothing changes.
    auto narrow = sized(5, 5);
    auto before = narrow->frames;
    narrow->loadRotatedGraphic(solid(10, 30), 8, 2);
    EXPECT_EQ(narrow->frames, before);
    EXPECT_EQ(narrow->bakedRotationAngle, 0);

    auto picked = sprite();
    // The strip holds three 10 x 10 squares, so index 7 is past the end. It must still yield one
    // square frame, here without enlargement, in steps of 360 / 4 = 90.
    picked->loadRotatedGraphic(solid(30, 10), 4, 7);
    EXPECT_EQ(picked->frameWidth, 10);
    EXPECT_EQ(picked->bakedRotationAngle, 90);
}

TEST_F(SpriteTest, CloneSharesFramesButNotPlacement) {
    auto s = sprite(100, 50);
    s->loadGraphic(solid(300, 100), true);
    s->animation->add("run", vx::VxAnimationController::Indices{0, 1, 2}, 10);
    // The clone points at the same frame collection and gets its own copy of the named animations,
    // but starts at 0 instead of the source's 100.
    auto copy = s->clone();
    EXPECT_EQ(copy->x, 0);
    EXPECT_EQ(copy->frames, s->frames);
    EXPECT_TRUE(copy->animation->getByName("run"));
}

// Sprites skip the registry lookup once registered, but register again after the tables are dropped.
TEST_F(SpriteTest, PropertiesComeBackAfterTheTablesAreDropped) {
    // Makes sure the sprite class has registered once, so that clearing the tables really leaves
    // it registered in the past but missing now.
    sized(1, 1);
    platform::Properties::clear();
    EXPECT_EQ(platform::Properties::find("VxSprite", "alpha"), nullptr);
    // Creating a sprite must notice the empty tables and fill in the inherited VxObject entries as
    // well as its own.
    auto s = sized(10, 10);
    EXPECT_NE(platform::Properties::find("VxSprite", "alpha"), nullptr);
    EXPECT_NE(platform::Properties::find("VxObject", "x"), nullptr);
    EXPECT_TRUE(platform::setProperty(*s, "scale.x", platform::Dynamic(2.0)));
    EXPECT_EQ(s->scale->x(), 2);
}

TEST_F(SpriteTest, PropertiesByNameGoThroughTheSetters) {
    auto s = sized(10, 10);
    // A plain field write would leave 3 here. The clamped 1 shows that the setter ran, as does the
    // transform switched on by the colour.
    EXPECT_TRUE(platform::setProperty(*s, "alpha", platform::Dynamic(3.0)));
    EXPECT_EQ(s->alpha, 1);
    EXPECT_TRUE(platform::setProperty(*s, "color", platform::Dynamic(0xFF0000)));
    EXPECT_TRUE(s->useColorTransform);
    EXPECT_TRUE(platform::setProperty(*s, "scale.x", platform::Dynamic(2.5)));
    EXPECT_EQ(s->scale->x(), 2.5);
    EXPECT_EQ(platform::getProperty(*s, "scale.x").asFloat(), 2.5);
    EXPECT_EQ(platform::getProperty(*s, "x").asFloat(), 0);
}

TEST_F(SpriteTest, SetFramesCanKeepThePlayingAnimation) {
    auto s = sprite();
    s->loadGraphic(solid(40, 10), true, 10, 10);
    s->animation->add("walk", vx::VxAnimationController::Indices{0, 1, 2, 3}, 10);
    // Starts at index 2. At 10 frames per second each frame lasts 0.1 s, so 0.06 s leaves the
    // animation partly through that frame when the frames are swapped.
    s->animation->play(std::string("walk"), false, false, 2);
    s->animation->update(0.06);  // 10 per second: 0.06 s into the third frame
    auto other = vx::VxTileFrames::fromGraphic(solid(40, 10), VxPoint::get(10, 10));
    s->setFrames(other);
    EXPECT_EQ(s->frames, other);
    EXPECT_EQ(s->animation->get_name(), std::optional<std::string>("walk"));
    EXPECT_EQ(s->animation->get_curAnim()->get_curFrame(), 2);
    // The index survives the swap, but the frame object has to come from the new collection.
    EXPECT_EQ(s->frame, other->frames[2]);
    // 0.06 + 0.05 = 0.11 s passes the 0.1 s mark and moves on to index 3. Had the swap reset the
    // clock, 0.05 s would still show index 2.
    s->animation->update(0.05);
    EXPECT_EQ(s->animation->get_curAnim()->get_curFrame(), 3)
        << "the animation goes on, it does not start the frame again";

    // With false the animations are dropped together with the frames they were made for.
    s->setFrames(vx::VxTileFrames::fromGraphic(solid(40, 10), VxPoint::get(10, 10)), false);
    EXPECT_FALSE(s->animation->getByName("walk"));

    // New frames end a baked rotation: turning no longer picks frames.
    auto rotated = sprite();
    rotated->loadRotatedGraphic(solid(10, 10), 8);
    rotated->setFrames(vx::VxTileFrames::fromGraphic(solid(80, 10), VxPoint::get(10, 10)));
    EXPECT_EQ(rotated->bakedRotationAngle, 0);
    rotated->set_angle(90);
    EXPECT_EQ(rotated->animation->get_frameIndex(), 0) << "the prerotated animation went with the old frames";
}

TEST_F(SpriteTest, CameraLooksAheadOfAMovingSprite) {
    auto cam = VxG::camera;
    auto s = sized(10, 10);
    cam->follow(s, vx::VxCameraFollowStyle::LOCKON);
    cam->followLead->set(2, 0);
    // This update settles the camera on the sprite, so the baseline holds no movement from before
    // the step.
    cam->update(0.01);
    double before = cam->scroll.x;
    s->set_x(s->x + 5);
    cam->update(0.01);
    // The scroll follows the 5 pixels moved and adds the step times the lead: 5 + 5 x 2 = 15.
    EXPECT_DOUBLE_EQ(cam->scroll.x, before + 5 + 5 * 2);
}

TEST_F(SpriteTest, FactoryMakesSpritesByName) {
    // The factory finds classes by registered name, so this has to come before create. The
    // arguments go to the sprite in the order x, y, graphic.
    vx::registerSpriteClass();
    auto made = std::dynamic_pointer_cast<VxSprite>(platform::Factory::create(
        "VxSprite", {platform::Dynamic(3.0), platform::Dynamic(4.0), platform::Dynamic(VxSprite::DEFAULT_GRAPHIC)}));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->x, 3);
    // 16 is the width of the logo the fixture writes, so the image id was passed on and loaded
    // from the asset folder.
    EXPECT_EQ(made->frameWidth, 16);
    EXPECT_TRUE(made->animation);
}

TEST_F(SpriteTest, FrameSizesFromAtlasesFollowTheIntegerRule) {
    // Sizes an atlas can hold: not a number, past the 32-bit range, negative.
    auto atlas = VxAtlasFrames::fromSparrow(platform::BitmapData::create(8, 8), R"(<a>
        <SubTexture name="nan" x="0" y="0" width="oops" height="2"/>
        <SubTexture name="huge" x="0" y="0" width="3000000000" height="-7.9"/>
    </a>)");
    ASSERT_TRUE(atlas);
    auto s = sprite();
    s->set_frames(atlas);
    const std::pair<const char*, double> widths[] = {{"nan", std::nan("")}, {"huge", 3e9}};
    for (const auto& [name, width] : widths) {
        // The width is derived in two places, when a frame is set and when the size is reset from
        // the current frame. Both must convert an odd value in the same way.
        s->set_frame(atlas->getByName(name));
        EXPECT_EQ(s->frameWidth, platform::toInt32(width)) << name;
        s->resetFrameSize();
        EXPECT_EQ(s->frameWidth, platform::toInt32(width)) << name;
    }
    // The last frame set was the one with height -7.9, which is cut towards zero to -7 and not
    // rounded down to -8.
    EXPECT_EQ(s->frameHeight, -7);
}

// Sprites draw the atlas's own frame unless clipped; clipping and destroying touch
// only their own copy, never the frame other sprites show.
TEST_F(SpriteTest, SharedFramesSurviveTheClippingAndDestructionOfOneSprite) {
    auto graphic = vx::BitmapCache::instance().create(32, 16, 0xFF00FF00, false, std::string("shared-tiles"));
    auto a = VxSprite::create(), b = VxSprite::create();
    // Both sprites cut the same graphic into the same tile size, so they end up with the very same
    // frame objects.
    a->loadGraphic(graphic, true, 16, 16);
    b->loadGraphic(graphic, true, 16, 16);
    EXPECT_EQ(a->drawnFrame(), a->frame);
    EXPECT_EQ(a->frame, b->frame);
    auto shared = a->frame;

    a->set_clipRect(VxRect::get(0, 0, 5, 5));
    EXPECT_NE(a->drawnFrame(), shared);
    EXPECT_EQ(shared->get_frame()->width, 16);
    // Changing the frame must clip the new one too: the drawn width stays 5 while the shared frame
    // keeps 16.
    a->animation->set_frameIndex(1);
    EXPECT_EQ(a->drawnFrame()->get_frame()->width, 5);
    EXPECT_EQ(shared->get_frame()->width, 16);

    a->destroy();
    b->destroy();
    // Neither sprite owns the frame, so it has to outlive both of them.
    EXPECT_FALSE(shared->destroyed());
    EXPECT_EQ(shared->get_frame()->width, 16);
}
