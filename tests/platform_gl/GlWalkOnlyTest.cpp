#include "platform/display/Bitmap.h"
#include "tests/platform_gl/GlTestContext.h"

namespace platform::test {
namespace {

// Frames whose pixels nobody needs are walked, not drawn: a later frame that is drawn
// shows everything that changed meanwhile.
TEST_F(GlTest, FramesNotNeededDrawNothingAndTheNextDrawnFrameIsComplete) {
    auto changed = BitmapData::create(8, 8, true, 0xFFFF0000);
    auto first = std::make_shared<Bitmap>(changed);
    stage->addChild(first);
    ASSERT_TRUE(rgbNear(frame()->getPixel(2, 2), 0xFF0000));
    const size_t uploads = renderer->textures()->uploadCount();

    renderer->setPixelsNeeded(false);
    changed->fillRect({0, 0, 8, 8}, 0xFF0000FF);  // a new version while no frame is drawn
    auto added = std::make_shared<Bitmap>(BitmapData::create(8, 8, true, 0xFF00FF00));
    added->setX(20);
    stage->addChild(added);
    for (int i = 0; i < 3; ++i) {
        renderer->render(*stage);
        EXPECT_EQ(renderer->drawCalls(), 0u);
        EXPECT_EQ(renderer->capture(), nullptr) << "no pixels of a frame only walked";
    }
    EXPECT_EQ(renderer->textures()->uploadCount(), uploads);

    renderer->setPixelsNeeded(true);
    const auto shot = frame();
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(rgbNear(shot->getPixel(2, 2), 0x0000FF)) << "the bitmap's version changed while walked";
    EXPECT_TRUE(rgbNear(shot->getPixel(22, 2), 0x00FF00)) << "the bitmap added while walked";
    EXPECT_EQ(renderer->drawCalls(), 2u);
}

}  // namespace
}  // namespace platform::test
