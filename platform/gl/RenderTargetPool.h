#pragma once
#include <cstddef>
#include <vector>

#include "platform/gl/GlApi.h"

namespace platform {

// An offscreen colour target: a framebuffer with one RGBA texture.
struct RenderTarget {
    GLuint framebuffer = 0;
    GLuint texture = 0;
};

// Offscreen targets of the frame's size, kept from frame to frame and taken and
// given back in stack order. Needs the GL context current.
class RenderTargetPool {
public:
    RenderTargetPool() = default;
    ~RenderTargetPool() { clear(); }
    RenderTargetPool(const RenderTargetPool&) = delete;
    RenderTargetPool& operator=(const RenderTargetPool&) = delete;

    // Sets the size of the targets; a new size drops the ones made before.
    void resize(int width, int height);
    // The next free target, bound for drawing and cleared to transparent.
    const RenderTarget& acquire();
    // Gives back the last `count` targets taken.
    void release(size_t count);
    // Deletes every target.
    void clear();

private:
    int width_ = 0, height_ = 0;
    size_t inUse_ = 0;
    std::vector<RenderTarget> targets_;
};

}  // namespace platform
