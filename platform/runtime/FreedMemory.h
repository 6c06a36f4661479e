#pragma once
#include <cstddef>
#include <functional>

namespace platform {

// Lets the renderer free first what it keeps for objects that are gone (the textures of
// bitmaps that went), then hands the pages of freed heap memory back to the system (the
// allocator otherwise keeps them for later allocations, so the resident set stays at its
// peak). Takes a few milliseconds: for moments such as a screen switch, never every frame.
void returnFreedMemory();
// Makes every thread allocate from one arena, so that what the decode threads free is
// within reach of returnFreedMemory (pages freed in arenas of their own stayed resident: a
// session grew by a song's images at every visit). Call first in main, before any thread.
void keepFreedMemoryReachable();
// What returnFreedMemory asks of the renderer (set by the frame loop; none by default).
void setRendererRelease(std::function<void()> release);

// Asks for returnFreedMemory once the next frame is drawn (what the frame let go of).
void returnFreedMemoryAfterFrame();
// Whether a return was asked for since the last call (which clears the request).
bool takeFreedMemoryRequest();

}  // namespace platform
