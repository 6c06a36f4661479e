#include <cstdlib>
#include <fstream>
#include <string>

#include "GlTestContext.h"
#include "platform/display/Bitmap.h"

namespace platform::test {
namespace {

// Resident memory of this process in KB, from /proc/self/status.
long residentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// Thousands of frames drawn and presented the way a headless run does must not
// make the process grow: a song at 120 frames a second is 15,000 frames.
TEST_F(GlTest, ResidentMemoryStaysFlatOverThousandsOfFrames) {
    auto data = BitmapData::create(8, 8, true, 0xFF3366CC);
    for (int i = 0; i < 300; ++i) {
        auto bitmap = std::make_shared<Bitmap>(data);
        bitmap->setX(i % kSize);
        bitmap->setY(i / kSize);
        stage->addChild(bitmap);
    }
    SDL_Window* window = GlContext::instance().window;
    auto runFrames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            renderer->render(*stage);
            SDL_GL_SwapWindow(window);
        }
    };
    runFrames(200);
    const long before = residentKb();
    ASSERT_GT(before, 0);
    runFrames(3000);
    const long grown = residentKb() - before;
    // Generous: a leak of even 10 KB a frame would pass 30 MB here.
    EXPECT_LT(grown, 16 * 1024) << "grew by " << grown << " KB over 3000 frames";
}

}  // namespace
}  // namespace platform::test
