#pragma once
#include <cstddef>

namespace platform {

// Hands the pages of freed heap memory back to the system (the allocator otherwise keeps
// them for later allocations, so the resident set stays at its peak). Takes a few
// milliseconds: for moments such as a screen switch, never every frame.
void returnFreedMemory();

}  // namespace platform
