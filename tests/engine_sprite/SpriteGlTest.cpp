// Sprites drawn through a camera, its batches and the default shader, rendered by GL
// offscreen and read back.
#include "engine/camera/CameraFrontEnd.h"
#include "tests/engine_sprite/SpriteFixture.h"
#include "tests/platform_gl/GlTestContext.h"

#include "platform/gl/GlLimits.h"

using platform::test::kSize;
using platform::test::rgbNear;
using vx::VxG;

namespace {

// Adds a GL renderer and a stage to the sprite fixture, so that tests can compare pixels of a
// finished picture.
class SpriteGlTest : public SpriteTest {
protected:
    // The base setup comes first because it resets the engine to 1280 x 720. The sizes are then
    // replaced before the cameras are reset, so that the default camera is built at kSize, and its
    // display object goes on the stage last because the reset makes a new camera. Without a
    // context the skip leaves here, and renderer and stage stay null.
    void SetUp() override {
        SpriteTest::SetUp();
        auto& gl = platform::test::GlContext::instance();
        if (!gl.context) GTEST_SKIP() << "no GL 3.3 context: " << gl.error;
        SDL_GL_MakeCurrent(gl.window, gl.context);
        VxG::initialWidth = VxG::width = kSize;
        VxG::initialHeight = VxG::height = kSize;
        VxG::scaleMode->onMeasure(kSize, kSize);
        VxG::cameras->reset();
        renderer = std::make_unique<platform::GlRenderer>();
        stage = std::make_shared<platform::Stage>(kSize, kSize);
        stage->addChild(VxG::camera->flashSprite);
    }
    // Also runs after a skipped setup, where resetting the null renderer does nothing. The
    // renderer goes before the base teardown drops the engine state.
    void TearDown() override {
        renderer.reset();
        SpriteTest::TearDown();
    }

    // Runs one whole frame: the sprites queue their quads on the cameras, the cameras turn them
    // into display content, and GL draws the stage and reads it back. Drawing has to fall between
    // lock and render. A test may call this repeatedly, and each picture stands alone.
    std::shared_ptr<platform::BitmapData> frame(const std::vector<std::shared_ptr<vx::VxSprite>>& sprites) {
        VxG::cameras->lock();
        for (auto& s : sprites) s->draw();
        VxG::cameras->render();
        VxG::cameras->unlock();
        renderer->render(*stage);
        return renderer->capture();
    }

    std::unique_ptr<platform::GlRenderer> renderer;
    std::shared_ptr<platform::Stage> stage;
};

}  // namespace

TEST_F(SpriteGlTest, DefaultShaderAppliesTintAndAlphaToPremultipliedTexels) {
    // Straight (1, 0.5, 0) at alpha 0.5, red halved, vertex alpha 0.8: (0.2, 0.2, 0) over black.
    auto tinted = sprite(8, 8);
    tinted->makeGraphic(8, 8, 0x80FF8000, true);
    tinted->setColorTransform(0.5, 1, 1, 0.8);
    auto plain = sprite(32, 8);
    plain->makeGraphic(8, 8, 0x80FF8000, true);
    plain->set_alpha(0.8);
    // The untinted sprite has alpha 0.5 x 0.8 = 0.4, so red gives 0.4 x 255 = 102 = 0x66 and green
    // half of that, 0x33. The tolerance of 2 absorbs 0x80 being slightly more than one half.
    auto image = frame({tinted, plain});
    EXPECT_TRUE(rgbNear(image->getPixel32(12, 12), 0x333300, 2));
    EXPECT_TRUE(rgbNear(image->getPixel32(36, 12), 0x663300, 2));
    EXPECT_TRUE(rgbNear(image->getPixel32(24, 12), 0x000000, 0));
    EXPECT_EQ(renderer->drawCalls(), 3u);  // background, two batches (tint differs)
}

TEST_F(SpriteGlTest, ZoomActsAboutTheViewCentreAndScrollShiftsTheWorld) {
    auto white = sprite(24, 24);
    white->makeGraphic(8, 8, 0xFFFFFFFF, true);
    // The view centre is at 32, so the square from 24 to 32 grows to 16..32: 32 + (24 - 32) x 2 =
    // 16. The samples sit just inside and just outside its corners.
    VxG::camera->set_zoom(2);
    auto image = frame({white});
    EXPECT_TRUE(rgbNear(image->getPixel32(15, 15), 0x000000, 0));
    EXPECT_TRUE(rgbNear(image->getPixel32(16, 16), 0xFFFFFF, 0));
    EXPECT_TRUE(rgbNear(image->getPixel32(31, 31), 0xFFFFFF, 0));
    EXPECT_TRUE(rgbNear(image->getPixel32(32, 32), 0x000000, 0));

    // Scrolling by 4 shifts the world left by 4 before the zoom doubles it, so the square now
    // spans 8..24 across and keeps its rows.
    VxG::camera->scroll.x = 4;
    image = frame({white});
    EXPECT_TRUE(rgbNear(image->getPixel32(8, 16), 0xFFFFFF, 0));
    EXPECT_TRUE(rgbNear(image->getPixel32(24, 16), 0x000000, 0));
}

TEST_F(SpriteGlTest, MaxTextureSizeIsTheContextsOwn) {
    auto& cache = vx::BitmapCache::instance();
    int expected = platform::maxTextureSize();
    EXPECT_GE(expected, 1024);
    EXPECT_EQ(cache.get_maxTextureSize(), expected);
    auto& gl = platform::test::GlContext::instance();
    // With no current context there is no limit to ask for and the cache reports 0, so it must
    // query each time and not remember the earlier value.
    SDL_GL_MakeCurrent(gl.window, nullptr);
    EXPECT_EQ(cache.get_maxTextureSize(), 0);
    // The context is shared between tests, so it is made current again.
    SDL_GL_MakeCurrent(gl.window, gl.context);
}
