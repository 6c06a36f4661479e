/*
 * Covers chains, in which one tween starts when the one before it ends or is cancelled. Joining a
 * tween to a chain takes it out of the manager, and it is listed again once its turn comes. The
 * tests compare the manager's list and the callback log after each step.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/tween/NumTween.h"

using namespace vx;
using vxtest::TweenTest;

namespace {

using TweenChain = TweenTest;

TEST_F(TweenChain, ThenRunsTweensOneAfterAnother) {
    auto a = VxTween::num(0, 1, 1, logging("a"));
    auto b = VxTween::num(0, 1, 1, logging("b"));
    auto c = VxTween::num(0, 1, 1, logging("c"));
    // then() returns the tween it was called on, so the second call must add c behind b and not
    // replace b.
    EXPECT_EQ(a->then(b)->then(c), a);
    EXPECT_FALSE(b->active);
    EXPECT_FALSE(c->active);
    EXPECT_FALSE(listed(b));
    EXPECT_FALSE(listed(c));

    // The step that ends a only starts b. Had it advanced b as well, b would already be over.
    step(1);  // a ends, b starts
    EXPECT_TRUE(listed(b));
    EXPECT_TRUE(b->active);
    EXPECT_FALSE(listed(c));
    step(1);  // b ends, c starts
    EXPECT_TRUE(c->active);
    step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "a.complete", "b.start", "b.complete", "c.start",
                                             "c.complete"}));
    EXPECT_TRUE(manager->_tweens.empty());
}

TEST_F(TweenChain, WaitDelaysTheNextTween) {
    auto a = VxTween::num(0, 1, 1, logging("a"));
    auto b = VxTween::num(0, 1, 1, logging("b"));
    // The pause is a link of its own, so the order is a, one second of waiting, then b. It writes
    // nothing to the log.
    a->wait(1)->then(b);
    EXPECT_EQ(manager->_tweens.size(), 1u);  // the pause left the manager too
    step(1);
    step(0.5);
    EXPECT_FALSE(b->active);
    step(0.5);  // the pause ends
    EXPECT_TRUE(b->active);
    step(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "a.complete", "b.start", "b.update"}));
}

TEST_F(TweenChain, CancelStartsTheNextTween) {
    auto a = VxTween::num(0, 1, 1, logging("a"));
    auto b = VxTween::num(0, 1, 1, logging("b"));
    a->then(b);
    // The next tween is listed at once, without waiting for a step. Its own onStart comes only
    // when it is first advanced.
    a->cancel();
    EXPECT_FALSE(listed(a));
    EXPECT_TRUE(listed(b));
    EXPECT_TRUE(b->active);
    EXPECT_TRUE(log.empty());  // cancelling calls no callback
}

TEST_F(TweenChain, CancelChainDropsWaitingTweens) {
    auto a = VxTween::num(0, 1, 1, logging("a"));
    auto b = VxTween::num(0, 1, 1, logging("b"));
    auto c = VxTween::num(0, 1, 1, logging("c"));
    a->then(b)->then(c);
    a->cancelChain();
    EXPECT_TRUE(manager->_tweens.empty());
    // Three full steps would be enough for all three tweens to run in turn, had any survived.
    step(1, 3);
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenChain, CancelChainFromTheFarEndOfAStartedChain) {
    // A PERSIST tween keeps the chain it started (a ONESHOT one is destroyed at its end).
    auto a = VxTween::num(0, 1, 1, logging("a", VxTweenType::PERSIST));
    auto b = VxTween::num(0, 1, 1, logging("b"));
    auto c = VxTween::num(0, 1, 1, logging("c"));
    a->then(b)->then(c);
    step(1);  // b runs
    // Here a has already finished, so the call must follow the links forward to the running b and
    // the waiting c. The empty list also shows that a itself, which PERSIST keeps listed, is
    // removed.
    a->cancelChain();
    EXPECT_TRUE(manager->_tweens.empty());
    EXPECT_FALSE(c->active);
}

// The delay counts from the moment b is started. Counted from its creation, it would be over
// before a ends.
TEST_F(TweenChain, ChainedTweenKeepsItsOwnStartDelay) {
    auto a = VxTween::num(0, 1, 1, {});
    auto options = logging("b");
    options.startDelay = 0.5;
    auto b = VxTween::num(0, 1, 1, options);
    a->then(b);
    step(1);    // a ends and starts b
    step(0.5);  // lands on the end of b's delay
    EXPECT_EQ(log, (std::vector<std::string>{"b.update"}));
    step(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"b.update", "b.start", "b.update"}));
    EXPECT_DOUBLE_EQ(b->scale, 0.25);
}

}  // namespace
