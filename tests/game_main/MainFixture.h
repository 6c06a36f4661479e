#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "platform/app/HarnessHooks.h"
#include "platform/assets/Assets.h"
#include "platform/display/Event.h"
#include "platform/display/Stage.h"
#include "platform/sound/SoundSystem.h"
#include "platform/sound/VirtualSoundBackend.h"
#include "platform/store/SharedObject.h"
#include "platform/store/StorageRoot.h"
#include "platform/text/Font.h"
#include "platform/time/Clock.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/controls/PlayerSettings.h"
#include "sourceQRV/data/GameRoot.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/main/Main.h"
#include "sourceQRV/menus/MainMenuState.h"
#include "sourceQRV/menus/TitleState.h"
#include "sourceQRV/scoring/Highscore.h"
#include "tests/support/GameStatics.h"
#include "tests/support/TempFolder.h"
#include "video/handler/GlobalVideo.h"

namespace game::test {

// The game root over the generated pack: the working folder is the pack's (where the
// probe video lies), a scratch save folder, a manual clock, virtual sound and the
// engine's statics fresh for each test.
class MainTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        fs::create_directories(scratch / "save" / "bramblecat42");
        oldFolder = fs::current_path();
        fs::current_path(VEXO_ASSET_TREE);
        platform::setStorageRoot(scratch / "save");
        platform::SharedObject::forgetAll();
        game::testing::resetGameStatics();
        platform::Assets::setBaseFolder(VEXO_ASSET_TREE);
        platform::FontLibrary::setAssetRoot(VEXO_ASSET_TREE);
        platform::SoundSystem::instance().setBackend(std::make_shared<platform::VirtualSoundBackend>());
        platform::setClock(clock);
        vx::VxG::resetForTests();
        game::testing::resetGameStatics();
        vx::traceFunction() = [](const std::string&, const vx::TracePosition&) {};
    }
    void TearDown() override {
        vx::traceFunction() = vx::standardTrace;
        if (auto root = stage.numChildren() > 0 ? stage.getChildPtrAt(0) : nullptr) stage.removeChild(root.get());
        vx::VxG::resetForTests();
        game::testing::resetGameStatics();
        platform::SharedObject::forgetAll();
        platform::setStorageRoot({});
        platform::SoundSystem::instance().reset();
        platform::setClock(nullptr);
        platform::resetHarnessHooks();
        std::filesystem::current_path(oldFolder);
    }
    // Between the cases of one test: the engine, the game's statics and the opened stores afresh.
    static void freshGame() {
        vx::VxG::resetForTests();
        game::testing::resetGameStatics();
        platform::SharedObject::forgetAll();
    }
    // Settings the game's store holds when the title screen binds it.
    void storeSettings(const std::string& dataJson) {
        std::ofstream(scratch / "save" / "bramblecat42" / "tamble.sol") << R"({"vxsol":1,"data":)" << dataJson << "}";
    }
    // Frame events on the manual clock, one period of the stage's frame rate apart.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock->advance(1000.0 / stage.frameRate());
            platform::Stage::broadcast(platform::Event::ENTER_FRAME);
        }
    }

    const vx::test::TempFolder temp{"vexo-game-main"};
    const std::filesystem::path& scratch = temp.path();
    std::filesystem::path oldFolder;
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::Stage stage{1280, 720};
};

}  // namespace game::test
