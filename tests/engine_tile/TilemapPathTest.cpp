/*
 * Exercises path finding and collision on a small map divided by a wall with one gap. Distances
 * are flooded from a start cell, and findPath turns them into points that can then be simplified.
 * The collision tests use the same wall with objects, groups and points, in world and in screen
 * space. Tiles are 8 pixels wide, so the wall column spans x = 16 to 24.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/camera/VxCamera.h"
#include "engine/core/VxG.h"
#include "engine/core/VxTypedGroup.h"
#include "engine/math/VxPoint.h"
#include "tests/engine_tile/GridMap.h"

using vx::VxPoint;
using vxtest::GridMap;

namespace {

class TilemapPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        vx::VxG::resetForTests();
        // Starts at -100 so that the box falling from y = -6, above the map, still lies inside the
        // world bounds.
        vx::VxG::worldBounds->set(-100, -100, 1000, 1000);
    }
    void TearDown() override { vx::VxG::resetForTests(); }

    // 4 x 3: a wall column at x = 2 with a gap in the bottom row.
    static std::shared_ptr<GridMap> map(std::vector<int> cells = {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0}) {
        auto m = std::make_shared<GridMap>();
        m->loadMapFromArray(cells, 4, 3);
        return m;
    }
};

TEST_F(TilemapPathTest, DistancesFloodAroundWalls) {
    struct Case {
        const char* what;
        int policy;
        std::vector<int> expected;
    };
    // Cells are numbered by row, -2 marks a wall and -1 a cell not reached. Going to cell 3 takes
    // 7 straight steps down, through the gap and up. Diagonals cut that to 4, and to 6 when a
    // diagonal step may not pass a wall's corner.
    for (const Case& c : {
             Case{"orthogonal", 0, {0, 1, -2, 7, 1, 2, -2, 6, 2, 3, 4, 5}},
             Case{"diagonal", 1, {0, 1, -2, 4, 1, 1, -2, 3, 2, 2, 2, 3}},
             Case{"not past corners", 2, {0, 1, -2, 6, 1, 1, -2, 5, 2, 2, 3, 4}},
         }) {
        auto distances = map()->computePathDistance(0, 3, c.policy, false);
        ASSERT_TRUE(distances) << c.what;
        EXPECT_EQ(*distances, c.expected) << c.what;
    }
    // Stops once the end cell is taken from the frontier.
    auto early = map()->computePathDistance(0, 4, 0, true);
    ASSERT_TRUE(early);
    // Cell 4 is next to the start, so the flood ends long before it gets round the wall to cell 3.
    EXPECT_EQ((*early)[3], -1);
}

TEST_F(TilemapPathTest, WalledOffCellsHaveNoDistance) {
    auto closed = map({0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0});
    EXPECT_FALSE(closed->computePathDistance(0, 3, 1));
    EXPECT_FALSE(closed->computePathDistance(0, 3, 1, false));
    // Index 99 is outside the 12 cells, so there is no start to flood from.
    EXPECT_FALSE(closed->computePathDistance(99, 3, 1));
}

TEST_F(TilemapPathTest, FindPathGoesThroughTheGap) {
    auto m = map();
    VxPoint start(4, 4), end(28, 4);
    // Points on straight stretches are dropped, but the shortening by rays is off, so each turn of
    // the stepwise route remains.
    auto path = m->findPath(start, end, true, false, 0);
    ASSERT_TRUE(path);
    std::vector<std::pair<double, double>> corners;
    for (auto& p : *path) corners.emplace_back(p->x(), p->y());
    // Exact ends, the corners of the way down, through the gap and up again.
    EXPECT_EQ(corners, (std::vector<std::pair<double, double>>{{4, 4}, {12, 4}, {12, 20}, {28, 20}, {28, 4}}));

    auto blocked = map({0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0});
    EXPECT_FALSE(blocked->findPath(start, end));
}

TEST_F(TilemapPathTest, SimplifyDropsPointsOnAStraightLine) {
    GridMap::Points points{VxPoint::get(0, 0), VxPoint::get(1, 0), VxPoint::get(2, 0),
                           VxPoint::get(2, 1), VxPoint::get(3, 2), VxPoint::get(4, 3)};
    // Dropped points become null in place and the list keeps its length. (3, 2) goes because it
    // lies on the diagonal from (2, 1) to (4, 3).
    GridMap::simplifyPath(points);
    std::vector<bool> kept;
    for (auto& p : points) kept.push_back(p != nullptr);
    EXPECT_EQ(kept, (std::vector<bool>{true, false, true, true, false, true}));
}

TEST_F(TilemapPathTest, ObjectsCollideWithSolidTilesOnly) {
    auto m = map();
    auto inGap = std::make_shared<vx::VxObject>(17, 17, 6, 6);  // bottom row under the wall: free
    auto onWall = std::make_shared<vx::VxObject>(18, 2, 4, 4);
    // Overlap is asked from both sides, since either the object or the map may be the one called.
    EXPECT_FALSE(inGap->overlaps(m));
    EXPECT_TRUE(onWall->overlaps(m));
    EXPECT_TRUE(m->overlaps(onWall));
    auto group = std::make_shared<vx::VxGroup>();
    group->add(inGap);
    EXPECT_FALSE(m->overlaps(group));
    group->add(onWall);
    EXPECT_TRUE(m->overlaps(group));
    // Moved down by 8, the wall covers y = 8 to 24 and so the box at 17 to 23.
    EXPECT_TRUE(m->overlapsAt(0, 8, inGap));  // the map moved down puts the wall on it

    VxPoint wallPoint(18, 10), freePoint(2, 2);
    EXPECT_TRUE(m->overlapsPoint(wallPoint));
    EXPECT_FALSE(m->overlapsPoint(freePoint));

    // A falling box lands on the wall top and is pushed back up.
    auto falling = std::make_shared<vx::VxObject>(17, -6, 6, 6);
    // Only y is changed, so the object still remembers -6 as its last position; that 2 px move is
    // what the collision resolves.
    falling->y = -4;  // moved 2 px down, 2 px into the wall's top
    falling->velocity->set(0, 100);
    EXPECT_TRUE(vx::VxG::collide(falling, m));
    EXPECT_DOUBLE_EQ(falling->y, -6);
    EXPECT_TRUE(falling->isTouching(vx::VxObject::FLOOR));
}

TEST_F(TilemapPathTest, APointOnScreenIsShiftedByTheScrollAndOnlyThereGivenBack) {
    auto m = map();
    auto camera = vx::VxCamera::create(0, 0, 100, 100, 1);
    camera->scroll = {10, 0};
    struct Case {
        const char* what;
        bool weak, inScreenSpace;
        double x, y;
        bool hit, backInPool;
    };
    // The scroll of 10 is taken off the screen x: 18 becomes 8, a free column, and 28 becomes 18,
    // inside the wall.
    for (const Case& c : {
             Case{"world, on the wall", false, false, 18, 10, true, false},
             Case{"world, weak point kept", true, false, 18, 10, true, false},
             Case{"screen, the scroll moves the wall off", false, true, 18, 10, false, false},
             Case{"screen, the scroll brings the wall under", false, true, 28, 10, true, false},
             Case{"screen, weak point given back", true, true, 28, 10, true, true},
         }) {
        VxPoint::Ptr point = c.weak ? VxPoint::weak(c.x, c.y) : VxPoint::get(c.x, c.y);
        EXPECT_EQ(m->overlapsPoint(*point, c.inScreenSpace, camera), c.hit) << c.what;
        EXPECT_EQ(point->_inPool, c.backInPool) << c.what;
        // A point back in the pool no longer belongs to the caller, so its coordinates are checked
        // only while it is still out.
        if (!c.backInPool) {
            EXPECT_EQ(point->x(), c.x) << c.what << ": the caller's point is not changed";
        }
    }
}

}  // namespace
