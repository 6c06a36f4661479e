#include <cstddef>
#include <cstdlib>
#include <memory>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "GlTestContext.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/gl/GlApi.h"
#include "tests/platform_gl/BatchShader.h"

#if defined(__SANITIZE_ADDRESS__)
#define VEXO_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEXO_TEST_ASAN 1
#endif
#endif

#ifdef VEXO_TEST_ASAN
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace platform::test {
namespace {

// Memory the process holds, in KB: resident memory from /proc/self/status; under
// AddressSanitizer, whose quarantine of freed blocks swells resident memory, the
// live heap, which holds a part of the driver's queued draws (a sixth, here).
#ifdef VEXO_TEST_ASAN
constexpr long kGrowthBoundKb = 3 * 1024;
long memoryKb() { return long(__sanitizer_get_current_allocated_bytes() / 1024); }
#else
constexpr long kGrowthBoundKb = 16 * 1024;
long memoryKb() {
    ::malloc_trim(0);
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}
#endif

// How much the process grew over `frames` frames drawn and presented the way a
// headless run does, after `warmUp` frames (it may shrink); none without a figure.
// Each measure waits for the driver to finish what it queued: on a busy machine it
// holds many frames' draws at once, which is no growth.
std::optional<long> growthKb(GlRenderer& renderer, Stage& stage, int warmUp, int frames) {
    SDL_Window* window = GlContext::instance().window;
    auto runFrames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            renderer.render(stage);
            SDL_GL_SwapWindow(window);
        }
        glFinish();
    };
    runFrames(warmUp);
    const long before = memoryKb();
    if (before <= 0) return std::nullopt;
    runFrames(frames);
    return memoryKb() - before;
}

// Thousands of frames must not make the process grow: a song at 120 frames a second
// is 15,000 frames.
TEST_F(GlTest, MemoryStaysFlatOverThousandsOfFrames) {
    auto data = BitmapData::create(8, 8, true, 0xFF3366CC);
    for (int i = 0; i < 300; ++i) {
        auto bitmap = std::make_shared<Bitmap>(data);
        bitmap->setX(i % kSize);
        bitmap->setY(i / kSize);
        stage->addChild(bitmap);
    }
    // The driver's own buffers settle later when the machine is busy, as below.
    const std::optional<long> grown = growthKb(*renderer, *stage, 1000, 2000);
    ASSERT_TRUE(grown) << "no memory figure";
    // Generous: the leak this guards against was about 20 KB a frame here (3 KB of heap).
    EXPECT_LT(*grown, kGrowthBoundKb) << "grew by " << *grown << " KB over 2000 frames";
}

// The same for a batch of quads drawn one instance each. The driver's own buffers
// for drawing settle over the first frames, later when the machine is busy.
TEST_F(GlTest, MemoryStaysFlatOverThousandsOfQuadBatches) {
    Shader shader(kBatchVertex, kBatchFragment);
    shader.input("bitmap")->input = BitmapData::create(8, 8, true, 0xFF3366CC);
    shader.parameter("alpha")->value = {1};
    std::vector<double> transforms;
    for (int i = 0; i < 300; ++i) transforms.insert(transforms.end(), {1, 0, 0, 1, double(i % kSize), double(i / kSize)});
    auto quads = std::make_shared<Shape>();
    quads->graphics().beginShaderFill(shader);
    quads->graphics().drawQuads({0, 0, 8, 8}, std::vector<int>(300, 0), transforms);
    stage->addChild(quads);
    const std::optional<long> grown = growthKb(*renderer, *stage, 1000, 2000);
    ASSERT_TRUE(grown) << "no memory figure";
    EXPECT_LT(*grown, kGrowthBoundKb) << "grew by " << *grown << " KB over 2000 frames";
}

// Textures of bitmaps that are gone are given back when the renderer is asked to release
// what is unused (at a change of screen), not at the next frame drawn: the next screen
// loads its own images before that frame.
TEST_F(GlTest, ReleasingUnusedGivesBackTheTexturesOfBitmapsGone) {
    constexpr int kSide = 2048;  // 16 MB a texture
    constexpr int kCount = 4;
    for (int i = 0; i < kCount; ++i) {
        auto bitmap = std::make_shared<Bitmap>(BitmapData::create(kSide, kSide, true, 0xFF3366CC + i));
        bitmap->setScaleX(double(kSize) / kSide);
        bitmap->setScaleY(double(kSize) / kSide);
        stage->addChild(bitmap);
    }
    renderer->render(*stage);
    renderer->render(*stage);
    glFinish();
    // The bitmaps and their pixels go; their textures stay until released.
    while (stage->numChildren() > 0) stage->removeChildAt(0);
    const long withTextures = memoryKb();
    ASSERT_GT(withTextures, 0) << "no memory figure";
    renderer->releaseUnused();
    const long released = withTextures - memoryKb();
    EXPECT_GT(released, 3 * 16 * 1024) << "gave back only " << released << " KB of the textures' 64 MB";
}

}  // namespace
}  // namespace platform::test
