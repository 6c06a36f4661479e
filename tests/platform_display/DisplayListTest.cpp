/*
 * Builds small trees of sprites, some under a Stage, and checks child order, parent and stage
 * links, and the events that adding and removing send. Children are handed over as shared
 * pointers, while lookups and removal by object take raw ones. The event tests push a line to a
 * log from each listener and compare the whole log, so a missing, extra or misplaced event fails.
 * Events run inside the call that causes them, so listeners can change the tree while it is being
 * changed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace platform;

namespace {

// Made with make_shared because addChild takes shared ownership. The name lets a test compare
// child order as plain strings.
std::shared_ptr<Sprite> named(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    return s;
}

std::vector<std::string> childNames(const DisplayObjectContainer& c) {
    std::vector<std::string> names;
    for (int i = 0; i < c.numChildren(); ++i) names.push_back(c.getChildAt(i)->name());
    return names;
}

using Names = std::vector<std::string>;

}  // namespace

TEST(DisplayList, ChildrenByIndex) {
    auto root = named("root");
    auto a = named("a"), b = named("b"), c = named("c");
    root->addChild(a);
    root->addChild(b);
    root->addChildAt(c, 0);
    EXPECT_EQ(childNames(*root), (Names{"c", "a", "b"}));
    EXPECT_EQ(root->numChildren(), 3);
    EXPECT_EQ(root->getChildIndex(b.get()), 2);
    EXPECT_EQ(a->parent(), root.get());

    // Moving c from index 0 to 2 shifts a and b down by one; it does not swap c with the child at
    // 2.
    root->setChildIndex(c.get(), 2);
    EXPECT_EQ(childNames(*root), (Names{"a", "b", "c"}));
    root->swapChildren(a.get(), c.get());
    EXPECT_EQ(childNames(*root), (Names{"c", "b", "a"}));
    root->swapChildrenAt(0, 1);
    EXPECT_EQ(childNames(*root), (Names{"b", "c", "a"}));
    // Adding a present child moves it to the top; addChildAt past the end clamps.
    root->addChild(b);
    EXPECT_EQ(childNames(*root), (Names{"c", "a", "b"}));
    // Index 3 equals the child count, so it is accepted although c is already one of the three.
    // Taking c out leaves two children, and the index is clamped to 2, the new end.
    root->addChildAt(c, 3);
    EXPECT_EQ(childNames(*root), (Names{"a", "b", "c"}));

    // The removed child comes back as a shared pointer, so a caller can keep it alive after the
    // container lets go.
    EXPECT_EQ(root->removeChildAt(1), b);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(childNames(*root), (Names{"a", "c"}));
    EXPECT_EQ(root->getChildByName("c"), c.get());
    EXPECT_EQ(root->getChildByName("b"), nullptr);
}

// A container counts as containing itself, the search goes down through grandchildren, and it does
// not go up: mid does not contain root. A null pointer is answered with false and does not throw.
TEST(DisplayList, ContainsItselfAndDescendants) {
    auto root = named("root"), mid = named("mid"), leaf = named("leaf"), other = named("other");
    root->addChild(mid);
    mid->addChild(leaf);
    EXPECT_TRUE(root->contains(root.get()));
    EXPECT_TRUE(root->contains(leaf.get()));
    EXPECT_FALSE(mid->contains(root.get()));
    EXPECT_FALSE(root->contains(other.get()));
    EXPECT_FALSE(root->contains(nullptr));
}

TEST(DisplayList, AddingToAnotherParentMovesTheChild) {
    auto first = named("first"), second = named("second"), child = named("child");
    first->addChild(child);
    // A child has one parent at a time, so the second add takes it out of the first container
    // without an explicit remove.
    second->addChild(child);
    EXPECT_EQ(first->numChildren(), 0);
    EXPECT_EQ(child->parent(), second.get());
}

// A bad object (null, an ancestor, the container itself, or one that is not a child) throws
// invalid_argument, and a bad index throws out_of_range. Adding root to itself or to mid would
// make a cycle in the tree.
TEST(DisplayList, ProgrammingFaultsThrow) {
    auto root = named("root"), mid = named("mid"), stranger = named("stranger");
    root->addChild(mid);
    EXPECT_THROW(root->addChild(nullptr), std::invalid_argument);
    EXPECT_THROW(root->addChild(root), std::invalid_argument);
    EXPECT_THROW(mid->addChild(root), std::invalid_argument);
    // root has one child, so 0 and 1 are the valid places to insert; 5 is refused, not clamped.
    EXPECT_THROW(root->addChildAt(stranger, 5), std::out_of_range);
    EXPECT_THROW(root->addChildAt(stranger, -1), std::out_of_range);
    EXPECT_THROW(root->removeChild(stranger.get()), std::invalid_argument);
    EXPECT_THROW(root->removeChildAt(1), std::out_of_range);
    EXPECT_THROW(root->getChildAt(-1), std::out_of_range);
    EXPECT_THROW(root->setChildIndex(stranger.get(), 0), std::invalid_argument);
    EXPECT_THROW(root->swapChildren(mid.get(), stranger.get()), std::invalid_argument);
    EXPECT_THROW(root->swapChildrenAt(0, 1), std::out_of_range);
    // Nothing changed.
    EXPECT_EQ(childNames(*root), (Names{"mid"}));
    // A refused add must not leave a half-made link, so the stranger still has no parent.
    EXPECT_EQ(stranger->parent(), nullptr);
}

TEST(DisplayList, AddedToStageNestsInsideAddChild) {
    Stage stage(1280, 720);
    Names log;
    auto main = named("main");
    auto game = named("game");
    auto screen = named("screen");
    auto leaf = named("leaf");
    screen->addChild(leaf);  // a subtree built off the stage

    // ADDED bubbles, so a parent also hears about its descendants; the target check keeps only the
    // object's own event. The object is captured by reference and stays valid because the shared
    // pointers of the test own it.
    auto note = [&](DisplayObject& o, const char* type) {
        o.addEventListener(type, [&log, &o, type](Event& e) {
            if (e.target() == &o) log.push_back(o.name() + ":" + type);
        });
    };
    // These logging listeners are registered before the ones that add children. With equal
    // priority they run first, so main:addedToStage is logged before game:added.
    for (DisplayObject* o : {main.get(), game.get(), screen.get(), leaf.get()}) {
        note(*o, Event::ADDED);
        note(*o, Event::ADDED_TO_STAGE);
    }
    // main adds game once on the stage, and game adds the screen.
    main->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) {
        main->addChild(game);
        log.push_back("main returns");
    });
    game->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { game->addChild(screen); });

    // This one call runs the whole chain. main's listener adds game, game's listener adds screen,
    // and the walk then reaches leaf, before control comes back to main's listener and last to
    // here. leaf logs no "added" because it joined screen before its listeners existed.
    stage.addChild(main);
    log.push_back("outer returns");
    EXPECT_EQ(log, (Names{"main:added", "main:addedToStage", "game:added", "game:addedToStage", "screen:added",
                          "screen:addedToStage", "leaf:addedToStage", "main returns", "outer returns"}));
    EXPECT_EQ(leaf->stage(), &stage);
}

TEST(DisplayList, OffStageAddSendsOnlyAdded) {
    auto parent = named("parent"), child = named("child");
    Names log;
    child->addEventListener(Event::ADDED, [&](Event&) { log.push_back("added"); });
    child->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { log.push_back("addedToStage"); });
    parent->addEventListener(Event::ADDED, [&](Event& e) {
        // The event arrives at the parent by bubbling, so its target is still the child.
        EXPECT_EQ(e.target(), child.get());
        log.push_back("bubbled to parent");
    });
    parent->addChild(child);
    EXPECT_EQ(log, (Names{"added", "bubbled to parent"}));
    EXPECT_EQ(child->stage(), nullptr);
}

TEST(DisplayList, RemovedFromStageFiresParentFirstWhileStillOnStage) {
    Stage stage(100, 100);
    auto branch = named("branch"), leaf = named("leaf");
    branch->addChild(leaf);
    stage.addChild(branch);
    Names log;
    for (auto* o : {branch.get(), leaf.get()}) {
        o->addEventListener(Event::REMOVED_FROM_STAGE, [&log, o, &stage](Event&) {
            // The stage link must still be in place while the listener runs, so that cleanup code
            // can reach the stage. It is cleared only afterwards, as the checks below the removal
            // show.
            EXPECT_EQ(o->stage(), &stage);
            log.push_back(o->name() + ":removedFromStage");
        });
        o->addEventListener(Event::REMOVED, [&log, o](Event& e) {
            if (e.target() == o) log.push_back(o->name() + ":removed");
        });
    }
    stage.removeChild(branch.get());
    // The branch hears before its leaf. The leaf has no "removed" entry because its own parent
    // does not change; it only leaves the stage with the branch.
    EXPECT_EQ(log, (Names{"branch:removed", "branch:removedFromStage", "leaf:removedFromStage"}));
    EXPECT_EQ(branch->stage(), nullptr);
    EXPECT_EQ(leaf->stage(), nullptr);
    EXPECT_EQ(branch->parent(), nullptr);

    // Moving between two parents on the same stage leaves and enters again.
    auto first = named("first"), second = named("second");
    stage.addChild(first);
    stage.addChild(second);
    first->addChild(branch);
    log.clear();
    branch->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { log.push_back("branch:addedToStage"); });
    // Both parents are on the same stage, yet the branch leaves fully and then enters again. The
    // leaf enters too but has no listener for that, so the log ends with the branch.
    second->addChild(branch);
    EXPECT_EQ(log, (Names{"branch:removed", "branch:removedFromStage", "leaf:removedFromStage",
                          "branch:addedToStage"}));
}

TEST(DisplayList, ListenerRemovingALaterNodeStopsItsAddedToStage) {
    Stage stage(100, 100);
    auto branch = named("branch"), first = named("first"), second = named("second");
    branch->addChild(first);
    branch->addChild(second);
    Names log;
    first->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) {
        log.push_back("first");
        // Runs while the stage is still telling the branch's children that they arrived. second is
        // off the stage again before its turn, so it must be skipped.
        branch->removeChild(second.get());
    });
    second->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { log.push_back("second"); });
    stage.addChild(branch);
    EXPECT_EQ(log, (Names{"first"}));
    EXPECT_EQ(second->stage(), nullptr);
    EXPECT_EQ(first->stage(), &stage);
}

TEST(DisplayList, DestroyedParentLeavesChildrenDetached) {
    auto child = named("child");
    {
        Stage stage(10, 10);
        // The child outlives the stage through the test's own pointer. The dying stage has to
        // clear the child's parent link, which would otherwise point at a destroyed object.
        stage.addChild(child);
    }
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(child->stage(), nullptr);
}

TEST(DisplayList, RemoveChildrenEmptiesTheContainer) {
    auto root = named("root");
    // The test keeps no pointers to these children; the container alone owns them, so removal may
    // also destroy them.
    for (const char* n : {"a", "b", "c"}) root->addChild(named(n));
    root->removeChildren();
    EXPECT_EQ(root->numChildren(), 0);
}

// second->addChild first takes the child out of its old parent, which sends REMOVED, and the
// listener places the child in third. The outer add has to notice this and give up, or the child
// would be listed in two containers.
TEST(DisplayList, RemovalListenerThatPlacesTheChildWins) {
    auto first = named("first"), second = named("second"), third = named("third"), child = named("child");
    first->addChild(child);
    bool moved = false;
    child->addEventListener(Event::REMOVED, [&](Event&) {
        // Lets the listener act once. Its own addChild may send REMOVED again, and without the
        // guard it would call itself.
        if (std::exchange(moved, true)) return;
        third->addChild(child);
    });
    second->addChild(child);
    EXPECT_EQ(child->parent(), third.get());
    EXPECT_EQ(first->numChildren(), 0);
    EXPECT_EQ(second->numChildren(), 0);
    EXPECT_EQ(third->numChildren(), 1);
}
