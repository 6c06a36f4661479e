/*
 * Checks the signal classes from registration to teardown: what counts as the same listener, what
 * a dispatch does when listeners change the signal under it, and how handlers and tokens behave
 * once their listener or signal is gone. Free functions report through the global log, which the
 * fixture empties before each test, while lambdas and method listeners write to state local to
 * their test. The tests compare whole sequences rather than counts where the order of calls
 * matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/signal/VxSignal.h"

using vx::VxListener;
using vx::VxSignal0;
using vx::VxSignal1;

namespace {

// Plain functions cannot capture a test's locals, so freeA and freeB share this log at namespace
// scope.
std::vector<std::string> gLog;
void freeA() { gLog.push_back("a"); }
void freeB() { gLog.push_back("b"); }

struct Listener {
    std::vector<int> seen;
    void onValue(int v) { seen.push_back(v); }
    void clear() { seen.clear(); }
};

class SignalTest : public ::testing::Test {
protected:
    // The log outlives a test, so entries left from an earlier one would break the exact
    // comparisons when several tests run in one process.
    void SetUp() override { gLog.clear(); }
};

TEST_F(SignalTest, AddTwiceKeepsOneHandlerAndRemoveDropsIt) {
    VxSignal0 s;
    s.add(freeA);
    s.add(freeA);
    EXPECT_EQ(s.numListeners(), 1u);
    EXPECT_TRUE(s.has(freeA));
    // The handler is held across the removal: registering freeA again must return this same one,
    // and after the removal its listener must be empty.
    auto handler = s.getHandler(freeA);
    ASSERT_TRUE(handler);
    EXPECT_EQ(s.registerListener(freeA, false), handler);
    EXPECT_FALSE(s.getHandler(freeB));
    s.dispatch();
    EXPECT_EQ(gLog, std::vector<std::string>{"a"});
    s.remove(freeA);
    EXPECT_FALSE(s.has(freeA));
    EXPECT_FALSE(s.getHandler(freeA));
    EXPECT_FALSE(handler->listener) << "a removed handler is destroyed";
    s.dispatch();
    EXPECT_EQ(gLog.size(), 1u);
}

TEST_F(SignalTest, MixingAddAndAddOnceThrowsAndKeepsTheFirstRegistration) {
    const std::string msg =
        "You cannot addOnce() then add() the same listener without removing the relationship first.";
    // Both orders are tried because the error text is the same either way, even when add() came
    // first.
    for (bool onceFirst : {true, false}) {
        VxSignal0 s;
        if (onceFirst) s.addOnce(freeA); else s.add(freeA);
        try {
            if (onceFirst) s.add(freeA); else s.addOnce(freeA);
            ADD_FAILURE() << "no throw";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), msg);
        }
        // The refused call neither replaces the first registration nor adds a second one.
        EXPECT_EQ(s.numListeners(), 1u);
    }
}

TEST_F(SignalTest, NullListenersAreIgnored) {
    VxSignal0 s;
    s.add(nullptr);
    s.addOnce(VxListener<>());
    s.remove(nullptr);
    EXPECT_FALSE(s.has(nullptr));
    EXPECT_EQ(s.numListeners(), 0u);
    // With nothing registered this must simply return; a stored empty listener would be called
    // here.
    s.dispatch();
}

TEST_F(SignalTest, SeparatelyMadeMethodListenersAreTheSame) {
    VxSignal1<int> s;
    Listener o, other;
    // A method listener is identified by its object and method together. The same method on
    // another object is therefore not found, while the listener built afresh for remove() matches
    // this one.
    s.add(VxListener<int>::method(&o, &Listener::onValue));
    EXPECT_FALSE(s.has(VxListener<int>::method(&other, &Listener::onValue)));
    s.dispatch(7);
    EXPECT_EQ(o.seen, std::vector<int>{7});
    s.remove(VxListener<int>::method(&o, &Listener::onValue));
    EXPECT_EQ(s.numListeners(), 0u);
}

TEST_F(SignalTest, LambdaIdentityFollowsCopiesAndExplicitKeys) {
    VxSignal0 s;
    int calls = 0;
    VxListener<> l = [&] { ++calls; };
    // A copy keeps the identity of its source, so removing the copy takes out l and the count goes
    // from 2 to 1. The lambda with the same text below is a value of its own and stays.
    VxListener<> copy = l;
    s.add(l);
    s.add([&] { ++calls; });  // a different value
    EXPECT_EQ(s.numListeners(), 2u);
    s.remove(copy);
    EXPECT_EQ(s.numListeners(), 1u);

    int key = 0;
    // The address of key is the identity and the callable plays no part in it, so the empty lambda
    // in the next line removes this listener. The count goes from 1 to 2 and back to 1.
    s.add(VxListener<>::keyed(&key, [&] { ++calls; }));
    s.remove(VxListener<>::keyed(&key, [] {}));
    EXPECT_EQ(s.numListeners(), 1u);
}

TEST_F(SignalTest, OnceListenerRunsOncePerRegistration) {
    VxSignal0 s;
    s.addOnce(freeA);
    s.dispatch();
    s.dispatch();
    // The first registration ended when it ran, so this one is new. Three dispatches therefore
    // give two entries.
    s.addOnce(freeA);
    s.dispatch();
    EXPECT_EQ(gLog, (std::vector<std::string>{"a", "a"}));
    EXPECT_EQ(s.numListeners(), 0u);
}

// Removal and addition from inside listeners, one block per rule.
TEST_F(SignalTest, ChangesDuringDispatch) {
    // Dispatches twice on one signal and returns both logs. The first shows what a change does to
    // the dispatch it is made in, the second what it leaves behind. Listeners may capture s and
    // log by reference because both live until run returns.
    auto run = [](const std::function<void(VxSignal0&, std::vector<std::string>&)>& setup) {
        VxSignal0 s;
        std::vector<std::string> log;
        setup(s, log);
        s.dispatch();
        auto first = log;
        log.clear();
        s.dispatch();
        return std::make_pair(first, log);
    };
    using V = std::vector<std::string>;

    // Removing itself: called now, not next time.
    auto r = run([](VxSignal0& s, V& log) {
        VxListener<> self;
        // The address of log serves as a key, so the listener can remove itself without holding a
        // copy of itself. The second listener is keyed by the signal's address, which keeps the
        // two apart.
        self = VxListener<>::keyed(&log, [&s, &log] {
            log.push_back("self");
            s.remove(VxListener<>::keyed(&log, [] {}));
        });
        s.add(self);
        s.add(VxListener<>::keyed(&s, [&log] { log.push_back("after"); }));
    });
    EXPECT_EQ(r.first, (V{"self", "after"}));
    EXPECT_EQ(r.second, (V{"after"}));

    // Removing a later one: it is still called in this dispatch.
    r = run([](VxSignal0& s, V& log) {
        s.add([&s, &log] {
            log.push_back("first");
            s.remove(VxListener<>::keyed(&s, [] {}));
        });
        s.add(VxListener<>::keyed(&s, [&log] { log.push_back("later"); }));
    });
    EXPECT_EQ(r.first, (V{"first", "later"}));
    EXPECT_EQ(r.second, (V{"first"}));

    // Adding one: called in the same dispatch.
    r = run([](VxSignal0& s, V& log) {
        // The adder runs again in the second dispatch, but adds under the same key, so "added"
        // still appears once there and not twice.
        s.add([&s, &log] {
            log.push_back("adder");
            s.add(VxListener<>::keyed(&s, [&log] { log.push_back("added"); }));
        });
    });
    EXPECT_EQ(r.first, (V{"adder", "added"}));
    EXPECT_EQ(r.second, (V{"adder", "added"}));

    // removeAll ends the dispatch after the current listener.
    r = run([](VxSignal0& s, V& log) {
        // Both listeners are dropped, the running one included, which is why the second dispatch
        // logs nothing.
        s.add([&s, &log] {
            log.push_back("clearer");
            s.removeAll();
        });
        s.add([&log] { log.push_back("never"); });
    });
    EXPECT_EQ(r.first, (V{"clearer"}));
    EXPECT_TRUE(r.second.empty());
}

TEST_F(SignalTest, NestedDispatchDoesNotSkipOuterListeners) {
    VxSignal0 s;
    std::vector<std::string> log;
    // Limits the recursion to one level; without it each inner dispatch would start another.
    bool nested = false;
    s.add(freeA);
    s.add([&] {
        log.push_back("outer");
        if (!nested) {
            nested = true;
            s.dispatch();
            // freeA stands before the listener that is running. Taking it out at once would move
            // "last" forward into a place the outer dispatch has already reached, and "last" would
            // be logged once instead of twice.
            s.remove(freeA);  // an earlier handler, after the inner dispatch ended
        }
    });
    s.add(VxListener<>::keyed(&log, [&] { log.push_back("last"); }));
    s.dispatch();
    // The removal waits for the outer dispatch, so "last" keeps its turn in it.
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "outer", "last", "last"}));
    EXPECT_EQ(gLog, (std::vector<std::string>{"a", "a"}));
    EXPECT_FALSE(s.has(freeA));
}

TEST_F(SignalTest, ThrowingListenerStillAppliesQueuedRemovals) {
    VxSignal0 s;
    // The removal is queued first and the exception then leaves the dispatch early. The queue must
    // still be worked off on that way out, and the signal must no longer count as dispatching.
    s.add([&s] {
        s.remove(freeA);
        throw std::runtime_error("boom");
    });
    s.add(freeA);
    EXPECT_THROW(s.dispatch(), std::runtime_error);
    EXPECT_FALSE(s.processingListeners());
    EXPECT_FALSE(s.has(freeA));
}

TEST_F(SignalTest, DestroyInsideListenerEndsDispatchSafely) {
    VxSignal0 s;
    // freeA is registered behind this listener and must not get its turn. The second destroy()
    // below checks that repeating the call does no harm.
    s.add([&s] { s.destroy(); });
    s.add(freeA);
    s.dispatch();
    EXPECT_TRUE(gLog.empty());
    s.destroy();
    s.add(freeA);  // ignored once destroyed
    s.dispatch();
    EXPECT_TRUE(gLog.empty());
}

TEST_F(SignalTest, SharedMethodListenerSkipsADeadObject) {
    VxSignal1<int> s;
    auto o = std::make_shared<Listener>();
    // Watches the object without owning it, so it expires on o.reset() only if the listener holds
    // no owning reference either.
    std::weak_ptr<Listener> weak = o;
    s.add(VxListener<int>::method(o, &Listener::onValue));
    s.dispatch(1);
    EXPECT_EQ(o->seen, std::vector<int>{1});
    o.reset();
    EXPECT_TRUE(weak.expired());  // the signal does not keep it alive
    s.dispatch(2);
}

TEST_F(SignalTest, TokenRemovesItsListenerAndOutlivesTheSignal) {
    VxSignal0 s;
    {
        auto token = s.addScoped(freeA);
        EXPECT_TRUE(token.connected());
        // The move hands over the duty to remove the listener: the source reports itself
        // unconnected, and freeA goes when moved leaves the scope.
        auto moved = std::move(token);
        EXPECT_FALSE(token.connected());
        EXPECT_TRUE(s.has(freeA));
    }
    EXPECT_FALSE(s.has(freeA));

    // Declared outside the block so that it outlives the signal it is tied to; reset() then has
    // nothing left to remove and must cope with that.
    vx::VxSignalToken late;
    {
        VxSignal0 shortLived;
        late = shortLived.addScoped(freeB);
    }
    EXPECT_FALSE(late.connected());
    late.reset();
}

TEST_F(SignalTest, TypedSignalPassesValues) {
    vx::VxTypedSignal<void(int, std::string)> s;
    std::string got;
    s.add([&](int n, std::string t) { got = t + std::to_string(n); });
    s.dispatch(4, "x");
    EXPECT_EQ(got, "x4");
}

}  // namespace

namespace {

// Each listener logs the sum of its arguments, so a lost or repeated value shows up: 1, then
// 1+2=3, 1+2+3=6 and 1+2+3+4=10, with 0 for the signal that carries none.
TEST_F(SignalTest, EachArityDispatchesUnderItsOwnName) {
    std::vector<int> sums;
    vx::VxSignal0 s0;
    vx::VxSignal1<int> s1;
    vx::VxSignal2<int, int> s2;
    vx::VxSignal3<int, int, int> s3;
    vx::VxSignal4<int, int, int, int> s4;
    s0.add(VxListener<>([&] { sums.push_back(0); }));
    s1.add(VxListener<int>([&](int a) { sums.push_back(a); }));
    s2.add(VxListener<int, int>([&](int a, int b) { sums.push_back(a + b); }));
    s3.add(VxListener<int, int, int>([&](int a, int b, int c) { sums.push_back(a + b + c); }));
    s4.add(VxListener<int, int, int, int>([&](int a, int b, int c, int d) { sums.push_back(a + b + c + d); }));
    s0.dispatch0();
    s1.dispatch1(1);
    s2.dispatch2(1, 2);
    s3.dispatch3(1, 2, 3);
    s4.dispatch4(1, 2, 3, 4);
    EXPECT_EQ(sums, (std::vector<int>{0, 1, 3, 6, 10}));
}

}  // namespace
