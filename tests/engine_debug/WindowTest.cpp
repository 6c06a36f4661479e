/*
 * Checks the debugger's windows: size limits, dragging, resizing, remembered visibility and what
 * remains after they are destroyed or freed, followed by the built-in icons, the tracker window
 * and the log styles. Most window tests call the fixture's open(), which shows a window, puts it
 * on the stage and runs a frame before any input is sent. Windows without a close button take ids
 * in the order they are made, and the id picks the slot where visibility is saved, so the creation
 * order matters in the tests that check ids or saved state.
 */
#include <gtest/gtest.h>

#include "DebugStage.h"
#include "engine/debug/DebuggerIcons.h"
#include "engine/debug/LogStyle.h"
#include "engine/debug/Watch.h"
#include "platform/assets/EmbeddedResources.h"
#include "platform/bitmap/Png.h"

using vx::debug::Window;

namespace {

class WindowTest : public debugTest::DebugStage {
protected:
    std::shared_ptr<Window> open(double x, double y, double w, double h,
                                 std::optional<platform::Rectangle> bounds = std::nullopt) {
        auto window = std::make_shared<Window>("Panel", nullptr, w, h, true, bounds);
        // The starting visibility comes from the saved settings, so the window is shown explicitly
        // here.
        window->setVisible(true);
        stage->addChild(window);
        window->reposition(x, y);
        frame();
        return window;
    }
};

TEST_F(WindowTest, SizesAreAbsoluteTruncatedAndClamped) {
    struct Case {
        double w, h;
        int expectW, expectH;
    } cases[] = {{-300, 200.9, 300, 200}, {10, 10, 50, 30}, {800, 900, 400, 300}};
    auto window = open(0, 0, 100, 100, platform::Rectangle{0, 0, 400, 300});
    for (const Case& c : cases) {
        window->resize(c.w, c.h);
        EXPECT_EQ(window->windowWidth(), c.expectW) << c.w;
        EXPECT_EQ(window->windowHeight(), c.expectH) << c.h;
    }
}

TEST_F(WindowTest, DragsByTheTitleBarAndStaysInBounds) {
    auto window = open(100, 100, 200, 120, platform::Rectangle{0, 0, 640, 480});
    // The press grabs the title bar 10 right of and 5 below the window's corner, and the drag
    // keeps that offset. At (600, 300) the corner would be at (590, 295), but x stops at 640 - 200
    // = 440. The y value fits, since it may go up to 480 - 120 = 360.
    press(110, 105);
    EXPECT_TRUE(window->dragging());
    move(160, 205);
    move(600, 300);                      // keeps following once the pointer leaves the window
    EXPECT_DOUBLE_EQ(window->x(), 440);  // bounds right - width
    EXPECT_DOUBLE_EQ(window->y(), 295);
    release(600, 300);
    move(10, 10);
    EXPECT_FALSE(window->dragging());
    EXPECT_DOUBLE_EQ(window->x(), 440);
}

TEST_F(WindowTest, ResizesByTheHandleAndNotByTheBody) {
    auto window = open(50, 50, 200, 120);
    press(120, 120);  // body: neither drag nor resize
    EXPECT_FALSE(window->dragging());
    EXPECT_FALSE(window->resizing());
    release(120, 120);
    // The lower right corner is at (250, 170), so this point lies 3 inside it. The pointer then
    // travels 50 right and 20 down, which turns 200 by 120 into 250 by 140 while the window's x
    // stays put.
    press(247, 167);  // the grip in the lower right corner
    EXPECT_TRUE(window->resizing());
    move(297, 187);
    release(297, 187);
    EXPECT_EQ(window->windowWidth(), 250);
    EXPECT_EQ(window->windowHeight(), 140);
    EXPECT_DOUBLE_EQ(window->x(), 50);
}

TEST_F(WindowTest, VisibilityIsKeptInTheStore) {
    {
        auto first = open(0, 0, 100, 100);
        auto second = open(0, 0, 100, 100);
        EXPECT_EQ(second->id(), 1);
        // Hiding the window writes false to slot 1 of the saved settings.
        second->setVisible(false);
    }
    restart();
    // The titles differ from the earlier "Panel" on purpose: a slot is found by creation order,
    // not by title. The second window made after the restart therefore starts hidden.
    auto first = std::make_shared<Window>("A");
    auto second = std::make_shared<Window>("B");
    EXPECT_TRUE(first->visible());
    EXPECT_FALSE(second->visible());
    // Past the ten saved slots a window starts hidden until it is shown once.
    std::vector<std::shared_ptr<Window>> more;
    // These nine windows take ids 2 to 10. The saved slots are 0 to 9, so only the last window
    // falls outside them.
    for (int i = 2; i <= 10; ++i) more.push_back(std::make_shared<Window>("W"));
    EXPECT_FALSE(more.back()->visible());
    more.back()->setVisible(true);
    // Showing the window extended the saved list to index 10.
    EXPECT_TRUE(vx::VxG::save->data.get("windowSettings").at(10).asBool());
    // A closable window has no slot.
    auto closable = std::make_shared<Window>("C", nullptr, 0, 0, true, std::nullopt, true);
    EXPECT_EQ(closable->id(), -1);
    // The count covers A, B and the nine others; the closable window did not add to it.
    EXPECT_EQ(Window::WINDOW_AMOUNT, 11);
}

TEST_F(WindowTest, StageListenersEndWithTheWindow) {
    std::weak_ptr<Window> gone;
    {
        auto window = open(0, 0, 100, 100);
        gone = window;
        EXPECT_TRUE(stage->hasEventListener("mouseMove"));
        // destroy() is not called here. Leaving the stage and the end of the scope must be enough
        // to free the window, so its stage listeners may not keep it alive and must go when it
        // does.
        stage->removeChild(window.get());
    }
    EXPECT_TRUE(gone.expired());
    EXPECT_FALSE(stage->hasEventListener("mouseMove"));
    EXPECT_FALSE(stage->hasEventListener("mouseUp"));
    move(20, 20);  // no listener left to reach the freed window
}

TEST_F(WindowTest, ADestroyedWindowStaysSafeToTouch) {
    auto window = open(0, 0, 100, 100);
    window->destroy();
    // Resizing still updates the stored size after destroy(), although the window's parts are
    // gone.
    window->resize(120, 80);
    EXPECT_EQ(window->windowWidth(), 120);
    window->reposition(5, 5);
    window->toggleVisible();
    window->destroy();
}

TEST_F(WindowTest, UnboundedSizeAndTheCloseButtonLeftAfterDestroy) {
    auto window = std::make_shared<Window>("C", nullptr, 100, 80, false, std::nullopt, true);
    // This is close to the largest double and serves as "no limit". Bounds replace it with their
    // own size, and clearing them brings it back.
    EXPECT_EQ(window->maxSize.x, 1.79e+308);
    EXPECT_EQ(window->maxSize.y, 1.79e+308);
    window->updateBounds(platform::Rectangle{0, 0, 400, 300});
    EXPECT_EQ(window->maxSize.x, 400);
    window->updateBounds(std::nullopt);
    EXPECT_EQ(window->maxSize.y, 1.79e+308);

    ASSERT_EQ(window->numChildren(), 5);  // shadow, background, header, title, close button
    auto* closeButton = window->getChildAt(4);
    // The other four children are removed, so the close button moves from index 4 to 0. The raw
    // pointer stays valid because the window still holds the button as a child.
    window->destroy();
    ASSERT_EQ(window->numChildren(), 1);
    EXPECT_EQ(window->getChildAt(0), closeButton);
}

TEST_F(WindowTest, EveryIconDecodesFromTheBuiltInTable) {
    // Side of each square icon, in the order of the table.
    const int sides[] = {11, 11, 11, 8, 11, 11, 11, 11, 11, 11, 12, 10, 11, 11, 11, 11, 10, 10, 10, 10, 11, 10, 10};
    // An icon added to the table stops the build until its side is listed above, in the same
    // position.
    static_assert(std::size(sides) == std::size(vx::debug::kAllIconResources));
    for (std::size_t i = 0; i < std::size(sides); ++i) {
        const char* name = vx::debug::kAllIconResources[i];
        auto bytes = platform::EmbeddedResources::find(name);
        ASSERT_TRUE(bytes) << name;
        // A PNG opens with an 8-byte signature, 8 bytes of chunk length and type, and 4 bytes each
        // for width and height, which puts the bit depth at offset 24 and the colour type at 25.
        // The length must be asserted first, or the two reads could run past the end.
        ASSERT_GT(bytes->size(), 26u) << name;
        EXPECT_EQ((*bytes)[24], 8) << name << ": 8 bits per channel";
        EXPECT_EQ((*bytes)[25], 6) << name << ": with alpha";
        auto image = platform::decodePng(bytes->data(), bytes->size());
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->width(), sides[i]) << name;
        EXPECT_EQ(image->height(), sides[i]) << name;
    }
    EXPECT_EQ(vx::debug::GraphicCloseButton().width(), 8);
    EXPECT_EQ(vx::debug::GraphicWindowHandle().height(), 10);
    vx::debug::GraphicVx logo;
    EXPECT_EQ(logo.width(), 12);
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x)
            ASSERT_EQ(logo.getPixel32(x, y) >> 24, 0xFFu) << "the logo is opaque at " << x << "," << y;

    // An icon class can be pointed at another resource; icons made before keep their image.
    vx::debug::GraphicCloseButton before;
    vx::debug::GraphicCloseButton::resourceName = vx::debug::icon_resources::GraphicVx;
    EXPECT_EQ(vx::debug::GraphicCloseButton().width(), 12);
    EXPECT_EQ(vx::debug::GraphicArrowLeft().width(), 11) << "one class's name only";
    // The name is static, so it is put back for whatever runs later in the same process.
    vx::debug::GraphicCloseButton::resourceName = vx::debug::icon_resources::GraphicCloseButton;
    EXPECT_EQ(before.width(), 8);
}

