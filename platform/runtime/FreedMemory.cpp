#include "platform/runtime/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {
namespace {

bool& requested() {
    static bool value = false;
    return value;
}

}  // namespace

void returnFreedMemory() {
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

void returnFreedMemoryAfterFrame() { requested() = true; }

bool takeFreedMemoryRequest() {
    const bool value = requested();
    requested() = false;
    return value;
}

}  // namespace platform
