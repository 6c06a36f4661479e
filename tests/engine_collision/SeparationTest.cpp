/*
 * Checks how VxObject separates two overlapping objects, sets their touching flags and exchanges
 * their velocities. Boxes carry a last and a current position, and the difference between them
 * decides the axis, the side and the permitted depth of a contact. Tests call separate, a
 * single-axis step or the overlap and flag functions directly, then read back positions,
 * velocities and flags. A fake tilemap covers the path on which a map passes its tiles to the
 * separation callback.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/collision/IVxTilemapCollision.h"
#include "engine/core/VxG.h"
#include "tests/engine_collision/Boxes.h"

using namespace vx;
using vxtest::box;
using vxtest::movedBox;

namespace {

class SeparationTest : public ::testing::Test {
protected:
    void SetUp() override { VxG::resetForTests(); }
    void TearDown() override { VxG::resetForTests(); }
};

// The fields up to immovable2 are inputs; the last four are the positions and velocities expected
// afterwards.
struct HorizontalCase {
    const char* name;
    double elasticity1, elasticity2;
    double mass1, mass2;
    bool immovable2;
    double x1, x2, velocity1, velocity2;
};

// Object1 (10 by 10) moved from x -5 to 0 at 100 px/s into object2 resting at x 8: overlap 2.
TEST_F(SeparationTest, HorizontalHitPushesApartAndExchangesVelocities) {
    // The overlap of 2 is shared when both can move, giving -1 and 9; an immovable object2 leaves
    // all of it to object1, giving -2. Equal inelastic masses average 100 and 0 to 50, and a
    // fourfold object2 brings both to 25. Against an immovable object, elasticity 0.5 turns 100
    // into -50.
    const HorizontalCase cases[] = {
        {"both movable, inelastic", 0, 0, 1, 1, false, -1, 9, 50, 50},
        {"both movable, elastic", 1, 1, 1, 1, false, -1, 9, 0, 100},
        {"heavier object2", 0, 0, 1, 4, false, -1, 9, 25, 25},
        {"object2 immovable, inelastic", 0, 0, 1, 1, true, -2, 8, 0, 0},
        {"object2 immovable, half elastic", 0.5, 0, 1, 1, true, -2, 8, -50, 0},
        {"mass 0 exchanges as equal masses", 0, 0, 1, 0, false, -1, 9, 50, 50},
        {"negative mass exchanges as equal masses", 1, 1, -2, 1, false, -1, 9, 0, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = movedBox(-5, 0, 0, 0), b = box(8, 0);
        a->velocity->set(100, 0);
        a->elasticity = c.elasticity1;
        b->elasticity = c.elasticity2;
        a->mass = c.mass1;
        b->mass = c.mass2;
        b->immovable = c.immovable2;
        EXPECT_TRUE(VxObject::separate(a, b));
        EXPECT_DOUBLE_EQ(a->x, c.x1);
        EXPECT_DOUBLE_EQ(b->x, c.x2);
        EXPECT_DOUBLE_EQ(a->velocity->x(), c.velocity1);
        EXPECT_DOUBLE_EQ(b->velocity->x(), c.velocity2);
        EXPECT_EQ(a->touching, VxObject::RIGHT);
        EXPECT_EQ(b->touching, VxObject::LEFT);
        // The table includes masses of 0 and -2, which must not lead to NaN or infinite
        // velocities.
        EXPECT_TRUE(std::isfinite(a->velocity->x()) && std::isfinite(b->velocity->x()));
    }
}

TEST_F(SeparationTest, RejectedPairsAreLeftAlone) {
    struct Case {
        const char* name;
        std::shared_ptr<VxObject> a, b;
    };
    auto noRight = movedBox(-5, 0, 0, 0);
    // Object1 moves right, so the contact needs its RIGHT side and object2's LEFT side. Removing
    // either one is enough to refuse the pair.
    noRight->allowCollisions = VxObject::ANY & ~VxObject::RIGHT;
    auto noLeft = box(8, 0);
    noLeft->allowCollisions = VxObject::ANY & ~VxObject::LEFT;
    // In the first case the right edge at 10 lies 12 past object2's left edge at -2, while the
    // limit is the 5 moved by object1, the 0 moved by object2 and a margin of 4. Two objects
    // moving by the same amount have no relative motion, so neither axis yields a contact. In the
    // last case the sweep from -5 to 10 stops short of 30.
    std::vector<Case> cases = {
        {"too deep: 12 > 5 + 0 + 4", movedBox(-5, 0, 0, 0), box(-2, 0)},
        {"both standing still", box(0, 0), box(5, 5)},
        {"moving by the same amount", movedBox(0, 0, 3, 2), movedBox(5, 5, 8, 7)},
        {"object1 lacks RIGHT", noRight, box(8, 0)},
        {"object2 lacks LEFT", movedBox(-5, 0, 0, 0), noLeft},
        {"swept rectangles apart", movedBox(-5, 0, 0, 0), box(30, 0)},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Saved first because separation writes to the objects' positions.
        double ax = c.a->x, ay = c.a->y, bx = c.b->x, by = c.b->y;
        EXPECT_FALSE(VxObject::separate(c.a, c.b));
        EXPECT_EQ(c.a->x, ax);
        EXPECT_EQ(c.a->y, ay);
        EXPECT_EQ(c.b->x, bx);
        EXPECT_EQ(c.b->y, by);
        EXPECT_EQ(c.a->touching, VxObject::NONE);
        EXPECT_EQ(c.b->touching, VxObject::NONE);
    }
}

TEST_F(SeparationTest, OneWayPlatformStopsOnlyWhatFallsOnIt) {
    struct Case {
        const char* name;
        std::shared_ptr<VxObject> mover;
        bool stopped;
    };
    // The falling box ends with its bottom at 2 and is lifted by 2 to y -10. The others would need
    // the platform's DOWN, LEFT or RIGHT side, and it allows only UP.
    std::vector<Case> cases = {
        {"falling from above", movedBox(5, -15, 5, -8), true},
        {"rising from below", movedBox(5, 15, 5, 8), false},
        {"from the left", movedBox(-12, 0, -8, 0), false},
        {"from the right", movedBox(32, 0, 28, 0), false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto platform = box(0, 0, 30, 10);
        platform->immovable = true;
        platform->allowCollisions = VxObject::UP;
        EXPECT_EQ(VxObject::separate(c.mover, platform), c.stopped);
        if (c.stopped) {
            EXPECT_DOUBLE_EQ(c.mover->y, -10);
            EXPECT_EQ(c.mover->touching, VxObject::DOWN);
            EXPECT_EQ(platform->touching, VxObject::UP);
        }
    }
}

// The bottom of a reaches 2, so the overlap of 2 is split into -9 and 1, and velocities 200 and 0
// average to 100.
TEST_F(SeparationTest, FallingOntoEachOtherBothMovable) {
    auto a = movedBox(0, -15, 0, -8), b = box(0, 0);
    a->velocity->set(0, 200);
    EXPECT_TRUE(VxObject::separate(a, b));
    EXPECT_DOUBLE_EQ(a->y, -9);
    EXPECT_DOUBLE_EQ(b->y, 1);
    EXPECT_DOUBLE_EQ(a->velocity->y(), 100);
    EXPECT_DOUBLE_EQ(b->velocity->y(), 100);
    EXPECT_EQ(a->touching, VxObject::DOWN);
    EXPECT_EQ(b->touching, VxObject::UP);
}

// A rider stood on a platform that moved 3 px right and sank 2 px into it.
TEST_F(SeparationTest, MovingPlatformCarriesItsRider) {
    for (bool drag : {true, false}) {
        SCOPED_TRACE(drag ? "collisonXDrag" : "no drag");
        auto platform = movedBox(0, 10, 3, 10, 30, 10);
        platform->immovable = true;
        auto rider = movedBox(5, 0, 5, 2);
        rider->collisonXDrag = drag;
        // The platform moved in x relative to the rider, but the rider's left edge at 5 is 28
        // inside the platform's right edge at 33, far over the limit of 3 + 0 + 4. No sideways
        // push may result; the carry comes from the Y step.
        EXPECT_EQ(VxObject::computeOverlapX(rider, platform), 0);
        EXPECT_TRUE(VxObject::separate(rider, platform));
        EXPECT_DOUBLE_EQ(rider->y, 0);
        // With drag the rider gains the platform's 3 px, from 5 to 8; without it only y changes.
        EXPECT_DOUBLE_EQ(rider->x, drag ? 8 : 5);
        EXPECT_DOUBLE_EQ(platform->x, 3);

        // The same with the arguments swapped.
        auto platform2 = movedBox(0, 10, 3, 10, 30, 10);
        platform2->immovable = true;
        auto rider2 = movedBox(5, 0, 5, 2);
        rider2->collisonXDrag = drag;
        EXPECT_TRUE(VxObject::separate(platform2, rider2));
        EXPECT_DOUBLE_EQ(rider2->y, 0);
        EXPECT_DOUBLE_EQ(rider2->x, drag ? 8 : 5);
    }
}

TEST_F(SeparationTest, PlatformThatIsInactiveOrStillCarriesNothing) {
    // Variant 0 makes the platform inactive, variant 1 turns off its moves flag. Its positions
    // still differ by 3 px, so only the flag can prevent the carry, and the vertical separation
    // must succeed regardless.
    for (int variant = 0; variant < 2; ++variant) {
        auto platform = movedBox(0, 10, 3, 10, 30, 10);
        platform->immovable = true;
        if (variant == 0) platform->active = false;
        else platform->moves = false;
        auto rider = movedBox(5, 0, 5, 2);
        EXPECT_TRUE(VxObject::separate(rider, platform));
        EXPECT_DOUBLE_EQ(rider->x, 5);
    }
}

TEST_F(SeparationTest, TwoImmovableObjectsOnlyRecordContact) {
    auto a = movedBox(-5, 0, 0, 0), b = movedBox(12, 0, 8, 0);
    a->immovable = b->immovable = true;
    // The edges overlap by 2, yet separate refuses and leaves the flags clear. Recording such a
    // contact takes updateTouchingFlags, which moves nothing.
    EXPECT_FALSE(VxObject::separate(a, b));
    EXPECT_EQ(a->x, 0);
    EXPECT_EQ(b->x, 8);
    EXPECT_EQ(a->touching, VxObject::NONE);
    EXPECT_TRUE(VxObject::updateTouchingFlags(a, b));
    EXPECT_EQ(a->touching, VxObject::RIGHT);
    EXPECT_EQ(b->touching, VxObject::LEFT);
    EXPECT_EQ(a->x, 0);
}

TEST_F(SeparationTest, TouchingFlagsIgnoreTheDepthLimit) {
    auto a = movedBox(-5, 0, 0, 0), b = box(-2, 0);
    // The third argument switches the depth limit: 12 exceeds 5 + 0 + 4, so the limited call gives
    // 0 and the unlimited one gives the full depth.
    EXPECT_EQ(VxObject::computeOverlapX(a, b, true), 0);
    EXPECT_DOUBLE_EQ(VxObject::computeOverlapX(a, b, false), 12);
    EXPECT_TRUE(VxObject::updateTouchingFlagsX(a, b));
    // Neither box moved vertically, so there is no Y contact to record.
    EXPECT_FALSE(VxObject::updateTouchingFlagsY(a, b));
    EXPECT_EQ(b->touching, VxObject::LEFT);
}

TEST_F(SeparationTest, ComingFromTheRightGivesANegativeOverlap) {
    auto a = movedBox(13, 0, 8, 0), b = box(0, 0);
    // The left edge of a at 8 is 2 inside b's right edge at 10; the sign tells that a came from
    // the right. The overlap call sets the touching flags itself.
    EXPECT_DOUBLE_EQ(VxObject::computeOverlapX(a, b), -2);
    EXPECT_EQ(a->touching, VxObject::LEFT);
    EXPECT_EQ(b->touching, VxObject::RIGHT);
    // These rectangles are static, so they are read straight after the call that filled them. The
    // first covers old and new position: from 8 to 23, the width of 10 plus 5 moved.
    const VxRect &swept1 = VxObject::_firstSeparateVxRect, &swept2 = VxObject::_secondSeparateVxRect;
    EXPECT_EQ((std::vector<double>{swept1.x, swept1.y, swept1.width, swept1.height}),
              (std::vector<double>{8, 0, 15, 10}));
    EXPECT_EQ((std::vector<double>{swept2.x, swept2.y, swept2.width, swept2.height}),
              (std::vector<double>{0, 0, 10, 10}));
}

TEST_F(SeparationTest, DestroyedObjectIsNeverSeparated) {
    auto a = movedBox(-5, 0, 0, 0), b = box(8, 0);
    b->destroy();
    b->destroy();
    // The destroyed object is tried as second and then as first argument, and must be refused in
    // both places.
    EXPECT_FALSE(VxObject::separate(a, b));
    EXPECT_FALSE(VxObject::updateTouchingFlags(b, a));
    EXPECT_EQ(a->x, 0);
}

// A map whose walk hands one tile to the callback.
class FakeTilemap : public VxObject, public IVxTilemapCollision {
public:
    FakeTilemap() {
        // The type marks the object as a map, and the IVxTilemapCollision base supplies the walk;
        // the last test of this suite has the type without the base.
        vxType = VxType::TILEMAP;
        immovable = true;
        tile = box(8, 0);
        // An immovable tile leaves the whole push to the moving object.
        tile->immovable = true;
    }
    // Logs the call, then runs the callback once. With flipCallbackParams set the object comes
    // first, so the callback sees map side and object side in the order the caller gave them.
    bool overlapsWithCallback(const std::shared_ptr<VxObject>& object, const VxProcessCallback& callback,
                              bool flipCallbackParams, const VxPoint::Ptr& position) override {
        calls.push_back({object, flipCallbackParams, position == nullptr});
        return flipCallbackParams ? callback(object, tile) : callback(tile, object);
    }
    struct Call {
        std::shared_ptr<VxObject> object;
        bool flipped;
        bool noPosition;
    };
    std::vector<Call> calls;
    std::shared_ptr<VxObject> tile;
};

TEST_F(SeparationTest, TilemapHandsTheObjectToItsTiles) {
    for (bool mapFirst : {true, false}) {
        SCOPED_TRACE(mapFirst ? "map first" : "map second");
        auto map = std::make_shared<FakeTilemap>();
        auto mover = movedBox(-5, 0, 0, 0);
        // Only the X step runs, so exactly one walk is expected.
        bool result = mapFirst ? VxObject::separateX(map, mover) : VxObject::separateX(mover, map);
        EXPECT_TRUE(result);
        ASSERT_EQ(map->calls.size(), 1u);
        EXPECT_EQ(map->calls[0].object, mover);
        EXPECT_EQ(map->calls[0].flipped, !mapFirst);
        EXPECT_TRUE(map->calls[0].noPosition);
        EXPECT_DOUBLE_EQ(mover->x, -2);  // pushed out of the immovable tile
    }
}

TEST_F(SeparationTest, TilemapWithoutATileWalkProcessesNothing) {
    // A plain box with the map type but no tile walk. The mover's right edge is 5 inside it after
    // moving 10, which would separate from an ordinary box, so the false result comes from the
    // type.
    auto map = box(0, 0, 100, 100);
    map->vxType = VxType::TILEMAP;
    auto mover = movedBox(-15, 0, -5, 0);
    EXPECT_FALSE(VxObject::separate(mover, map));
    EXPECT_FALSE(VxObject::updateTouchingFlags(map, mover));
    EXPECT_EQ(mover->x, -5);
}

}  // namespace
