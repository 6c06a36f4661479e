/*
 * Sets up an engine around a stage without real time, with its images written to a temporary
 * folder. Tests send pointer events to the stage with moveTo and mouse, then call step, which lets
 * the inputs pick them up before the button updates. A recorded button adds one letter to the
 * shared events string for each callback, so a test can compare the whole order of events at once.
 * The engine, assets, bitmap cache and clock are global, so they are reset between tests.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/VxG.h"
#include "engine/game/VxGame.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/input/mouse/VxMouse.h"
#include "engine/ui/buttons/VxButton.h"
#include "engine/ui/buttons/VxSpriteButton.h"
#include "platform/assets/Assets.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/Png.h"
#include "platform/display/InputEvents.h"
#include "platform/display/Stage.h"
#include "platform/time/Clock.h"
#include "tests/support/TempFolder.h"

// A running game on a 640 x 360 stage with a manual clock, and an asset folder holding
// the default button image (three 80 x 20 frames of grey 192, 211 and 161).
class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        vx::VxG::resetForTests();
        platform::setClock(clock);
        platform::Assets::reset();
        auto image = platform::BitmapData::create(80, 60, true, 0);
        const uint32_t faces[3] = {0xFFC0C0C0, 0xFFD3D3D3, 0xFFA1A1A1};
        // Frame i starts at y = 20 * i, so the faces fill the 60 px height from top to bottom in
        // the order of the array.
        for (int i = 0; i < 3; ++i) image->fillRect(platform::Rectangle{0, 20.0 * i, 80, 20}, faces[i]);
        writePng("vx/images/ui/button.png", *image);
        writePng("vx/images/ui/wide.png", *platform::BitmapData::create(120, 20, true, 0xFF0000FF));
        platform::Assets::setBaseFolder(root_.path());
        game = vx::VxGame::make(*stage, 0, 0, nullptr, 1, 60, 60, true);
        stage->addChild(game);
    }
    // Clears the global state so that no cached image or asset reaches the next test, and puts a
    // system clock in place of the manual one.
    void TearDown() override {
        vx::VxG::resetForTests();
        vx::BitmapCache::instance().reset();
        platform::Assets::reset();
        platform::setClock(std::make_shared<platform::SystemClock>());
    }

    void writePng(const std::string& id, const platform::BitmapData& bitmap) {
        auto path = root_.path() / id;
        // The id contains folders, and ofstream creates only the file, not the path to it.
        std::filesystem::create_directories(path.parent_path());
        auto png = platform::encodePng(bitmap);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
    }

    // One engine step as the loop runs it: inputs first, then the button.
    template <class B>
    void step(B& button) {
        // With the two calls swapped, the button would react to the pointer state of the step
        // before.
        vx::VxG::inputs->update();
        button.update(1.0 / 60);
    }
    void moveTo(double x, double y) { stage->sendMouseMove(x, y); }
    void mouse(platform::MouseButton b, bool down) {
        // The event is sent at the pointer's current position, so a test calls moveTo before it
        // presses.
        stage->sendMouseButton(b, down, stage->pointerX(), stage->pointerY());
    }

    // Records the four events of a button as letters: U(p), D(own), O(ver), X (out).
    template <class B>
    void record(B& button) {
        // The callbacks capture the fixture and append to events without clearing it. Tests that
        // loop over several buttons have to clear the string themselves.
        button.onUp->callback = [this] { events += "U"; };
        button.onDown->callback = [this] { events += "D"; };
        button.onOver->callback = [this] { events += "O"; };
        button.onOut->callback = [this] { events += "X"; };
    }

    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(640, 360);
    std::shared_ptr<vx::VxGame> game;
    vx::test::TempFolder root_{"vexo-button"};
    std::string events;
};
