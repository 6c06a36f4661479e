#pragma once
#include <SDL.h>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/bitmap/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/OffscreenContext.h"

namespace game::test {

// Screenshots of a stage by GL in a hidden 1280 x 720 window, made once and kept to the end
// of the process (see the leak suppressions).
class ShotRenderer {
public:
    // Empty when ready, else why there is no GL 3.3 context.
    std::string open() {
        static platform::OffscreenContext gl = platform::openOffscreenContext("screenshots", 1280, 720);
        if (!gl.ok()) return gl.error;
        SDL_GL_MakeCurrent(gl.window, gl.context);
        renderer_ = std::make_unique<platform::GlRenderer>();
        return "";
    }
    void close() {
        if (renderer_) renderer_->destroy();
        renderer_.reset();
    }
    // Draws the stage, writes it to `file` and returns its pixels.
    std::shared_ptr<platform::BitmapData> shoot(platform::Stage& stage, const std::filesystem::path& file) {
        renderer_->render(stage);
        if (!renderer_->screenshot(file.string())) return nullptr;
        return renderer_->capture();
    }

private:
    std::unique_ptr<platform::GlRenderer> renderer_;
};

}  // namespace game::test
