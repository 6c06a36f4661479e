/*
 * Serves small blocks from per-size free lists, falling back to cutting the next piece off the
 * current chunk. One mutex guards the lists, the chunk pointers and the byte count. Sizes of 0 or
 * above MAX_BLOCK go to operator new, and deallocate repeats that test, so callers must pass back
 * the size they asked for.
 */
#include "engine/util/VxArena.h"

#include <array>
#include <cstdlib>
#include <mutex>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define VX_ARENA_PLAIN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VX_ARENA_PLAIN 1
#endif
#endif

namespace vx {

#ifndef VX_ARENA_PLAIN
namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = VxArena::MAX_BLOCK / kGrain;
static_assert(alignof(std::max_align_t) <= kGrain);

// Rounds up to whole grains: 17 bytes give class 2, a 32-byte block. Class 0 stays unused because
// zero-byte requests never get here.
std::size_t classOf(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain; }

// The link lives inside the freed block itself, so a free list needs no memory of its own.
struct FreeBlock {
    FreeBlock* next;
};

struct State {
    std::mutex lock;
    std::array<FreeBlock*, kClasses + 1> free{};
    char* bump = nullptr;
    char* bumpEnd = nullptr;
    std::size_t inUse = 0;

    void* carve(std::size_t size) {
        // Both pointers start null, so the first call finds 0 bytes left and fetches a chunk.
        if (static_cast<std::size_t>(bumpEnd - bump) < size) {
            // The tail of the old chunk is left unused: at most one block's worth.
            void* chunk = std::aligned_alloc(VxArena::CHUNK, VxArena::CHUNK);
            if (!chunk) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
            // Only a hint: the chunk works the same if the kernel declines, so the result is
            // ignored.
            madvise(chunk, VxArena::CHUNK, MADV_HUGEPAGE);
#endif
            bump = static_cast<char*>(chunk);
            bumpEnd = bump + VxArena::CHUNK;
        }
        void* block = bump;
        bump += size;
        return block;
    }
};

// Never destroyed: objects freed during exit still give their blocks back.
State& state() {
    static State* s = new State();
    return *s;
}

}  // namespace
#endif

void* VxArena::allocate(std::size_t bytes) {
#ifdef VX_ARENA_PLAIN
    return ::operator new(bytes);
#else
    if (bytes == 0 || bytes > MAX_BLOCK) return ::operator new(bytes);
    std::size_t c = classOf(bytes);
    State& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    s.inUse += c * kGrain;
    if (FreeBlock* block = s.free[c]) {
        s.free[c] = block->next;
        return block;
    }
    return s.carve(c * kGrain);
#endif
}

void VxArena::deallocate(void* block, std::size_t bytes) noexcept {
    if (!block) return;
#ifdef VX_ARENA_PLAIN
    (void)bytes;
    ::operator delete(block);
#else
    if (bytes == 0 || bytes > MAX_BLOCK) {
        ::operator delete(block);
        return;
    }
    std::size_t c = classOf(bytes);
    State& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    // Subtracts the same rounded size that allocate added, which keeps the count balanced.
    s.inUse -= c * kGrain;
    s.free[c] = new (block) FreeBlock{s.free[c]};
#endif
}

std::size_t VxArena::bytesInUse() {
#ifdef VX_ARENA_PLAIN
    return 0;
#else
    State& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.inUse;
#endif
}

}  // namespace vx
