#pragma once
#include <cstddef>

namespace platform {

// Hands the pages of freed heap memory back to the system (the allocator otherwise keeps
// them for later allocations, so the resident set stays at its peak). Takes a few
// milliseconds: for moments such as a screen switch, never every frame.
void returnFreedMemory();

// Asks for returnFreedMemory once the next frame is drawn, when the renderer has deleted
// the textures of bitmaps that went with the frame before.
void returnFreedMemoryAfterFrame();
// Whether a return was asked for since the last call (which clears the request).
bool takeFreedMemoryRequest();

}  // namespace platform
