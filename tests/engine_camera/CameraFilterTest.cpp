// A camera's filters run over its image, drawn by GL offscreen and read back.
#include "engine/camera/CameraFrontEnd.h"
#include "platform/display/Shape.h"
#include "platform/gl/RecordingRenderer.h"
#include "tests/engine_camera/CameraFixture.h"
#include "tests/platform_gl/FilterTestShaders.h"
#include "tests/platform_gl/GlTestContext.h"

using platform::test::kSize;
using platform::test::rgbNear;
using vx::VxG;

namespace {

// Differs from the camera's background both before and after red and blue are swapped, so a pixel
// tells which of the three it shows.
constexpr uint32_t kBackdrop = 0x204080;
constexpr int kView = 32;  // the camera covers the top-left kView x kView pixels

// Draws the default camera over a backdrop with a real GL renderer and reads the pixels back. The
// stage holds the backdrop and the camera's sprite, and each call to frame passes through the
// camera front end before the stage is drawn.
class CameraFilterTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        auto& gl = platform::test::GlContext::instance();
        // Skipping returns from SetUp and the test body is not run. TearDown still runs, with the
        // renderer null.
        if (!gl.context) GTEST_SKIP() << "no GL 3.3 context: " << gl.error;
        // The context must be current before the renderer is created, as it works through GL.
        SDL_GL_MakeCurrent(gl.window, gl.context);
        // Replaces the larger game set up by the base fixture with one of the stage's size.
        vx::test::resetTileEngine(kSize, kSize);
        VxG::cameras->reset();
        view = VxG::camera;
        view->setSize(kView, kView);
        view->bgColor = 0xFF1020C0;
        renderer = std::make_unique<platform::GlRenderer>();
        stage = std::make_shared<platform::Stage>(kSize, kSize);
        auto backdrop = std::make_shared<platform::Shape>();
        backdrop->graphics().beginFill(kBackdrop);
        backdrop->graphics().drawRect(0, 0, kSize, kSize);
        // Added first, so the camera's sprite is drawn over it and the backdrop shows only outside
        // the view.
        stage->addChild(backdrop);
        stage->addChild(view->flashSprite);
    }
    void TearDown() override {
        renderer.reset();
        CameraTest::TearDown();
    }

    // One step and one drawn frame, read back.
    std::shared_ptr<platform::BitmapData> frame(bool step = true) {
        // Passing false redraws without an update, which shows what a change does before the next
        // step.
        if (step) VxG::cameras->update(1.0 / 60);
        // The cameras have to be locked, rendered and unlocked before the stage is drawn, so that
        // the sprite holds this frame's image.
        VxG::cameras->lock();
        VxG::cameras->render();
        VxG::cameras->unlock();
        renderer->render(*stage);
        return renderer->capture();
    }

    std::shared_ptr<vx::VxCamera> view;
    std::unique_ptr<platform::GlRenderer> renderer;
    std::shared_ptr<platform::Stage> stage;
};

}  // namespace

TEST_F(CameraFilterTest, FiltersApplyToTheCameraAreaFromTheNextUpdate) {
    auto image = frame();
    EXPECT_TRUE(rgbNear(image->getPixel32(4, 4), 0x1020C0));
    view->setFilters({platform::test::swapRedBlue()});
    image = frame(false);
    EXPECT_TRUE(rgbNear(image->getPixel32(4, 4), 0x1020C0)) << "not before the next update";

    image = frame();
    // Tests the first, middle and last pixel of the diagonal, so the filter has to cover the whole
    // view: 0x1020C0 with red and blue swapped is 0xC02010.
    for (int at : {0, 16, kView - 1}) EXPECT_TRUE(rgbNear(image->getPixel32(at, at), 0xC02010)) << at;
    // Just right of the view and just past its corner, the backdrop must keep its colour.
    EXPECT_TRUE(rgbNear(image->getPixel32(kView + 4, 4), kBackdrop));
    EXPECT_TRUE(rgbNear(image->getPixel32(kView, kView), kBackdrop));

    view->filtersEnabled = false;
    image = frame();
    EXPECT_TRUE(rgbNear(image->getPixel32(4, 4), 0x1020C0)) << "disabled filters show the plain image";
    EXPECT_TRUE(rgbNear(image->getPixel32(kView + 4, 4), kBackdrop));
    // Enabling is enough to bring the swap back: the filter list was kept while disabled.
    view->filtersEnabled = true;
    EXPECT_TRUE(rgbNear(frame()->getPixel32(4, 4), 0xC02010));
}

TEST_F(CameraFilterTest, RecordingRendererSeesTheCameraFilterOverItsArea) {
    auto swap = platform::test::swapRedBlue();
    view->setFilters({swap});
    // Runs an update, without which the new filter would not yet be on the camera's sprite.
    frame();
    platform::RecordingRenderer recorder;
    recorder.render(*stage);
    ASSERT_EQ(recorder.filters().size(), 1u);
    EXPECT_EQ(recorder.filters()[0].filters, platform::FilterList{swap});
    EXPECT_EQ(recorder.filters()[0].stageBounds, (platform::Rectangle{0, 0, kView, kView}));
    // At least one draw has to fall inside the filter's range.
    EXPECT_GT(recorder.filters()[0].endDraw, recorder.filters()[0].firstDraw);
}

// Filters are applied after the flash and fade steps and before the shake step of an update:
// a flash's completion that sets filters shows them at once, a shake's at the next update.
TEST_F(CameraTest, FiltersSetByAnEffectCallbackFollowTheUpdateSteps) {
    struct Case {
        const char* effect;
        bool atOnce;
    };
    for (const Case c : {Case{"flash", true}, Case{"shake", false}}) {
        SCOPED_TRACE(c.effect);
        auto view = camera(64, 64);
        const platform::FilterList filters{platform::test::swapRedBlue()};
        // Captures by reference, which holds because both updates that may run it happen within
        // the same pass of the loop.
        auto set = [&] { view->setFilters(filters); };
        if (std::string(c.effect) == "flash")
            view->flash(0xFFFFFFFF, 0.01, set);
        else
            view->shake(0.01, 0.01, set);
        // A step of 0.02 outlasts the 0.01 effect, so the callback runs in this first update. The
        // flash sets the filters before they are applied, the shake after, which leaves the sprite
        // without filters until the second update.
        view->update(0.02);
        EXPECT_EQ(view->flashSprite->filters().empty(), !c.atOnce);
        view->update(0.02);
        EXPECT_EQ(view->flashSprite->filters(), filters);
    }
}

TEST_F(CameraTest, DefaultCamerasAreWhatObjectsWithoutCamerasUse) {
    // Has no cameras assigned, so it must return the default list itself, the same shared vector,
    // and the front of that list as its camera.
    auto basic = std::make_shared<vx::VxBasic>();
    auto own = std::make_shared<std::vector<std::shared_ptr<vx::VxCamera>>>(
        std::vector<std::shared_ptr<vx::VxCamera>>{camera(10, 10)});
    EXPECT_EQ(vx::VxCamera::set_defaultCameras(own), own);
    EXPECT_EQ(vx::VxCamera::get_defaultCameras(), own);
    EXPECT_EQ(basic->get_cameras(), own);
    EXPECT_EQ(basic->get_camera(), own->front());
}
