/*
 * Gives debugger tests a world of their own: a 640 by 480 stage, a clock moved by hand and a store
 * in a temporary folder. SetUp swaps these into process-wide state and TearDown puts the defaults
 * back, so the stage exists only between the two. The helpers send mouse input through the stage,
 * as real input would arrive.
 */
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/VxG.h"
#include "engine/debug/TooltipOverlay.h"
#include "engine/debug/Window.h"
#include "engine/save/VxSave.h"
#include "platform/assets/EmbeddedResources.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "platform/store/SharedObject.h"
#include "platform/store/StorageRoot.h"
#include "platform/text/Font.h"
#include "platform/time/Clock.h"
#include "tests/support/BuiltInTable.h"
#include "tests/support/TempFolder.h"

namespace debugTest {

// A stage with the engine store bound in a folder of the test's own, and a scripted mouse.
class DebugStage : public ::testing::Test {
protected:
    void SetUp() override {
        // The icons and the debugger font come from the generated built-in table.
        ASSERT_TRUE(vx::test::useBuiltInTable());
        platform::FontLibrary::setAssetRoot(VEXO_ASSET_TREE);
        // Has to precede save->bind, because the reset makes the services anew and would discard a
        // binding.
        vx::VxG::resetForTests();
        platform::setClock(clock);
        // Set before the store is bound, so that it opens in the test's folder.
        platform::setStorageRoot(root_.path());
        platform::SharedObject::forgetAll();
        vx::VxG::save->bind("vx");
        vx::debug::Window::resetStatics();
        stage = std::make_shared<platform::Stage>(640, 480);
    }
    void TearDown() override {
        // Released first, so that what only the stage holds is destroyed while the services still
        // exist.
        stage.reset();
        vx::debug::Tooltip::reset();
        vx::VxG::resetForTests();
        platform::setClock(std::make_shared<platform::SystemClock>());
        platform::SharedObject::forgetAll();
        platform::setStorageRoot({});
        platform::EmbeddedResources::clear();
    }
    // Opens the store again as a new start would.
    void restart() {
        platform::SharedObject::forgetAll();
        vx::VxG::save->bind("vx");
        vx::debug::Window::resetStatics();
    }
    void frame() { platform::Stage::broadcast("enterFrame"); }
    void move(double x, double y) { stage->sendMouseMove(x, y); }
    void press(double x, double y) {
        stage->sendMouseMove(x, y);
        stage->sendMouseButton(platform::MouseButton::LEFT, true, x, y);
    }
    void release(double x, double y) {
        stage->sendMouseMove(x, y);
        stage->sendMouseButton(platform::MouseButton::LEFT, false, x, y);
    }
    // Moves through the midpoint with the button down, then to the end before letting go: from (0,
    // 0) to (10, 20) it passes (5, 10).
    void dragMouse(double x0, double y0, double x1, double y1) {
        press(x0, y0);
        move((x0 + x1) / 2, (y0 + y1) / 2);
        release(x1, y1);
    }

    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    std::shared_ptr<platform::Stage> stage;

private:
    vx::test::TempFolder root_{"vexo-debug"};
};

}  // namespace debugTest
