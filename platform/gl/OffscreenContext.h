#pragma once
#include <string>

struct SDL_Window;

namespace platform {

// A hidden window with a current GL 3.3 core context and 8 stencil bits, on SDL's
// offscreen video driver unless another driver was chosen. For drawing without a
// display (tests, tools).
struct OffscreenContext {
    SDL_Window* window = nullptr;
    void* context = nullptr;  // the SDL GL context
    std::string error;  // empty when the context is ready
    bool ok() const { return context != nullptr; }
};

// The caller keeps the window to the end of the process: destroying it unloads the GL
// driver, whose own leaks the sanitizer could then no longer tell from ours.
OffscreenContext openOffscreenContext(const char* title, int width, int height);
// Deletes the GL context; the window stays, as above.
void closeOffscreenContext(OffscreenContext& gl);

}  // namespace platform
