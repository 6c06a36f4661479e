/*
 * Checks how the tween manager keeps its list: adding, stepping, finishing, removing, completing
 * early and finding tweens by their target. Tweens come from the VxTween factory functions, which
 * put them on the fixture's manager straight away, so the tests seldom call add() themselves. Time
 * moves only through step(), and callbacks made with logging() write to a shared log whose order
 * is part of what is checked. Completion callbacks are held back until the walk over the list is
 * over, and several tests depend on that.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/tween/AngleTween.h"
#include "engine/tween/ColorTween.h"
#include "engine/tween/LinearMotion.h"
#include "engine/tween/NumTween.h"
#include "engine/tween/VarTween.h"

using namespace vx;
using vxtest::Target;
using vxtest::TweenTest;
using vxtest::values;

namespace {

using TweenManager = TweenTest;

TEST_F(TweenManager, RemovalMovesTheLastTweenIntoTheFreedSlot) {
    auto a = VxTween::num(0, 1, 1, logging("a"));
    auto b = VxTween::num(0, 1, 1, logging("b"));
    auto c = VxTween::num(0, 1, 1, logging("c"));
    // Slot 0 is filled by the last tween, so {a, b, c} becomes {c, b} and the next step runs c
    // before b. Code that relies on creation order breaks after a removal.
    manager->remove(a);
    EXPECT_EQ(manager->_tweens, (std::vector<std::shared_ptr<VxTween>>{c, b}));
    EXPECT_FALSE(a->active);
    step(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"c.start", "c.update", "b.start", "b.update"}));
    EXPECT_EQ(manager->remove(nullptr), nullptr);
    EXPECT_EQ(manager->add(std::shared_ptr<VxTween>()), nullptr);
}

TEST_F(TweenManager, FinishingComesAfterEveryTweenWasAdvanced) {
    auto a = VxTween::num(0, 1, 0.5, logging("a"));
    auto b = VxTween::num(0, 1, 1, logging("b"));
    double seen = -1;
    // a is first in the list, yet its callback already sees b at 0.5 of its one second. Had a
    // completed during the walk, b would still stand at 0.
    a->onComplete = [&](VxTween&) { seen = b->scale; };
    step(0.5);
    EXPECT_DOUBLE_EQ(seen, 0.5);
}

TEST_F(TweenManager, TweenMadeInUpdateRunsThisStepOneMadeInCompleteNextStep) {
    std::shared_ptr<NumTween> fromUpdate, fromComplete;
    TweenOptions options;
    options.onUpdate = [&](VxTween&) {
        // The new tween is appended while the list is being walked, so the same step reaches it
        // and gives it the full 0.25. The check on the pointer keeps later updates from making
        // more.
        if (!fromUpdate) fromUpdate = VxTween::num(0, 1, 1);
    };
    options.onComplete = [&](VxTween&) { fromComplete = VxTween::num(0, 1, 1); };
    VxTween::num(0, 1, 0.5, options);
    step(0.25);
    EXPECT_DOUBLE_EQ(fromUpdate->scale, 0.25);
    // This step brings the half-second tween to its end. Its completion runs after the walk, so
    // the tween made there has no time yet and takes its first 0.25 in the step after.
    step(0.25);
    ASSERT_TRUE(fromComplete);
    EXPECT_EQ(fromComplete->_secondsSinceStart, 0);
    step(0.25);
    EXPECT_DOUBLE_EQ(fromComplete->scale, 0.25);
}

TEST_F(TweenManager, AddingAStartedTweenAgainAdvancesItTwice) {
    auto t = VxTween::num(0, 1, 1);
    // The list does not reject duplicates: with two entries for one tween, a single step of 0.25
    // advances it twice, to 0.5.
    manager->add(t, true);
    step(0.25);
    EXPECT_DOUBLE_EQ(t->scale, 0.5);
}

TEST_F(TweenManager, ScreenSwitchDestroysEveryTweenWithoutCallbacks) {
    auto a = VxTween::num(0, 1, 1, logging("a"));
    auto b = VxTween::num(0, 1, 1, logging("b"));
    a->then(VxTween::num(0, 1, 1, logging("chained")));
    step(0.5);
    log.clear();
    VxG::signals->preStateSwitch.dispatch();
    EXPECT_TRUE(manager->_tweens.empty());
    EXPECT_FALSE(a->active);
    // Destroying a tween empties its callbacks too, so a reference still held elsewhere can no
    // longer report anything.
    EXPECT_FALSE(b->onComplete);
    step(1);
    EXPECT_TRUE(log.empty());

    // A tween made after the switch survives and runs.
    auto fresh = VxTween::num(0, 1, 1);
    step(0.5);
    EXPECT_DOUBLE_EQ(fresh->scale, 0.5);

    // A destroyed manager no longer listens.
    manager->destroy();
    VxG::signals->preStateSwitch.dispatch();
    // The unfinished fresh tween is still listed; a manager that was still connected to the signal
    // would have emptied the list.
    EXPECT_EQ(manager->_tweens.size(), 1u);
}

TEST_F(TweenManager, CompleteAllEndsRunsButNotRepeatingTweens) {
    auto a = VxTween::num(0, 10, 5, logging("a"));
    TweenOptions looping;
    looping.type = VxTweenType::LOOPING;
    auto l = VxTween::num(0, 10, 5, looping);
    // Values and the finished flag change at once, but the completion callback waits for a step;
    // one of zero seconds is enough. A looping tween has no final end, so it is passed over.
    manager->completeAll();
    EXPECT_TRUE(a->finished);
    EXPECT_EQ(a->value, 10);
    EXPECT_FALSE(l->finished);
    EXPECT_EQ(log.back(), "a.start");  // completion follows at the next step
    step(0);
    EXPECT_EQ(log.back(), "a.complete");
}

TEST_F(TweenManager, CancelTweensOfFindsTheTweensOfAnObject) {
    auto sprite = std::make_shared<Target>();
    auto other = std::make_shared<Target>();
    auto var = VxTween::tween(sprite, values({{"alpha", 0}}), 1);
    auto scaleX = VxTween::tween(sprite, values({{"scale.x", 2}}), 1);
    auto angle = VxTween::angle(sprite, 0, 90, 1);
    auto color = VxTween::color(sprite, 1, VxColor(0xFF000000u), VxColor(0xFFFFFFFFu));
    auto motion = VxTween::linearMotion(sprite, 0, 0, 10, 10, 1);
    auto num = VxTween::num(0, 1, 1);
    auto otherTween = VxTween::tween(other, values({{"alpha", 0}}), 1);

    // The dotted path is followed from the sprite to its scale, so only the tween of that field
    // goes and six of the seven stay.
    VxTween::cancelTweensOf(sprite, {"scale.x"});
    EXPECT_FALSE(listed(scaleX));
    EXPECT_TRUE(listed(var));

    VxTween::cancelTweensOf(sprite, {"nothing.x", "missing.x"});  // paths that lead nowhere
    EXPECT_EQ(manager->_tweens.size(), 6u);

    // Without a field list, whatever works on the sprite goes: var, angle, color and motion. The
    // number tween has no object and the last one belongs to another, which leaves two.
    VxTween::cancelTweensOf(sprite);
    EXPECT_EQ(manager->_tweens.size(), 2u);
    EXPECT_TRUE(listed(num));
    EXPECT_TRUE(listed(otherTween));
    EXPECT_FALSE(listed(motion));
    EXPECT_FALSE(sprite->immovable);  // the motion gave the flag back
}

TEST_F(TweenManager, FieldFiltersMatchTheirOwnFields) {
    auto sprite = std::make_shared<Target>();
    struct Case {
        std::string field;
        bool var, angle, color, motion;
    };
    const Case cases[] = {
        {"alpha", true, false, false, false},
        {"angle", false, true, false, false},
        {"color", false, false, true, false},
        {"x", false, false, false, true},
        {"y", false, false, false, true},
    };
    for (const auto& c : cases) {
        auto var = VxTween::tween(sprite, values({{"alpha", 0}}), 1);
        auto angle = VxTween::angle(sprite, 0, 90, 1);
        auto color = VxTween::color(sprite, 1, VxColor(0u), VxColor(0u));
        auto motion = VxTween::linearMotion(sprite, 0, 0, 10, 10, 1);
        // One filter runs against four kinds of tween on the same sprite, and just the kind that
        // owns the field may disappear. Both "x" and "y" belong to the motion.
        VxTween::cancelTweensOf(sprite, {c.field});
        EXPECT_EQ(!listed(var), c.var) << c.field;
        EXPECT_EQ(!listed(angle), c.angle) << c.field;
        EXPECT_EQ(!listed(color), c.color) << c.field;
        EXPECT_EQ(!listed(motion), c.motion) << c.field;
        manager->clear();
    }
}

TEST_F(TweenManager, CompleteTweensOfSetsTheEndValueAtOnce) {
    auto sprite = std::make_shared<Target>();
    sprite->alpha = 1;
    auto t = VxTween::tween(sprite, values({{"alpha", 0}}), 2, logging("a"));
    TweenOptions looping;
    looping.type = VxTweenType::LOOPING;
    auto l = VxTween::tween(sprite, values({{"x", 50}}), 2, looping);
    step(0.5);
    // alpha jumps to its end without a step. The looping tween stays where 0.5 of 2 seconds put
    // it: 50 * 0.25 = 12.5.
    VxTween::completeTweensOf(sprite);
    EXPECT_EQ(sprite->alpha, 0);
    EXPECT_DOUBLE_EQ(sprite->x, 12.5);  // the looping tween is left alone
    EXPECT_EQ(log.back(), "a.update");
    step(0.01);
    EXPECT_EQ(log.back(), "a.complete");
}

TEST_F(TweenManager, NullObjectThrows) {
    for (auto call : {&VxTween::cancelTweensOf, &VxTween::completeTweensOf}) {
        try {
            // Default arguments are not part of a function pointer's type, so the empty field list
            // has to be passed here.
            call(nullptr, {});
            FAIL() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Cannot cancel tween variables of an object that is null.");
        }
    }
}

TEST_F(TweenManager, ForEachVisitsTweensAddedDuringTheWalk) {
    VxTween::num(0, 1, 1);
    int visits = 0;
    manager->forEach([&](VxTween&) {
        // Only the first visit adds a tween. Since the walk also reaches new entries, adding one
        // on each visit would never end.
        if (++visits == 1) VxTween::num(0, 1, 1);
    });
    EXPECT_EQ(visits, 2);
}

}  // namespace
