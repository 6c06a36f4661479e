/*
 * Hands out framebuffers with a texture each and reuses them as a stack. `inUse_` splits the list:
 * targets before it are taken, those from it on are free. acquire makes a new target only when
 * none is free, and release just moves the mark back.
 */
#include "platform/gl/RenderTargetPool.h"

#include <algorithm>

namespace platform {

void RenderTargetPool::resize(int width, int height) {
    // An unchanged size keeps the targets, so asking again each frame costs nothing.
    if (width == width_ && height == height_) return;
    clear();
    width_ = width;
    height_ = height;
}

const RenderTarget& RenderTargetPool::acquire() {
    if (inUse_ == targets_.size()) {
        RenderTarget target;
        glGenTextures(1, &target.texture);
        glBindTexture(GL_TEXTURE_2D, target.texture);
        // At least one pixel each way, since a framebuffer with a zero-sized attachment is
        // incomplete.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, std::max(width_, 1), std::max(height_, 1), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter wants mipmaps, and with level 0 alone the texture would be
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glGenFramebuffers(1, &target.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture, 0);
        targets_.push_back(target);
    }
    const RenderTarget& target = targets_[inUse_++];
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    // glClear obeys the scissor box, so the test is switched off to clear the whole target and
    // then put back as it was.
    GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    if (scissored) glEnable(GL_SCISSOR_TEST);
    return target;
}

// Giving back 3 with 2 taken stops at 0 instead of wrapping.
void RenderTargetPool::release(size_t count) { inUse_ -= std::min(count, inUse_); }

void RenderTargetPool::clear() {
    for (const RenderTarget& target : targets_) {
        glDeleteFramebuffers(1, &target.framebuffer);
        glDeleteTextures(1, &target.texture);
    }
    targets_.clear();
    inUse_ = 0;
}

}  // namespace platform
