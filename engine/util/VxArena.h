#pragma once
#include <cstddef>
#include <new>

namespace vx {

// Memory for the engine's many small long-lived objects (sprites and the parts made with
// them): blocks of a few sizes carved from 2 MB chunks the kernel may back with huge
// pages, so walking thousands of sprites misses the TLB far less. Freed blocks go back
// to a list per size and are handed out again; chunks are kept for the process's life.
// Thread-safe. Under the address sanitizer every block is a plain allocation, so the
// sanitizer still sees each one.
class VxArena {
public:
    // Blocks above this size are plain allocations.
    static constexpr std::size_t MAX_BLOCK = 4096;
    static constexpr std::size_t CHUNK = std::size_t(2) << 20;

    static void* allocate(std::size_t bytes);
    static void deallocate(void* block, std::size_t bytes) noexcept;
    // Bytes handed out and not yet given back (block sizes rounded up to 16).
    static std::size_t bytesInUse();
};

// A standard allocator over VxArena, for std::allocate_shared and containers.
template <class T>
struct VxArenaAllocator {
    using value_type = T;
    VxArenaAllocator() noexcept = default;
    template <class U>
    VxArenaAllocator(const VxArenaAllocator<U>&) noexcept {}

    static_assert(alignof(T) <= 16, "arena blocks are aligned to 16 bytes");

    T* allocate(std::size_t n) {
        if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(VxArena::allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { VxArena::deallocate(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const VxArenaAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace vx
