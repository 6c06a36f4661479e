/*
 * Checks a trail of ghost sprites that follow a target. The trail records the target's place and
 * frame every few updates and hands the recordings to its ghosts, newest first, so a test has to
 * move or animate the target before it updates the trail. The ghosts are members of the trail's
 * group and stay hidden until a recording exists for them. The last test draws target and ghosts
 * through the GL fixture; the others read the ghosts' fields.
 */
#include <gtest/gtest.h>

#include "engine/addons/VxTrail.h"
#include "engine/animation/VxAnimation.h"
#include "engine/graphics/frames/VxAtlasFrames.h"
#include "platform/bitmap/BitmapData.h"
#include "tests/engine_addons/AddonGlFixture.h"

namespace vx {
namespace {

using platform::test::rgbNear;

// A 4 x 4 sprite with four frames (red, green, blue, white) playing at 10 frames a second.
VxSprite::Ptr runner(double x = 0, double y = 0) {
    auto bmp = platform::BitmapData::create(16, 4, true, 0);
    const uint32_t colors[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    std::string xml = R"(<TextureAtlas imagePath="r.png">)";
    // Frame i lies at x = 4 * i and is named r000i. All four names start with "r", so the prefix
    // below collects them into one animation in the order red, green, blue, white.
    for (int i = 0; i < 4; ++i) {
        bmp->fillRect(platform::Rectangle(i * 4, 0, 4, 4), colors[i]);
        xml += "<SubTexture name=\"r000" + std::to_string(i) + "\" x=\"" + std::to_string(i * 4) +
               "\" y=\"0\" width=\"4\" height=\"4\"/>";
    }
    auto sprite = VxSprite::create(x, y);
    sprite->set_frames(VxAtlasFrames::fromSparrow(bmp, xml + "</TextureAtlas>"));
    sprite->animation->addByPrefix("run", "r", 10);
    sprite->animation->play("run");
    return sprite;
}

// The index is checked by at(), so asking for a ghost beyond the trail's length throws instead of
// reading past the end.
VxSprite::Ptr ghost(VxTrail& trail, int i) { return trail.group->members->at(std::size_t(i)); }

class TrailTest : public ::testing::Test {
protected:
    void SetUp() override { test::resetTileEngine(64, 64); }
    void TearDown() override { VxG::resetForTests(); }
};

TEST_F(TrailTest, RecordsEveryDelayUpdatesAndGhostsLagNewestFirst) {
    auto target = runner();
    auto trail = VxSprite::create<VxTrail>(target, std::nullopt, 3, 3);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(ghost(*trail, i)->exists);
    for (int step = 1; step <= 9; ++step) {
        // The target moves before the trail updates, so the recording at update 3 holds x 30, not
        // 20.
        target->set_x(step * 10);
        trail->update(0);
    }
    // Recordings at updates 3, 6 and 9.
    EXPECT_DOUBLE_EQ(ghost(*trail, 0)->x, 90);
    EXPECT_DOUBLE_EQ(ghost(*trail, 1)->x, 60);
    EXPECT_DOUBLE_EQ(ghost(*trail, 2)->x, 30);
    EXPECT_TRUE(ghost(*trail, 2)->exists);

    // Zero and negative delays behave like 1, so a single update is enough for one recording.
    for (int delay : {1, 0, -2}) {
        auto every = VxSprite::create<VxTrail>(target, std::nullopt, 2, delay);
        every->update(0);
        EXPECT_EQ(every->recordedPositions(), 1u) << "delay " << delay << ": a recording every update";
    }
}

TEST_F(TrailTest, GhostAlphasStepDownAndTheLastMayBeKilled) {
    // The defaults: the ninth ghost keeps a sliver of alpha left by the subtractions, the tenth is killed.
    auto defaults = VxSprite::create<VxTrail>(runner());
    EXPECT_GT(ghost(*defaults, 8)->alpha, 0);
    EXPECT_LT(ghost(*defaults, 8)->alpha, 1e-15);
    EXPECT_TRUE(ghost(*defaults, 8)->alive);
    EXPECT_FALSE(ghost(*defaults, 9)->alive);

    auto trail = VxSprite::create<VxTrail>(runner(), std::nullopt, 4, 3, 0.3, 0.1);
    EXPECT_DOUBLE_EQ(ghost(*trail, 0)->alpha, 0.3);
    EXPECT_DOUBLE_EQ(ghost(*trail, 1)->alpha, 0.3 - 0.1);
    EXPECT_DOUBLE_EQ(ghost(*trail, 2)->alpha, 0.3 - 0.1 - 0.1);
    // The alpha is found by repeated subtraction. In doubles 0.3 - 0.1 - 0.1 - 0.1 ends slightly
    // below zero, which becomes exactly 0 and kills the ghost. The ninth ghost above ends slightly
    // over zero and lives.
    EXPECT_EQ(ghost(*trail, 3)->alpha, 0);
    EXPECT_FALSE(ghost(*trail, 3)->alive);

    trail->increaseLength(0);
    trail->increaseLength(-3);
    EXPECT_EQ(trail->trailLength(), 4);
    // With no ghosts the updates are still counted, but nothing is recorded.
    auto empty = VxSprite::create<VxTrail>(runner(), std::nullopt, 0);
    for (int i = 0; i < 10; ++i) empty->update(0);
    EXPECT_EQ(empty->recordedPositions(), 0u);
    EXPECT_EQ(empty->counter(), 10);
}

TEST_F(TrailTest, GhostsShowRecordedFramesAndNeverDriveTheTargetsAnimation) {
    // The twin gets the same updates but has no trail. If recording or showing a frame moved the
    // target's animation, the two frame indices would part.
    auto target = runner(), twin = runner();
    auto trail = VxSprite::create<VxTrail>(target, std::nullopt, 4, 1);
    std::vector<int> shown;
    for (int i = 0; i < 7; ++i) {
        target->update(0.13);
        twin->update(0.13);
        trail->update(0.13);
        EXPECT_EQ(target->animation->get_frameIndex(), twin->animation->get_frameIndex()) << "step " << i;
        shown.push_back(target->animation->get_frameIndex());
    }
    // Ghost i shows the frame recorded i recordings back.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ghost(*trail, i)->animation->get_frameIndex(), shown[6 - i]) << i;
    // A delay of 100 keeps the next update from recording. Half a second would be five frames at
    // 10 a second, so ghosts that played their own animation would change here.
    trail->delay = 100;
    trail->update(0.5);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ghost(*trail, i)->animation->get_frameIndex(), shown[6 - i]) << "ghosts do not animate on their own";
}

TEST_F(TrailTest, ReplacementGraphicKeepsTheGhostsOwnFrame) {
    auto target = runner();
    target->set_flipX(true);
    // With a graphic of its own a ghost takes neither the target's frame nor its flip: its frame
    // stays 6 wide while the target's is 4.
    auto trail = VxSprite::create<VxTrail>(target, VxGraphicAsset(platform::BitmapData::create(6, 6)), 2, 1);
    target->update(0.1);
    trail->update(0);
    EXPECT_EQ(ghost(*trail, 0)->frameWidth, 6);
    EXPECT_FALSE(ghost(*trail, 0)->flipX);
}

TEST_F(TrailTest, ResetHidesAndDestroyIsSafeTwice) {
    auto target = runner();
    auto trail = VxSprite::create<VxTrail>(target, std::nullopt, 3, 1);
    trail->update(0);
    trail->update(0);
    trail->resetTrail();
    EXPECT_EQ(trail->recordedPositions(), 0u);
    EXPECT_FALSE(ghost(*trail, 0)->exists);
    // The reset dropped the two earlier recordings, so this update makes the first new one, and
    // one recording can fill only ghost 0.
    trail->update(0);
    EXPECT_TRUE(ghost(*trail, 0)->exists);
    EXPECT_FALSE(ghost(*trail, 1)->exists) << "ghosts come back one by one";
    trail->destroy();
    trail->destroy();
    trail->update(0);
    EXPECT_FALSE(trail->target);
}

using TrailGlTest = test::AddonGlTest;

TEST_F(TrailGlTest, GhostsDrawFadedAtTheRecordedPlaces) {
    auto target = runner(40, 10);
    // Pausing keeps the target on its first frame, so the target and both ghosts are red and
    // differ only in alpha.
    target->animation->pause();
    auto trail = VxSprite::create<VxTrail>(target, std::nullopt, 2, 1, 0.5, 0.25);
    trail->update(0);  // recorded at x 40
    target->set_x(30);
    trail->update(0);  // recorded at x 30: ghost 0 there, ghost 1 at 40
    // The trail is not updated after this move, so both ghosts stay at their recorded places while
    // the target is drawn at 10.
    target->set_x(10);
    auto shot = shoot({trail, target});
    EXPECT_TRUE(rgbNear(shot->getPixel32(11, 11), 0xFF0000));
    EXPECT_TRUE(rgbNear(shot->getPixel32(31, 11), 0x800000, 2)) << "ghost 0 at half alpha";
    EXPECT_TRUE(rgbNear(shot->getPixel32(41, 11), 0x400000, 2)) << "ghost 1 at a quarter";
    EXPECT_TRUE(rgbNear(shot->getPixel32(21, 11), 0x000000));
}

}  // namespace
}  // namespace vx
