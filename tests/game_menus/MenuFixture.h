/*
 * Provides the ground the menu tests stand on: a game that advances one frame at a time when a
 * test asks for it. A test calls start with its first screen, then moves on with press, runUntil
 * or the driver, and reads the outcome from current, traced and the game's statics. Those statics
 * are shared by the whole process, so they are reset both before and after a test.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/input/keyboard/VxKeyboard.h"
#include "platform/assets/Assets.h"
#include "platform/display/Stage.h"
#include "platform/sound/SoundSystem.h"
#include "platform/sound/VirtualSoundBackend.h"
#include "platform/text/Font.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/beat/VexoEngineData.h"
#include "sourceQRV/controls/PlayerSettings.h"
#include "sourceQRV/data/GameRoot.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/menus/MainMenuState.h"
#include "sourceQRV/menus/StoryMenuState.h"
#include "sourceQRV/menus/TitleState.h"
#include "sourceQRV/play/PlayState.h"
#include "sourceQRV/scoring/Highscore.h"
#include "tests/engine_addons/TransitionFixture.h"
#include "tests/support/GameStatics.h"

namespace game {

// The menus in a real game loop over the generated pack: manual clock, virtual sound,
// player one's keyboard, settings in memory and the trace lines kept.
class MenuTest : public ::testing::Test {
protected:
    // The reset comes first, since it would undo what follows. The save is bound to an empty
    // record before initSave, so the defaults are written there and not into a player's settings.
    void SetUp() override {
        game::testing::resetGameStatics();
        platform::Assets::setBaseFolder(VEXO_ASSET_TREE);
        platform::FontLibrary::setAssetRoot(VEXO_ASSET_TREE);
        platform::SoundSystem::instance().setBackend(std::make_shared<platform::VirtualSoundBackend>());
        GameSave::bind(platform::Dynamic::record(), [] { return true; });
        VexoEngineData::initSave();
        vx::traceFunction() = [this](const std::string& line, const vx::TracePosition&) { traces.push_back(line); };
    }
    // The trace function holds `this`, so it must be replaced before the fixture is destroyed.
    void TearDown() override {
        vx::traceFunction() = vx::standardTrace;
        game::testing::resetGameStatics();
    }

    void start(std::shared_ptr<vx::VxState> first) {
        driver.start(stage, std::move(first));
        PlayerSettings::init();
        driver.frame();
    }
    std::string current() const {
        auto state = vx::VxG::get_state();
        return state ? state->className() : "";
    }
    // Runs frames until the current screen is `name` (at most `limit`); true when reached.
    bool runUntil(const std::string& name, int limit = 300) {
        // The name is checked before each frame, so no frame runs when the screen is already
        // current.
        for (int i = 0; i < limit && current() != name; ++i) driver.frame();
        return current() == name;
    }
    // Takes two frames, one with the key down and one with it up. Without the second, pressing the
    // same key again would look like holding it.
    void press(int32_t key) {
        vx::VxG::keys->updateKeyStates(key, true);
        driver.frame();
        vx::VxG::keys->updateKeyStates(key, false);
        driver.frame();
    }
    bool traced(const std::string& part) const {
        for (const auto& line : traces)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    vxtest::GameDriver driver;
    platform::Stage stage{1280, 720};
    std::vector<std::string> traces;
};

}  // namespace game
