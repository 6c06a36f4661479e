/*
 * Checks the helpers that measure distance and angle from a sprite to the mouse or a touch, and
 * those that set it moving toward the pointer. A small stand-alone sprite type supplies the
 * members they read and write, so expected values can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "InputFixture.h"
#include "engine/input/VxPointerMath.h"

using vx::VxPoint;

namespace {

// What the helpers read of a sprite.
struct TestSprite {
    double x = 0, y = 0;
    VxPoint origin;
    VxPoint::Ptr velocity = VxPoint::get(), acceleration = VxPoint::get(), maxVelocity = VxPoint::get();
    // Ignores the camera, so it equals the world position only while the scroll is zero.
    VxPoint::Ptr getScreenPosition() const { return VxPoint::get(x, y); }
};

class PointerMathTest : public vxtest::InputFixture {
protected:
    void mouseAt(double x, double y) {
        stage->sendMouseMove(x, y);
        step();
    }
};

}  // namespace

TEST_F(PointerMathTest, MouseInRect) {
    // A null rectangle sets no limit and counts as a hit.
    EXPECT_TRUE(vx::mouseInVxRect(true, nullptr));
    EXPECT_TRUE(vx::mouseInVxRect(false, nullptr));
    vx::VxG::camera->scroll = {100, 0};
    mouseAt(10, 10);
    auto rect = vx::VxRect::get(0, 0, 20, 20);
    EXPECT_TRUE(vx::mouseInVxRect(false, rect.get()));
    // With true the world position is tested: 10 + 100 lies outside the 20 pixel width.
    EXPECT_FALSE(vx::mouseInVxRect(true, rect.get()));
}

TEST_F(PointerMathTest, DistancesFromTheSpriteOrigin) {
    TestSprite sprite;
    sprite.x = 10;
    sprite.y = 10;
    sprite.origin.set(2, 1);  // reference point (12, 11)
    mouseAt(15, 15);
    // Offsets 3 and 4 give 5. The limit itself is outside unless the last argument includes it.
    EXPECT_EQ(vx::distanceToMouse(sprite), 5);
    EXPECT_FALSE(vx::isDistanceToMouseWithin(sprite, 5));
    EXPECT_TRUE(vx::isDistanceToMouseWithin(sprite, 5, true));

    stage->sendTouch(platform::TouchEvent::TOUCH_BEGIN, 4, 12, 13, true);
    auto touch = touches().getByID(4);
    ASSERT_TRUE(touch);
    EXPECT_EQ(vx::distanceToTouch(sprite, *touch), 2);
    EXPECT_TRUE(vx::isDistanceToTouchWithin(sprite, *touch, 2.5));
}

TEST_F(PointerMathTest, AnglesAndMotionTowardThePointer) {
    EXPECT_EQ(vx::angleBetweenMouse<TestSprite>(nullptr), 0);
    EXPECT_EQ(vx::angleBetweenMouse<TestSprite>(nullptr, true), 0);
    TestSprite sprite;
    mouseAt(0, 100);
    // Straight down is 90 degrees, as y grows downward.
    EXPECT_DOUBLE_EQ(vx::angleBetweenMouse(&sprite, true), 90);

    vx::moveTowardsMouse(sprite);
    // The cosine of a right angle is not exactly zero in floating point.
    EXPECT_NEAR(sprite.velocity->x(), 0, 1e-12);
    EXPECT_DOUBLE_EQ(sprite.velocity->y(), 60);
    vx::moveTowardsMouse(sprite, 60, 500);  // 100 pixels in half a second
    EXPECT_DOUBLE_EQ(sprite.velocity->y(), 200);

    vx::accelerateTowardsMouse(sprite, 10, 50);
    EXPECT_DOUBLE_EQ(sprite.acceleration->y(), 10);
    EXPECT_DOUBLE_EQ(sprite.maxVelocity->y(), 50);
    // Accelerating clears the velocity of 200 left by the call before.
    EXPECT_EQ(sprite.velocity->y(), 0);
}
