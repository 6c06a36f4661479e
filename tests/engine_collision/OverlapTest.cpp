/*
 * Checks the overlap and collide passes of VxG with small boxes: which pairs reach the callback,
 * what the return value means, and what happens when a callback starts another pass, throws or
 * destroys its objects. overlap reports boxes that cover each other, while collide also pushes
 * them apart and reports only pairs it could move.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/collision/VxQuadTree.h"
#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/core/VxTypedGroup.h"
#include "tests/engine_collision/Boxes.h"

using namespace vx;
using vxtest::box;
using vxtest::movedBox;

namespace {

class OverlapTest : public ::testing::Test {
protected:
    void SetUp() override {
        VxG::resetForTests();
        // Each box placed by the tests below lies inside these bounds.
        VxG::worldBounds->set(-10, -10, 1300, 740);
        traceFunction() = [this](const std::string& line, const vx::TracePosition&) { traces.push_back(line); };
    }
    void TearDown() override { VxG::resetForTests(); }

    std::vector<std::string> traces;
};

TEST_F(OverlapTest, CollideSeparatesAndNotifiesOnlySeparatedPairs) {
    auto player = movedBox(100, 80, 100, 92);  // fell 12 px onto the floor, 2 px into it
    auto floor = box(50, 100, 200, 20), wall = box(400, 80, 20, 40);
    floor->immovable = wall->immovable = true;
    auto level = std::make_shared<VxGroup>();
    level->add(floor);
    level->add(wall);
    auto bystander = box(60, 95);  // overlaps the floor without moving
    level->add(bystander);

    int notified = 0;
    EXPECT_TRUE(VxG::collide(player, level, [&](const auto& a, const auto& b) {
        ++notified;
        EXPECT_EQ(a, player);
        EXPECT_EQ(b, floor);
    }));
    EXPECT_EQ(notified, 1);
    // The player's bottom is at 102 and the floor's top at 100. The floor is immovable, so the
    // player takes the whole correction: 92 - 2 = 90.
    EXPECT_DOUBLE_EQ(player->y, 90);
    EXPECT_TRUE(player->isTouching(VxObject::FLOOR));
    // The pass tests the player against the level, not the level's members against each other, so
    // the bystander stays where it overlaps the floor.
    EXPECT_EQ(bystander->y, 95);
}

TEST_F(OverlapTest, CollideWithNothingSeparableIsFalse) {
    // Neither box moved in this step, and separation goes by movement, so there is no direction to
    // push them although they overlap by 5 pixels.
    auto a = box(100, 100), b = box(105, 100);
    int notified = 0;
    EXPECT_FALSE(VxG::collide(a, b, [&](const auto&, const auto&) { ++notified; }));
    EXPECT_EQ(notified, 0);
    EXPECT_TRUE(VxG::overlap(a, b));  // overlapping all the same
}

TEST_F(OverlapTest, WithoutAScreenNothingIsTested) { EXPECT_FALSE(VxG::overlap()); }

TEST_F(OverlapTest, PassStartedFromACallbackIsRefused) {
    auto group = std::make_shared<VxGroup>();
    group->add(box(100, 100));
    group->add(box(105, 100));
    group->add(box(100, 105));
    int notified = 0;
    // Starts as true, so that false below can only come from the refused inner call.
    bool inner = true;
    EXPECT_TRUE(VxG::overlap(group, nullptr, [&](const auto& a, const auto& b) {
        ++notified;
        inner = VxG::overlap(a, b);
    }));
    // Null as the second argument tests the group against itself. Each of the three boxes overlaps
    // the other two, and each pair is reported once.
    EXPECT_EQ(notified, 3);
    EXPECT_FALSE(inner);
    ASSERT_FALSE(traces.empty());
    EXPECT_NE(traces.front().find("VxG.overlap"), std::string::npos);
}

TEST_F(OverlapTest, ThrowingCallbackLeavesTheEngineUsable) {
    auto a = box(100, 100), b = box(105, 100);
    EXPECT_THROW(VxG::overlap(a, b, [](const auto&, const auto&) { throw std::runtime_error("boom"); }),
                 std::runtime_error);
    // The tree of the aborted pass has to be back in the cache despite the exception. The same
    // count after a further pass shows that it was taken from there and returned.
    int32_t cached = VxQuadTree::_NUM_CACHED_QUAD_TREES;
    EXPECT_GE(cached, 1);
    int notified = 0;
    EXPECT_TRUE(VxG::overlap(a, b, [&](const auto&, const auto&) { ++notified; }));
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(VxQuadTree::_NUM_CACHED_QUAD_TREES, cached);
}

TEST_F(OverlapTest, ObjectsDestroyedByACallbackAreNotSeparatedAgain) {
    auto bullet = movedBox(90, 100, 100, 100);
    auto group = std::make_shared<VxGroup>();
    auto e1 = box(105, 100), e2 = box(104, 104);
    group->add(e1);
    group->add(e2);
    int notified = 0;
    EXPECT_TRUE(VxG::collide(bullet, group, [&](const auto& a, const auto& b) {
        ++notified;
        a->destroy();
        b->destroy();
    }));
    // The bullet overlaps both boxes, but the first callback destroys it together with its
    // partner. The remaining pair must be dropped, though one box of it is still alive.
    EXPECT_EQ(notified, 1);
    EXPECT_FALSE(VxG::collide(bullet, group));
}

}  // namespace
