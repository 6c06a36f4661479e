/*
 * Checks how a dispatcher orders, skips and removes listeners, and how events climb from a child
 * to its parents. Listeners are removed by the id that addEventListener returns, or through a
 * ListenerToken that unregisters when it goes away. Many tests change the listeners or destroy an
 * owner while a dispatch is running, since that is where order and lifetime matter. Plain
 * dispatchers serve where no parent is needed; the bubbling tests use Sprites.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/EventDispatcher.h"
#include "platform/display/Sprite.h"

using namespace platform;

namespace {

// Each listener made by add() holds a pointer to this Log, so the Log must stay where it is and
// outlive the dispatches. The name is copied into the listener.
struct Log {
    std::vector<std::string> calls;
    EventListener add(const std::string& name) {
        return [this, name](Event&) { calls.push_back(name); };
    }
};

}  // namespace

TEST(EventDispatcher, HigherPriorityFirstThenRegistrationOrder) {
    EventDispatcher d;
    Log log;
    d.addEventListener("x", log.add("a0"));
    d.addEventListener("x", log.add("b5"), 5);
    d.addEventListener("x", log.add("c0"));
    d.addEventListener("x", log.add("d-1"), -1);
    d.addEventListener("x", log.add("e5"), 5);
    d.addEventListener("y", log.add("other type"));
    Event e("x");
    d.dispatchEvent(e);
    // Priority 5 comes first, then 0, then -1; b5 precedes e5 because it was registered earlier.
    // The listener for type y does not run.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"b5", "e5", "a0", "c0", "d-1"}));
}

TEST(EventDispatcher, ChangesDuringDispatch) {
    EventDispatcher d;
    Log log;
    // The listeners capture these ids by reference, so they see the values assigned below, once
    // each listener has been registered.
    ListenerId later = 0, self = 0;
    d.addEventListener("x", [&](Event&) {
        log.calls.push_back("first");
        d.removeEventListener("x", later);
        d.addEventListener("x", log.add("added"));
    });
    self = d.addEventListener("x", [&](Event&) {
        log.calls.push_back("self");
        EXPECT_TRUE(d.removeEventListener("x", self));
    });
    later = d.addEventListener("x", log.add("later"));

    Event e("x");
    d.dispatchEvent(e);
    // A removed listener is skipped at once; one added now waits for the next dispatch.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"first", "self"}));
    log.calls.clear();
    // The first listener runs again and adds another copy of "added", but that copy waits for a
    // later dispatch, so the name appears once. Its second attempt to remove "later" finds nothing
    // and does no harm.
    d.dispatchEvent(e);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"first", "added"}));
    EXPECT_FALSE(d.removeEventListener("x", later));
    EXPECT_FALSE(d.removeEventListener("y", self));
}

TEST(EventDispatcher, HasEventListenerFollowsRemoval) {
    EventDispatcher d;
    ListenerId id = d.addEventListener("x", [](Event&) {});
    EXPECT_TRUE(d.hasEventListener("x"));
    EXPECT_FALSE(d.hasEventListener("y"));
    // Removing the last listener of a type must leave no trace that hasEventListener would still
    // report.
    d.removeEventListener("x", id);
    EXPECT_FALSE(d.hasEventListener("x"));
    d.addEventListener("x", [](Event&) {});
    d.addEventListener("y", [](Event&) {});
    d.removeAllEventListeners();
    EXPECT_FALSE(d.hasEventListener("x"));
    EXPECT_FALSE(d.hasEventListener("y"));
}

TEST(EventDispatcher, PreventDefaultOnlyForCancelableEvents) {
    EventDispatcher d;
    d.addEventListener("x", [](Event& e) { e.preventDefault(); });
    // The arguments after the type are bubbles and cancelable. dispatchEvent returns false when
    // the default was prevented; on the plain event preventDefault has no effect, so the result is
    // true.
    Event cancelable("x", false, true);
    EXPECT_FALSE(d.dispatchEvent(cancelable));
    EXPECT_TRUE(cancelable.isDefaultPrevented());
    Event plain("x");
    EXPECT_TRUE(d.dispatchEvent(plain));
    // A redispatch starts clean.
    EventDispatcher quiet;
    // This dispatcher has no listeners, so a result of true proves that the flag set by the first
    // dispatch was cleared.
    EXPECT_TRUE(quiet.dispatchEvent(cancelable));
}

TEST(EventDispatcher, TokenUnregistersWhenDestroyedOrReset) {
    EventDispatcher d;
    int calls = 0;
    Event e("x");
    {
        ListenerToken token = d.listen("x", [&](Event&) { ++calls; });
        EXPECT_TRUE(token.active());
        d.dispatchEvent(e);
    }
    // The token went out of scope with the block, so this dispatch must not raise the count.
    d.dispatchEvent(e);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(d.hasEventListener("x"));

    ListenerToken moved;
    {
        ListenerToken token = d.listen("x", [&](Event&) { ++calls; });
        // Moving hands the registration over. The emptied token is destroyed at the end of the
        // block and must not unregister the listener, which is why the next dispatch still counts.
        moved = std::move(token);
        EXPECT_FALSE(token.active());
    }
    d.dispatchEvent(e);
    EXPECT_EQ(calls, 2);
    moved.reset();
    // A second reset finds nothing to remove and must do nothing.
    moved.reset();
    EXPECT_FALSE(moved.active());
    d.dispatchEvent(e);
    EXPECT_EQ(calls, 2);
}

// The dispatcher dies first, so the token must be able to tell that it is gone: active() turns
// false, and reset() must not touch the dead object.
TEST(EventDispatcher, TokenOutlivingItsDispatcherIsHarmless) {
    ListenerToken token;
    {
        EventDispatcher d;
        token = d.listen("x", [](Event&) {});
    }
    EXPECT_FALSE(token.active());
    token.reset();
}

TEST(EventDispatcher, TokenRemovedDuringDispatchSkipsItsListener) {
    EventDispatcher d;
    int second = 0;
    ListenerToken token;
    // The lambda captures the token by reference, so it resets the registration made on the next
    // line. That listener is next in the running dispatch and must be skipped.
    d.addEventListener("x", [&](Event&) { token.reset(); });
    token = d.listen("x", [&](Event&) { ++second; });
    Event e("x");
    d.dispatchEvent(e);
    EXPECT_EQ(second, 0);
}

TEST(EventDispatcher, BubblingSetsTargetsAndStops) {
    auto outer = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    auto leaf = std::make_shared<Sprite>();
    outer->addChild(inner);
    inner->addChild(leaf);

    std::vector<std::string> seen;
    // Makes a listener that checks that the target stays the leaf at each level and logs whether
    // it was called at the target or while bubbling.
    auto record = [&](const std::string& name) {
        return [&seen, name, target = leaf.get()](Event& e) {
            EXPECT_EQ(e.target(), target);
            seen.push_back(name + (e.eventPhase() == EventPhase::AT_TARGET ? "@target" : "@bubble"));
        };
    };
    leaf->addEventListener("x", record("leaf"));
    inner->addEventListener("x", record("inner"));
    outer->addEventListener("x", record("outer"));

    Event bubbling("x", true);
    leaf->dispatchEvent(bubbling);
    EXPECT_EQ(seen, (std::vector<std::string>{"leaf@target", "inner@bubble", "outer@bubble"}));

    seen.clear();
    Event flat("x", false);
    leaf->dispatchEvent(flat);
    EXPECT_EQ(seen, (std::vector<std::string>{"leaf@target"}));

    // stopPropagation lets the current dispatcher finish; stopImmediatePropagation does not.
    seen.clear();
    // Priority 1 puts this before inner's recording listener. The recorder still runs, since it
    // belongs to the same dispatcher, but outer no longer hears the event.
    inner->addEventListener("x", [](Event& e) { e.stopPropagation(); }, 1);
    leaf->dispatchEvent(bubbling);
    EXPECT_EQ(seen, (std::vector<std::string>{"leaf@target", "inner@bubble"}));

    seen.clear();
    // Runs before the leaf's own recorder and stops the event at once, so neither the recorder nor
    // the parents are called.
    leaf->addEventListener("x", [](Event& e) { e.stopImmediatePropagation(); }, 1);
    leaf->dispatchEvent(bubbling);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(bubbling.currentTarget(), nullptr);
}

TEST(EventDispatcher, WillTriggerLooksUpTheParentPath) {
    auto parent = std::make_shared<Sprite>();
    auto child = std::make_shared<Sprite>();
    parent->addChild(child);
    EXPECT_FALSE(child->willTrigger("x"));
    parent->addEventListener("x", [](Event&) {});
    // willTrigger also counts listeners on ancestors, whereas hasEventListener looks only at the
    // object itself.
    EXPECT_TRUE(child->willTrigger("x"));
    EXPECT_FALSE(child->hasEventListener("x"));
}

TEST(EventDispatcher, ListenerMayDestroyItsDispatcher) {
    auto parent = std::make_shared<Sprite>();
    auto child = std::make_shared<Sprite>();
    parent->addChild(child);
    int parentCalls = 0;
    parent->addEventListener("x", [&](Event&) { ++parentCalls; });
    // The listener empties child, so the dispatch has to go through a raw pointer. Do not use that
    // pointer after the dispatch, as nothing in the test owns the sprite any more.
    DisplayObject* raw = child.get();
    int after = 0;
    child->addEventListener("x", [&](Event&) {
        // Drops the parent's share and then the test's own, in the middle of the dispatch. The
        // dispatcher must cope with losing these owners, and the second listener must not run.
        parent->removeChild(raw);
        child.reset();
    });
    raw->addEventListener("x", [&](Event&) { ++after; });
    Event e("x", true);
    raw->dispatchEvent(e);
    EXPECT_EQ(after, 0);
    // The path was fixed before the listeners ran.
    EXPECT_EQ(parentCalls, 1);
}
