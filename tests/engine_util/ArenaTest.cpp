/*
 * Checks the arena allocator on its own, behind standard containers and smart pointers, and from
 * several threads. Blocks are asked for and given back with their size, and the byte counter
 * returning to its earlier value shows that nothing was left behind. The counter is shared by the
 * whole process, so the tests compare it with a value read at their start and not with zero.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "engine/util/VxArena.h"

using vx::VxArena;

namespace {

// The sanitizer build hands out plain allocations and counts nothing.
bool arenaCounts() {
    // The counter is read while the probe is still held, so a zero means that this build does not
    // count.
    void* probe = VxArena::allocate(16);
    bool counts = VxArena::bytesInUse() > 0;
    VxArena::deallocate(probe, 16);
    return counts;
}

TEST(VxArena, BlocksAreAlignedWritableAndDistinct) {
    std::vector<std::pair<void*, std::size_t>> blocks;
    std::set<void*> seen;
    // The sizes sit on both sides of 16 and of 4096. The 450 blocks stay allocated together, so an
    // address seen twice means that one block was handed out to two owners.
    for (std::size_t size : {1u, 8u, 16u, 17u, 100u, 752u, 4096u, 4097u, 100000u}) {
        for (int i = 0; i < 50; ++i) {
            void* p = VxArena::allocate(size);
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u) << size;
            std::memset(p, 0xAB, size);
            EXPECT_TRUE(seen.insert(p).second) << size;
            blocks.emplace_back(p, size);
        }
    }
    for (auto& [p, size] : blocks) VxArena::deallocate(p, size);
}

TEST(VxArena, FreedBlocksAreReusedAndCounted) {
    if (!arenaCounts()) GTEST_SKIP() << "plain allocations under the sanitizer";
    std::size_t before = VxArena::bytesInUse();
    void* a = VxArena::allocate(700);
    EXPECT_EQ(VxArena::bytesInUse() - before, 704u);  // rounded up to 16
    VxArena::deallocate(a, 700);
    EXPECT_EQ(VxArena::bytesInUse(), before);
    // The same size class hands the freed block out again.
    void* b = VxArena::allocate(690);
    // 690 and 700 both round up to 704, which is 44 times 16, so the request fits the block just
    // freed.
    EXPECT_EQ(b, a);
    VxArena::deallocate(b, 690);
    // Blocks too big for the arena are not counted.
    void* big = VxArena::allocate(VxArena::MAX_BLOCK + 1);
    EXPECT_EQ(VxArena::bytesInUse(), before);
    VxArena::deallocate(big, VxArena::MAX_BLOCK + 1);
}

TEST(VxArena, SharedObjectsThroughTheAllocator) {
    struct Counted {
        // Points at a counter outside the object, so the count can still be read once the object
        // is gone.
        int* alive;
        explicit Counted(int* a) : alive(a) { ++*alive; }
        ~Counted() { --*alive; }
    };
    int alive = 0;
    {
        auto one = std::allocate_shared<Counted>(vx::VxArenaAllocator<Counted>(), &alive);
        // The weak pointer keeps the shared control block allocated after the object's destructor
        // has run. The memory goes back when `watch` leaves this scope.
        std::weak_ptr<Counted> watch = one;
        auto two = one;
        one.reset();
        EXPECT_EQ(alive, 1);
        two.reset();
        EXPECT_EQ(alive, 0);
        EXPECT_TRUE(watch.expired());
    }
    std::vector<int, vx::VxArenaAllocator<int>> numbers;
    for (int i = 0; i < 5000; ++i) numbers.push_back(i);  // grows past the arena's biggest block
    EXPECT_EQ(numbers[4999], 4999);
}

TEST(VxArena, ManyThreadsAtOnce) {
    std::size_t before = VxArena::bytesInUse();
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t] {
            std::vector<std::pair<unsigned char*, std::size_t>> mine;
            for (int i = 0; i < 2000; ++i) {
                // Sizes run from 16 to 1015 bytes and differ between threads at the same step.
                std::size_t size = 16 + (i * 7 + t) % 1000;
                auto* p = static_cast<unsigned char*>(VxArena::allocate(size));
                std::memset(p, t, size);
                mine.emplace_back(p, size);
                // Freeing each third block at once mixes reuse with fresh allocation while the
                // other threads do the same.
                if (i % 3 == 0) {
                    VxArena::deallocate(mine.back().first, size);
                    mine.pop_back();
                }
            }
            // No other thread wrote into this thread's blocks.
            for (auto& [p, size] : mine) {
                // Each thread fills its blocks with its own number, so a foreign value at either
                // end shows that two blocks overlap.
                EXPECT_EQ(p[0], t);
                EXPECT_EQ(p[size - 1], t);
                VxArena::deallocate(p, size);
            }
        });
    for (auto& th : threads) th.join();
    // Read after the joins, when the threads have given their blocks back. It also holds in a
    // build that counts nothing, where both values are zero.
    EXPECT_EQ(VxArena::bytesInUse(), before);
}

}  // namespace
