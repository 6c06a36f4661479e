/*
 * Describes how the object pool recycles its objects and how label and value pairs use such a
 * pool. The pool's length counts the spare objects, while its storage may also hold stale slots
 * whose object has already been handed out.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/util/LabelValuePair.h"
#include "engine/util/VxPool.h"

using vx::LabelValuePair;
using vx::VxPool;

namespace {

struct Item {
    int destroyed = 0;
    void destroy() { ++destroyed; }
};

TEST(VxPool, GetPutAndStaleSlots) {
    VxPool<Item> pool;
    auto made = pool.get();  // empty pool: a new object, not recorded
    EXPECT_EQ(pool.get_length(), 0);

    auto x = std::make_shared<Item>();
    pool.put(x);
    pool.put(x);  // already spare
    EXPECT_EQ(pool.get_length(), 1);
    // Two puts but one `destroy`: the second put is turned away before it reaches the object.
    EXPECT_EQ(x->destroyed, 1);
    EXPECT_EQ(pool.get(), x);
    pool.put(x);  // only in a stale slot now: accepted
    EXPECT_EQ(pool.get_length(), 1);
    pool.put(nullptr);
    pool.putUnsafe(nullptr);
    EXPECT_EQ(pool.get_length(), 1);

    pool.putUnsafe(x);  // no search: stored twice
    EXPECT_EQ(pool.get(), x);
    EXPECT_EQ(pool.get(), x);
    EXPECT_NE(made, x);
}

TEST(VxPool, PreAllocateAndClear) {
    VxPool<Item> pool;
    pool.preAllocate(3);
    EXPECT_EQ(pool.get_length(), 3);
    pool.preAllocate(0);
    pool.preAllocate(-2);
    EXPECT_EQ(pool.get_length(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pool.get()->destroyed, 0);  // not passed through destroy

    VxPool<Item> other;
    other.preAllocate(3);
    other.get();  // two spares and one stale slot
    // The length is 2 at this point, yet `clear` returns the whole storage with the stale slot, so
    // 3 entries come back.
    EXPECT_EQ(other.clear().size(), 3u);
    EXPECT_EQ(other.get_length(), 0);
}

TEST(LabelValuePair, WeakPairsComeFromAndReturnToTheirPool) {
    // The pool is shared by the whole process. Emptying it first makes sure that the last line
    // gets this very pair back and not a leftover.
    LabelValuePair::_pool().clear();
    auto pair = LabelValuePair::weak("x", 5);
    EXPECT_EQ(pair->label, "x");
    EXPECT_EQ(pair->value.asInt(), 5);
    pair->put();
    // Returning a pair wipes its label and value, so the old pointer now sees an empty pair.
    EXPECT_EQ(pair->label, "");
    EXPECT_TRUE(pair->value.isNull());
    EXPECT_EQ(LabelValuePair::weak("y", 1), pair);
}

}  // namespace
