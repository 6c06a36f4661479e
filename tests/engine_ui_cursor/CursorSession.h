#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/VxG.h"
#include "engine/game/VxGame.h"
#include "engine/gamepad/VxGamepad.h"
#include "engine/gamepad/VxGamepadManager.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/ui/cursor/VxUICursor.h"
#include "engine/ui/layout/VxUI.h"
#include "engine/ui/state/VxUIState.h"
#include "engine/ui/util/FontFixer.h"
#include "engine/ui/util/VxUILayoutText.h"
#include "platform/assets/Assets.h"
#include "platform/display/Stage.h"
#include "platform/gamepad/GameInput.h"
#include "platform/time/Clock.h"
#include "tests/support/TempFolder.h"

namespace cursortest {

// A UI screen with a cursor over the layout "cursor_test" that logs every event with the id
// of the widget it concerns ("cursor_jump:b", "click_button:a", "cursor_jump:-").
class CursorScreen : public vx::VxUIState {
public:
    CursorScreen() {
        _makeCursor = true;
        _xml_id = "cursor_test";
    }
    void getEvent(const std::string& name, const std::shared_ptr<platform::Object>& sender, const platform::Dynamic&,
                  const platform::Dynamic&) override {
        auto widget = std::dynamic_pointer_cast<vx::IVxUIWidget>(sender);
        log.push_back(name + ":" + (widget ? widget->name : std::string("-")));
    }
    std::vector<std::string> log;
};

// Raw controls of the virtual XInput pad.
namespace xpad {
constexpr int A = 6, DPAD_UP = 17, DPAD_DOWN = 18, DPAD_LEFT = 19, DPAD_RIGHT = 20;
}

// A running game on a 1280 x 720 stage and a manual clock whose first screen is a
// CursorScreen over the given layout; keys, mouse and a virtual pad are sent to the stage.
class CursorSession : public ::testing::Test {
protected:
    void start(const std::string& layoutXml) {
        vx::VxG::resetForTests();
        platform::Assets::reset();
        vx::FontFixer::reset();
        std::filesystem::create_directories(root / "assets/xml");
        std::ofstream(root / "assets/xml/cursor_test.xml") << layoutXml;
        // The widgets' default skins and the pointer images.
        std::filesystem::copy(std::string(VEXO_ASSET_TREE) + "/vx", root / "vx",
                              std::filesystem::copy_options::recursive);
        platform::Assets::setBaseFolder(root);
        platform::setClock(clock);
        screen = std::make_shared<CursorScreen>();
        game = vx::VxGame::make(
            *stage, 0, 0, [s = screen] { return s; }, 1, 60, 60, true);
        stage->addChild(game);
        auto pads = vx::VxGamepadManager::create(padDevices);
        vx::VxG::inputs->replace(vx::VxG::gamepads, pads);
        vx::VxG::gamepads = pads;
        frame();
        ASSERT_TRUE(screen->cursor);
        screen->log.clear();
    }
    void TearDown() override {
        screen = nullptr;
        game = nullptr;
        vx::VxG::resetForTests();
        vx::BitmapCache::instance().reset();
        vx::FontFixer::reset();
        platform::Assets::reset();
        platform::setClock(std::make_shared<platform::SystemClock>());
    }

    void frame() {
        clock->advance(1000.0 / 60);
        platform::Stage::broadcast(platform::Event::ENTER_FRAME);
    }
    // Down in one frame, up in the next.
    void tap(int32_t code, platform::KeyModifiers mods = {}) {
        stage->sendKey(true, code, 0, mods);
        frame();
        stage->sendKey(false, code, 0, mods);
        frame();
    }
    void padTap(int control) {
        pad->device()->setControlValue(control, 1);
        frame();
        pad->device()->setControlValue(control, 0);
        frame();
    }
    void connectPad() {
        auto device = padDevices->connect("Xbox 360 Controller");
        vx::VxG::gamepads->update();
        pad = vx::VxG::gamepads->_gamepads.at(static_cast<std::size_t>(padDevices->indexOf(device)));
    }

    vx::VxUICursor& cursor() { return *screen->cursor; }
    std::string current() {
        auto widget = std::dynamic_pointer_cast<vx::IVxUIWidget>(cursor().getCurrentWidget());
        return widget ? widget->name : "-";
    }
    // Takes the log so far.
    std::vector<std::string> events() { return std::exchange(screen->log, {}); }

    const vx::test::TempFolder temp{"vexo-cursor"};
    const std::filesystem::path& root = temp.path();
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1280, 720);
    std::shared_ptr<platform::GameInput> padDevices = platform::GameInput::create();
    std::shared_ptr<vx::VxGamepad> pad;
    std::shared_ptr<CursorScreen> screen;
    std::shared_ptr<vx::VxGame> game;
};

}  // namespace cursortest
