/*
 * Checks which object pairs VxG::overlap reports and how the quad tree recycles its nodes and list
 * cells. Tests build boxes, run a pass through pairsOf and compare the recorded pairs, their order
 * or their number with what the geometry predicts. The cache tests instead read the static
 * counters of VxQuadTree and VxLinkedList before and after a pass or a destroy call. World bounds,
 * divisions and caches are static state, so the fixture resets VxG around the tests.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/collision/VxLinkedList.h"
#include "engine/collision/VxQuadTree.h"
#include "engine/core/VxG.h"
#include "engine/core/VxTypedGroup.h"
#include "tests/engine_collision/Boxes.h"

using namespace vx;
using vxtest::box;
using vxtest::movedBox;

namespace {

using Pair = std::pair<VxObject*, VxObject*>;

class QuadTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        VxG::resetForTests();
        // The bounds run from -10 to 1290 in x and from -10 to 730 in y, so the root splits at x
        // 640 and y 360.
        VxG::worldBounds->set(-10, -10, 1300, 740);  // a 1280 by 720 game after reset
    }
    void TearDown() override { VxG::resetForTests(); }

    // Runs one pass and returns the pairs the notify callback saw.
    std::vector<Pair> pairsOf(const std::shared_ptr<VxBasic>& first, const std::shared_ptr<VxBasic>& second = nullptr,
                              VxProcessCallback process = nullptr) {
        // Holds raw pointers, so a test that compares them must keep its boxes alive itself.
        std::vector<Pair> seen;
        // The pass's return value goes into the fixture, letting a test check it beside the pairs.
        result = VxG::overlap(
            first, second, [&](const auto& a, const auto& b) { seen.emplace_back(a.get(), b.get()); },
            std::move(process));
        return seen;
    }

    static std::shared_ptr<VxGroup> groupOf(std::initializer_list<std::shared_ptr<VxBasic>> members) {
        auto group = std::make_shared<VxGroup>();
        for (auto& m : members) group->add(m);
        return group;
    }

    bool result = false;
};

TEST_F(QuadTreeTest, TwoObjectsArePairedInArgumentOrder) {
    auto a = box(100, 100), b = box(105, 105);
    std::vector<Pair> processed;
    auto seen = pairsOf(a, b, [&](const auto& x, const auto& y) {
        processed.emplace_back(x.get(), y.get());
        return true;
    });
    EXPECT_TRUE(result);
    EXPECT_EQ(processed, (std::vector<Pair>{{a.get(), b.get()}}));
    EXPECT_EQ(seen, processed);
}

// A false answer from the process callback also makes the whole pass return false, since no other
// pair was accepted.
TEST_F(QuadTreeTest, RefusingProcessCallbackSuppressesNotify) {
    auto a = box(100, 100), b = box(105, 105);
    int asked = 0;
    auto seen = pairsOf(a, b, [&](const auto&, const auto&) {
        ++asked;
        return false;
    });
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(result);
}

// Boxes are 10 by 10 here: one at x 110 only touches the edge of one spanning 100 to 110. The
// swept box is at 50 and then 150, clear of the target both times, but its path from 50 to 160
// crosses it.
TEST_F(QuadTreeTest, WhoTakesPartInAPass) {
    struct Case {
        const char* name;
        std::shared_ptr<VxObject> other;
        bool paired;
    };
    auto notSolid = box(105, 100);
    notSolid->allowCollisions = VxObject::NONE;
    auto gone = box(105, 100);
    gone->kill();
    std::vector<Case> cases = {
        {"swept through within the step", movedBox(50, 100, 150, 100), true},
        {"apart", box(200, 100), false},
        {"touching edges only", box(110, 100), false},
        {"not solid", notSolid, false},
        {"not existing", gone, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = box(100, 100);
        EXPECT_EQ(pairsOf(a, c.other).size(), c.paired ? 1u : 0u);
    }
}

TEST_F(QuadTreeTest, WorldBoundsLimitThePass) {
    // These two overlap each other, but lie beyond the right edge at 1290.
    EXPECT_TRUE(pairsOf(box(2000, 100), box(2005, 100)).empty());
    EXPECT_EQ(pairsOf(box(-15, 100), box(-12, 100)).size(), 1u);  // straddling the left edge
}

TEST_F(QuadTreeTest, GroupAgainstItselfPairsEachTwoOnce) {
    auto a = box(100, 100), b = box(105, 100), c = box(100, 105), far = box(900, 600);
    auto group = groupOf({a, b, c, far});
    // The comparison covers order as well as content, and a reversed pair such as b with a would
    // fail it.
    std::vector<Pair> expected{{a.get(), b.get()}, {a.get(), c.get()}, {b.get(), c.get()}};
    EXPECT_EQ(pairsOf(group), expected);
    EXPECT_EQ(pairsOf(group, group), expected);  // the same group twice is a group against itself
    EXPECT_TRUE(result);
}

TEST_F(QuadTreeTest, ObjectAgainstGroupPairsOnlyAcross) {
    auto a = box(100, 100), m1 = box(104, 100), m2 = box(106, 100);
    // The nested group shows that members are gathered recursively. All three members also overlap
    // one another, yet only their pairs with a are expected.
    auto inner = groupOf({box(102, 102)});
    auto group = groupOf({m1, m2, inner});
    auto seen = pairsOf(a, group);
    ASSERT_EQ(seen.size(), 3u);
    for (auto& [first, second] : seen) {
        EXPECT_EQ(first, a.get());
        EXPECT_NE(second, a.get());
    }
}

TEST_F(QuadTreeTest, PairStraddlingAMidlineIsFoundInBothQuadrants) {
    // Both cross x 640, the root's vertical midline.
    auto a = box(630, 100, 20, 20), b = box(635, 105, 20, 20);
    // Both boxes lie in the upper half and reach into the left and right quadrants, so one overlap
    // calls notify twice. Callbacks have to tolerate such repeats.
    EXPECT_EQ(pairsOf(a, b).size(), 2u);
}

TEST_F(QuadTreeTest, NodesReturnToTheCacheAndAreReused) {
    auto group = groupOf({box(100, 100), box(105, 100), box(630, 100, 20, 20), box(900, 600), box(1200, 700)});
    // The first pass leaves its nodes and cells in the caches; the second must draw on them and
    // give the same number back.
    pairsOf(group);
    int32_t cachedNodes = VxQuadTree::_NUM_CACHED_QUAD_TREES;
    int32_t cachedCells = VxLinkedList::_NUM_CACHED_VX_LIST;
    EXPECT_GT(cachedNodes, 1);
    pairsOf(group);
    EXPECT_EQ(VxQuadTree::_NUM_CACHED_QUAD_TREES, cachedNodes);
    EXPECT_EQ(VxLinkedList::_NUM_CACHED_VX_LIST, cachedCells);
}

TEST_F(QuadTreeTest, LinkedListCellsAreCachedOnce) {
    auto head = VxLinkedList::recycle();
    head->object = box(0, 0);
    head->next = VxLinkedList::recycle();
    auto second = head->next;
    int32_t before = VxLinkedList::_NUM_CACHED_VX_LIST;
    // Destroying the head also caches the cell chained behind it, hence two more cells.
    head->destroy();
    EXPECT_EQ(VxLinkedList::_NUM_CACHED_VX_LIST, before + 2);
    EXPECT_FALSE(head->exists);
    EXPECT_EQ(head->object, nullptr);
    // Both cells are already cached. A second entry for one cell would let recycle hand it to two
    // owners.
    head->destroy();
    second->destroy();
    EXPECT_EQ(VxLinkedList::_NUM_CACHED_VX_LIST, before + 2);
    auto again = VxLinkedList::recycle();
    EXPECT_EQ(again, head);  // the head went on top
    EXPECT_TRUE(again->exists);
    EXPECT_EQ(again->next, nullptr);
}

TEST_F(QuadTreeTest, NodeDestroyedTwiceIsCachedOnce) {
    auto node = VxQuadTree::recycle(0, 0, 100, 100);
    // Read after recycle, which may itself have taken a node out of the cache.
    int32_t before = VxQuadTree::_NUM_CACHED_QUAD_TREES;
    node->destroy();
    node->destroy();
    EXPECT_EQ(VxQuadTree::_NUM_CACHED_QUAD_TREES, before + 1);
    EXPECT_EQ(VxQuadTree::recycle(0, 0, 10, 10), node);
    // The cached node was taken by the call above, so this call must produce a different one.
    EXPECT_NE(VxQuadTree::recycle(0, 0, 10, 10), node);
}

TEST_F(QuadTreeTest, AnyDivisionCountStillFindsPairs) {
    for (int divisions : {0, -3, 1, 6, 1000000}) {
        SCOPED_TRACE(divisions);
        VxG::worldDivisions = divisions;
        // Fine trees find the pair in every small node the two share.
        EXPECT_GE(pairsOf(box(100, 100), box(105, 100)).size(), 1u);
    }
}

TEST_F(QuadTreeTest, DegenerateWorldBoundsDoNotHang) {
    // Negative, empty, huge, infinite and NaN bounds: the pass only has to return, so its pairs
    // are not checked.
    for (auto bounds : {std::vector<double>{0, 0, -500, -500},
                        {0, 0, 0, 0},
                        {-1e308, -1e308, 1e308, 1e308},
                        {0, 0, std::numeric_limits<double>::infinity(), 100},
                        {NAN, 0, 100, 100}}) {
        VxG::worldBounds->set(bounds[0], bounds[1], bounds[2], bounds[3]);
        pairsOf(box(100, 100), box(105, 100));
    }
    // A NaN coordinate makes ordered comparisons false, and the box is expected to pair with
    // nothing even in normal bounds.
    auto weird = box(NAN, 100);
    VxG::worldBounds->set(-10, -10, 1300, 740);
    EXPECT_TRUE(pairsOf(weird, box(100, 100)).empty());
}

}  // namespace
