/*
 * Runs the renderer's release callback and then trims the heap; a separate flag carries a request
 * for this until it is taken. Without glibc the heap calls compile to nothing.
 */
#include "platform/runtime/FreedMemory.h"

#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {
namespace {

bool& requested() {
    static bool value = false;
    return value;
}

std::function<void()>& rendererRelease() {
    static std::function<void()> release;
    return release;
}

}  // namespace

void setRendererRelease(std::function<void()> release) { rendererRelease() = std::move(release); }

void returnFreedMemory() {
    // Must come first, so that the trim also finds what the renderer frees.
    if (rendererRelease()) rendererRelease()();
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

void keepFreedMemoryReachable() {
#if defined(__GLIBC__)
    ::mallopt(M_ARENA_MAX, 1);
#endif
}

void returnFreedMemoryAfterFrame() { requested() = true; }

bool takeFreedMemoryRequest() {
    const bool value = requested();
    requested() = false;
    return value;
}

}  // namespace platform
