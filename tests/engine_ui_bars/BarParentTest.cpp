#include "engine/math/VxPoint.h"
#include "engine/sprite/VxSprite.h"
#include "tests/engine_ui_bars/BarFixture.h"

using D = vx::VxBarFillDirection;

TEST_F(BarTest, UpdateReadsTheParentFieldByNameOnlyWhenItDiffers) {
    auto owner = std::make_shared<BarOwner>();
    auto b = bar(0, 0, D::RIGHT_TO_LEFT, 100, 10, owner, "health", 0, 2);
    EXPECT_EQ(b->value, 0);  // not read before the first update
    int fills = 0;
    b->setCallbacks(nullptr, [&] { ++fills; });
    b->update(0.016);
    EXPECT_EQ(b->value, 1);
    EXPECT_EQ(b->get_percent(), 50);

    // Out of range: stored clamped, so it is assigned (and the end callback fires) every frame.
    owner->health = 5;
    b->update(0.016);
    b->update(0.016);
    EXPECT_EQ(b->value, 2);
    EXPECT_EQ(fills, 2);
}

TEST_F(BarTest, MissingParentFieldReadsAsZero) {
    auto owner = std::make_shared<BarOwner>();
    auto b = bar(0, 0, D::LEFT_TO_RIGHT, 100, 10, nullptr, "", 0, 2);
    b->set_value(1);
    int empties = 0;
    b->setCallbacks([&] { ++empties; }, nullptr);
    b->setParent(owner, "nothing");
    EXPECT_EQ(b->value, 0);
    b->update(0.016);
    b->update(0.016);
    EXPECT_EQ(empties, 3);

    // A parent that is gone stops being read.
    b->setParent(owner, "health");
    EXPECT_EQ(b->value, 1);
    owner.reset();
    b->update(0.016);
    EXPECT_EQ(b->value, 1);
}

TEST_F(BarTest, TrackingFollowsTheParentAndKeepsTheOldOffsetOutOfThePool) {
    auto follow = vx::VxSprite::create(100, 50);
    auto b = bar(0, 0, D::LEFT_TO_RIGHT, 100, 10, nullptr, "", 0, 100);
    b->setParent(follow, "alpha", true, 4, 6);
    b->update(0.016);
    EXPECT_EQ(b->x, 104);
    EXPECT_EQ(b->y, 56);
    EXPECT_EQ(b->value, 1);  // the sprite's alpha, read by name

    vx::VxPoint::get()->put();  // at least one point waits in the pool
    const int pooled = vx::VxPoint::pool().get_length();
    auto first = b->positionOffset;
    b->trackParent(-2, -3);
    EXPECT_EQ(vx::VxPoint::pool().get_length(), pooled - 1) << "one taken, the old offset not given back";
    EXPECT_NE(b->positionOffset, first);
    EXPECT_NE(b->positionOffset, nullptr);
    follow->set_x(10);
    b->update(0.016);
    EXPECT_EQ(b->x, 8);
    EXPECT_EQ(b->y, 47);

    b->stopTrackingParent(7, 9);
    follow->set_x(300);
    b->update(0.016);
    EXPECT_EQ(b->x, 7);
    EXPECT_EQ(b->y, 9);
}
