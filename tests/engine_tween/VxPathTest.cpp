/*
 * Checks how a path picks its next node and steers an object through velocity and angle. The path
 * does not move the object itself: the object's update asks the path for a velocity and then
 * applies it, so the motion tests attach a path and step the object. Node order and list editing
 * are tested on bare paths without an object, by calling advancePath() or the list methods
 * directly. Angles count clockwise from up, so 0 is up, 90 right and 180 down. Most tests turn
 * autoCenter off so that nodes compare directly with x and y.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TweenFixture.h"
#include "engine/camera/VxPath.h"

using namespace vx;

namespace {

// Points come from the VxPoint pool and the list is shared, because start() can either copy the
// list or keep the caller's own.
VxPath::NodeList nodes(std::initializer_list<std::pair<double, double>> xy) {
    auto list = std::make_shared<std::vector<VxPoint::Ptr>>();
    for (auto [x, y] : xy) list->push_back(VxPoint::get(x, y));
    return list;
}

class VxPathTest : public ::testing::Test {
protected:
    void SetUp() override { object = std::make_shared<VxObject>(0, 0, 0, 0); }

    // The object's update steers it along its path, then moves it.
    void step(VxPath&, double elapsed) { object->update(elapsed); }
    std::shared_ptr<VxPath> attach(std::shared_ptr<VxPath> path) { return object->set_path(path); }

    std::shared_ptr<VxObject> object;
    int completions = 0;
};

TEST_F(VxPathTest, ForwardRunSnapsToEachNodeAndStopsAtTheEnd) {
    auto path = attach(std::make_shared<VxPath>());
    path->autoCenter = false;
    path->onComplete = [this](VxPath&) { ++completions; };
    path->start(nodes({{0, 0}, {100, 0}}), 50);

    step(*path, 0.1);
    // The object already stands on node 0, so the first step passes it and heads for node 1.
    EXPECT_EQ(path->nodeIndex, 1);
    EXPECT_EQ(object->velocity->x(), 50);
    EXPECT_EQ(object->velocity->y(), 0);
    EXPECT_EQ(path->angle, 90);
    EXPECT_TRUE(object->immovable);

    // 100 pixels at 50 per second take about 20 steps; the limit of 40 only keeps a path that
    // never ends from hanging the test.
    for (int i = 0; i < 40 && path->active; ++i) step(*path, 0.1);
    EXPECT_EQ(object->x, 100);
    EXPECT_EQ(object->y, 0);
    EXPECT_TRUE(path->finished);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(object->velocity->x(), 0);
    EXPECT_FALSE(object->immovable);  // its own flag back
}

TEST_F(VxPathTest, BackwardModesStartAtTheLastNode) {
    // Modes are bit flags. The middle one adds an axis limit to BACKWARD, and the direction must
    // still be recognised.
    for (int32_t mode : {VxPath::BACKWARD, VxPath::BACKWARD | VxPath::HORIZONTAL_ONLY, VxPath::LOOP_BACKWARD}) {
        VxPath path;
        path.start(nodes({{0, 0}, {10, 0}, {20, 0}}), 100, mode);
        EXPECT_EQ(path.nodeIndex, 2) << mode;
        EXPECT_EQ(path._inc, -1) << mode;
    }
    auto path = attach(std::make_shared<VxPath>());
    path->autoCenter = false;
    path->start(nodes({{0, 0}, {10, 0}, {20, 0}}), 100, VxPath::BACKWARD | VxPath::HORIZONTAL_ONLY);
    for (int i = 0; i < 10 && path->active; ++i) step(*path, 0.1);
    EXPECT_TRUE(path->finished);
    EXPECT_EQ(path->nodeIndex, 0);
    EXPECT_EQ(object->x, 0);
}

TEST_F(VxPathTest, NodeOrderOfTheRepeatingModes) {
    struct Case {
        int32_t mode;
        std::vector<int32_t> indexes;  // after each advance
        int completions;
    };
    // Completions count the moment a path wraps or turns, not its arrival at the last node. YOYO
    // turns at 2, at 0 and at 2 again in these seven advances, which makes three.
    const Case cases[] = {
        {VxPath::LOOP_FORWARD, {1, 2, 0, 1, 2, 0}, 2},
        {VxPath::LOOP_BACKWARD, {1, 0, 2, 1, 0, 2}, 2},
        {VxPath::YOYO, {1, 2, 1, 0, 1, 2, 1}, 3},
    };
    for (const auto& c : cases) {
        VxPath path;
        int calls = 0;
        path.onComplete = [&](VxPath&) { ++calls; };
        path.start(nodes({{0, 0}, {10, 0}, {20, 0}}), 100, c.mode);
        std::vector<int32_t> seen;
        for (std::size_t i = 0; i < c.indexes.size(); ++i) {
            // Passing false leaves out the snap to the node, so only the index moves.
            path.advancePath(false);
            seen.push_back(path.nodeIndex);
        }
        EXPECT_EQ(seen, c.indexes) << c.mode;
        EXPECT_EQ(calls, c.completions) << c.mode;
        EXPECT_FALSE(path.finished) << c.mode;
    }
}

TEST_F(VxPathTest, VerticalOnlySteersYAndLeavesX) {
    object->velocity->set(7, 0);
    object->x = 3;
    auto path = attach(std::make_shared<VxPath>());
    path->autoCenter = false;
    path->start(nodes({{50, 0}, {50, -100}}), 40, VxPath::VERTICAL_ONLY);
    step(*path, 0.01);  // snaps y to node 0 only, then heads up
    EXPECT_EQ(object->velocity->y(), -40);
    EXPECT_EQ(path->angle, 0);
    EXPECT_EQ(object->velocity->x(), 7);
    EXPECT_NE(object->x, 50);

    path->start(nodes({{0, 100}}), 40, VxPath::VERTICAL_ONLY);
    path->nodeIndex = 0;
    // Called directly with a point far below the object, to get the downward angle that the run
    // above does not reach.
    path->calculateVelocity(*VxPoint::get(0, 500), false, true);
    EXPECT_EQ(path->angle, 180);
}

TEST_F(VxPathTest, DiagonalNodeGivesAVelocityOfAboutTheSpeedTowardsIt) {
    auto path = attach(std::make_shared<VxPath>());
    path->autoCenter = false;
    path->start(nodes({{0, 0}, {100, 100}}), 100);
    step(*path, 0.01);
    // The target lies down and to the right, midway between 90 and 180. Each axis gets about 70.7,
    // which together make a speed of 100.
    EXPECT_NEAR(path->angle, 135, 1);
    double speed = std::hypot(object->velocity->x(), object->velocity->y());
    EXPECT_NEAR(speed, 100, 1);
    EXPECT_GT(object->velocity->x(), 0);
    EXPECT_GT(object->velocity->y(), 0);
}

TEST_F(VxPathTest, AutoCenterSnapsTheCentre) {
    object->setSize(20, 20);
    auto path = attach(std::make_shared<VxPath>());
    path->start(nodes({{100, 100}}), 10);
    path->setNode(0);
    // The centre goes to the node, so the corner lies half the size of 20 before it: 100 - 10 =
    // 90.
    EXPECT_EQ(object->x, 90);
    EXPECT_EQ(object->y, 90);
}

TEST_F(VxPathTest, SetNodeClampsAndEndsForwardPaths) {
    auto path = attach(std::make_shared<VxPath>());
    path->autoCenter = false;
    path->start(nodes({{0, 0}, {10, 0}, {20, 0}}), 10);
    path->setNode(-5);
    EXPECT_EQ(object->x, 0);
    // An index below 0 is taken as 0; the object is placed there and the path moves on to node 1.
    // From the last node a forward path has nowhere to go, so 99 finishes it.
    EXPECT_EQ(path->nodeIndex, 1);
    path->setNode(99);
    EXPECT_EQ(object->x, 20);
    EXPECT_TRUE(path->finished);
}

TEST_F(VxPathTest, NodeListEditing) {
    VxPath path;
    EXPECT_EQ(path.removeAt(0), nullptr);
    EXPECT_EQ(path.head(), nullptr);
    path.add(0, 0).add(1, 1).add(2, 2);
    path.addAt(9, 9, -1);   // ignored
    path.addAt(5, 5, 100);  // past the end: appended
    ASSERT_EQ(path._nodes->size(), 4u);
    EXPECT_EQ(path.tail()->x(), 5);
    // The list holds 0, 1, 2 and 5 here, and an index past the end removes the last node.
    EXPECT_EQ(path.removeAt(50)->x(), 5);
    EXPECT_EQ(path.removeAt(2)->x(), 2);
    EXPECT_EQ(path.removeAt(-5)->x(), 0);  // counts from the end, clamped to the first
    auto own = VxPoint::get(4, 4);
    // Passing true stores the point itself, which lets remove() find it by identity.
    path.addPointAt(own, 0, true);
    EXPECT_EQ(path.remove(own), own);
    EXPECT_EQ(path.remove(own), nullptr);
}

TEST_F(VxPathTest, StartCopiesOrSharesTheListAndDestroyReturnsNodes) {
    auto list = nodes({{0, 0}, {1, 1}});
    VxPath copy, shared;
    copy.start(list, 10);
    shared.start(list, 10, VxPath::FORWARD, false, true);
    list->push_back(VxPoint::get(2, 2));
    EXPECT_EQ(copy._nodes->size(), 2u);
    EXPECT_EQ(shared._nodes->size(), 3u);

    auto first = (*list)[0];
    copy.destroy();
    // Copying the list does not copy the points: the caller's first point goes back to the pool
    // when the copying path is destroyed.
    EXPECT_TRUE(first->_inPool);
    EXPECT_EQ(copy.get_nodes(), nullptr);
    copy.destroy();  // safe twice
    copy.update(0.1);
    EXPECT_EQ(copy.advancePath(), nullptr);
}

TEST_F(VxPathTest, StartWithoutNodesStaysInactiveAndAStepWithoutObjectDoesNothing) {
    VxPath path;
    path.start(nullptr, -30);
    EXPECT_FALSE(path.active);
    EXPECT_EQ(path.speed, 30);
    path.add(1, 1);
    path.restart();
    path.update(1);  // no object
    EXPECT_EQ(path.nodeIndex, 0);
}

TEST_F(VxPathTest, CompletionThatDetachesTheObjectStopsSteering) {
    auto path = attach(std::make_shared<VxPath>());
    path->autoCenter = false;
    // The object lets go of its path inside the callback; the local pointer keeps the path alive
    // until update() returns.
    path->onComplete = [this](VxPath&) { object->set_path(nullptr); };
    object->velocity->set(3, 3);
    // With a single node the loop wraps as soon as the node is reached, so completion comes in the
    // first update. The path must notice that its object is gone before it writes a velocity.
    path->start(nodes({{0, 0}}), 10, VxPath::LOOP_FORWARD);
    path->update(0.1);
    EXPECT_EQ(object->velocity->x(), 3);  // left alone
}

}  // namespace
