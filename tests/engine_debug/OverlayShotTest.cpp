#include <SDL.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "ToolsFixture.h"
#include "engine/camera/CameraFrontEnd.h"
#include "engine/camera/VxCamera.h"
#include "engine/debug/DebuggerIcons.h"
#include "engine/debug/TooltipOverlay.h"
#include "engine/debug/completion/CompletionList.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/OffscreenContext.h"
#include "tests/support/TestShots.h"

namespace {

using debugTest::InteractionTest;
using vx::VxG;
using namespace vx::debug;

// One hidden GL window of the stage's size for the run, kept to the end (see the leak suppressions).
platform::OffscreenContext& screen() {
    static platform::OffscreenContext gl = platform::openOffscreenContext("debugger test", 640, 480);
    return gl;
}

bool rgbNear(uint32_t p, uint32_t rgb, int tolerance) {
    for (int shift : {16, 8, 0})
        if (std::abs(int((p >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

using OverlayShotTest = InteractionTest;

TEST_F(OverlayShotTest, ScreenshotOfTheOverlayOnAGameScreen) {
    auto& gl = screen();
    if (!gl.ok()) GTEST_SKIP() << "no GL 3.3 context: " << gl.error;
    SDL_GL_MakeCurrent(gl.window, gl.context);
    auto renderer = std::make_unique<platform::GlRenderer>();
    VxG::camera->bgColor = 0xFF2A3550;
    Tooltip::init(debuggerRoot);

    // A watch panel dragged by its title bar and resized by its grip.
    auto watch = std::make_shared<Window>("Watch", std::make_shared<GraphicWatch>(), 160, 90);
    debuggerRoot->addChild(watch);
    watch->setVisible(true);
    watch->reposition(200, 40);
    step();
    gesture(230, 47, 330, 67);
    ASSERT_DOUBLE_EQ(watch->x(), 300);
    ASSERT_DOUBLE_EQ(watch->y(), 60);
    gesture(300 + 160 - 3, 60 + 90 - 3, 300 + 200 - 3, 60 + 120 - 3);

    // The console's completion list under a prompt.
    auto list = std::make_shared<CompletionList>(4, stage.get());
    debuggerRoot->addChild(list);
    list->show(20, {"alpha", "angle", "acceleration", "alive", "active", "antialiasing"});
    list->set_filter(std::string("a"));
    list->setY(470);
    stage->sendKey(true, 40, 0);

    // The pointer tool's rubber band over two boxes, then the transform tool on one.
    clickButton(*panel->getTool<Pointer>());
    gesture(5, 5, 110, 110);
    clickButton(*panel->getTool<Transform>());
    step();
    move(60, 240);
    step();

    renderer->setBackground(0x000000);
    renderer->render(*stage);
    ASSERT_TRUE(renderer->screenshot(vx::test::shotPath("debugger-overlay.png")));
    auto shot = renderer->capture();
    ASSERT_TRUE(shot);

    // The watch panel's title bar (dark) and body (grey) where the drag left it.
    EXPECT_TRUE(rgbNear(shot->getPixel32(380, 65), 0x0A0D14, 12));
    EXPECT_TRUE(rgbNear(shot->getPixel32(400, 150), 0x5B5D62, 12));
    // A game box under the overlay.
    EXPECT_TRUE(rgbNear(shot->getPixel32(35, 35), 0x3080E0, 4));
    EXPECT_EQ(watch->windowWidth(), 200);
    // The completion list's highlighted second row.
    EXPECT_TRUE(rgbNear(shot->getPixel32(100, 470 - 80 + 30), 0x6D6D6D, 6));
    renderer->destroy();
}

}  // namespace
