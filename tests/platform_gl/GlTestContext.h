#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/OffscreenContext.h"

namespace platform::test {

inline constexpr int kSize = 64;

// One hidden window with a GL 3.3 core context for the whole test run, kept to
// the end so the driver stays loaded when leaks are checked.
struct GlContext {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::string error;

    static GlContext& instance() {
        static GlContext shared;
        return shared;
    }

private:
    GlContext() {
        // The software rasteriser without its threads: what it keeps of earlier draws, and
        // so the memory it holds, then follows the draws alone.
        ::setenv("LP_NUM_THREADS", "0", 0);
        OffscreenContext gl = openOffscreenContext("gl test", kSize, kSize);
        window = gl.window;
        context = gl.context;
        error = gl.error;
    }
};

// Gives each test a current context, a fresh renderer and a kSize x kSize stage.
class GlTest : public ::testing::Test {
protected:
    void SetUp() override {
        GlContext& gl = GlContext::instance();
        if (!gl.context) GTEST_SKIP() << "no GL 3.3 context: " << gl.error;
        SDL_GL_MakeCurrent(gl.window, gl.context);
        renderer = std::make_unique<GlRenderer>();
        stage = std::make_shared<Stage>(kSize, kSize);
    }
    void TearDown() override { renderer.reset(); }

    // Renders the stage and reads the frame back.
    std::shared_ptr<BitmapData> frame() {
        renderer->render(*stage);
        return renderer->capture();
    }

    std::unique_ptr<GlRenderer> renderer;
    std::shared_ptr<Stage> stage;
};

// An 8 x 8 image whose texels all differ, some see-through.
inline std::shared_ptr<BitmapData> distinctTexels() {
    std::vector<uint32_t> pixels;
    for (uint32_t i = 0; i < 64; ++i)
        pixels.push_back((i % 5 == 0 ? 0x80000000u : 0xFF000000u) | (i * 37 % 256) << 16 | (i * 91 % 256) << 8 |
                         (255 - i * 3));
    return BitmapData::fromPixels(8, 8, std::move(pixels));
}

// RGB channels within `tolerance` of each other.
inline ::testing::AssertionResult rgbNear(uint32_t actual, uint32_t expected, int tolerance = 1) {
    for (int shift : {16, 8, 0}) {
        int a = int((actual >> shift) & 0xFF), e = int((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) {
            char text[64];
            std::snprintf(text, sizeof text, "got 0x%06X, expected 0x%06X", actual & 0xFFFFFF, expected & 0xFFFFFF);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace platform::test
