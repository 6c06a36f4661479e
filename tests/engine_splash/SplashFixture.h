#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/VxG.h"
#include "engine/game/VxGame.h"
#include "engine/game/VxSplash.h"
#include "engine/game/VxState.h"
#include "platform/assets/Assets.h"
#include "platform/display/Event.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/sound/SoundSystem.h"
#include "platform/sound/VirtualSoundBackend.h"
#include "platform/text/TextField.h"
#include "platform/time/Clock.h"
#include "tests/support/TempFolder.h"

namespace splashtest {

// The game's first real screen: counts its creations.
class FirstScreen : public vx::VxState {
public:
    std::string className() const override { return "FirstScreen"; }
    void create() override { ++created; }
    int created = 0;
};

// A game that shows the splash, on a manual clock and a stage of the given size, with
// the jingle in an asset folder of its own and sound on the virtual backend.
class SplashTest : public ::testing::Test {
protected:
    void SetUp() override {
        vx::VxG::resetForTests();
        platform::setClock(clock);
        platform::SoundSystem::instance().setBackend(std::make_shared<platform::VirtualSoundBackend>());
        std::filesystem::create_directories(root / "vx" / "sounds");
        std::filesystem::copy_file(std::filesystem::path(std::getenv("VEXO_FIXTURES")) / "assets" / "tone.ogg",
                                   root / "vx" / "sounds" / "vx.ogg",
                                   std::filesystem::copy_options::overwrite_existing);
        platform::Assets::reset();
        platform::Assets::setBaseFolder(root);
    }
    void TearDown() override {
        vx::VxG::resetForTests();
        platform::SoundSystem::instance().reset();
        platform::setClock(std::make_shared<platform::SystemClock>());
        platform::Assets::reset();
    }

    // Puts the game on the stage: its first switch shows the splash.
    void start(int width = 1280, int height = 720) {
        stage = std::make_shared<platform::Stage>(width, height);
        game = vx::VxGame::make(
            *stage, 0, 0, [this] { return made.emplace_back(std::make_shared<FirstScreen>()); }, 1, 60, 60, false);
        stage->addChild(game);
    }

    // One platform frame `ms` after the previous one.
    void frame(double ms) {
        clock->advance(ms);
        platform::Stage::broadcast(platform::Event::ENTER_FRAME);
    }

    std::shared_ptr<vx::VxSplash> splash() const {
        return std::dynamic_pointer_cast<vx::VxSplash>(vx::VxG::get_state());
    }

    // Logo parts drawn so far (one fill per part).
    static int partsDrawn(const vx::VxSplash& shown) {
        int fills = 0;
        for (const auto& command : shown._sprite->graphics().commands())
            fills += std::holds_alternative<platform::gfx::BeginFill>(command);
        return fills;
    }

    bool onStage(const std::shared_ptr<platform::DisplayObject>& object) const {
        return object && object->stage() == stage.get();
    }

    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    std::shared_ptr<platform::Stage> stage;
    std::shared_ptr<vx::VxGame> game;
    std::vector<std::shared_ptr<FirstScreen>> made;
    const vx::test::TempFolder temp{"vexo-splash"};
    const std::filesystem::path& root = temp.path();
};

}  // namespace splashtest