TEST_F(WindowTest, ATrackerIsAPlainRememberedWindow) {
    auto tracker = std::make_shared<vx::debug::Tracker>("Tracker");
    EXPECT_EQ(tracker->id(), 0);
    // The minimum size applies only on resize: a window made without a size stays at 0 until
    // resize(10, 10) raises its width to 50.
    EXPECT_EQ(tracker->windowWidth(), 0);
    tracker->resize(10, 10);
    EXPECT_EQ(tracker->windowWidth(), 50);
    // Unset lists print as null, and the class name is not part of the text.
    EXPECT_EQ((vx::debug::TrackerProfile{"VxSprite", std::nullopt, std::nullopt}.toString()),
              "(variables: null | extensions: null)");
}

TEST(LogStyle, SharedStylesAndDefaults) {
    using vx::debug::LogStyle;
    LogStyle plain;
    EXPECT_EQ(plain.prefix, LogStyle::NORMAL.prefix);
    EXPECT_EQ(plain.color, LogStyle::NORMAL.color);
    EXPECT_EQ(LogStyle::CONSOLE.prefix, "> ");
    EXPECT_EQ(LogStyle::WARNING.errorSound, "vx/sounds/beep");
    EXPECT_TRUE(LogStyle::ERROR.openConsole);
    // An unset sound tests as false, unlike WARNING's, which holds a resource path.
    EXPECT_FALSE(LogStyle::NOTICE.errorSound);
}

}  // namespace
