#pragma once
// The game loop over the pack, headless, for the song-screen benchmarks: manual clock,
// virtual sound, recording backend, botplay.
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/addons/VxTransitionableState.h"
#include "engine/core/VxG.h"
#include "engine/game/VxGame.h"
#include "engine/game/VxState.h"
#include "engine/graphics/BitmapCache.h"
#include "platform/assets/Assets.h"
#include "platform/display/Stage.h"
#include "platform/sound/SoundSystem.h"
#include "platform/sound/VirtualSoundBackend.h"
#include "platform/text/Font.h"
#include "platform/time/Clock.h"
#include "sourceQRV/beat/VexoEngineData.h"
#include "sourceQRV/controls/PlayerSettings.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/play/PlayState.h"

namespace bench {

inline double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct SongBenchLoop {
    // `assetTree`: the folder the assets are read from (the pack's by default).
    explicit SongBenchLoop(const std::filesystem::path& assetTree = VEXO_ASSET_TREE) {
        // What the song screen writes (its offset marker) goes to a folder of the run's own.
        std::filesystem::create_directories(saveDir);
        setenv("VEXO_SAVE_DIR", saveDir.c_str(), 1);
        vx::VxG::resetForTests();
        vx::VxTransitionableState::resetStatics();
        platform::setClock(clock);
        platform::Assets::reset();
        platform::Assets::setBaseFolder(assetTree);
        platform::FontLibrary::setAssetRoot(VEXO_ASSET_TREE);
        game::Paths::reset();
        game::PlayState::resetStatics();
        platform::SoundSystem::instance().setBackend(std::make_shared<platform::VirtualSoundBackend>());
        game::GameSave::bind(platform::Dynamic::record(), [] { return true; });
        game::VexoEngineData::initSave();
        game::GameSave::set("botplay", true);
    }
    ~SongBenchLoop() {
        game::PlayerSettings::reset();
        game::PlayState::resetStatics();
        vx::VxG::resetForTests();
        vx::BitmapCache::instance().reset();
        platform::SoundSystem::instance().reset();
        game::GameSave::reset();
        platform::Assets::reset();
        platform::setClock(std::make_shared<platform::SystemClock>());
        unsetenv("VEXO_SAVE_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(saveDir, ignored);
    }
    SongBenchLoop(const SongBenchLoop&) = delete;
    SongBenchLoop& operator=(const SongBenchLoop&) = delete;

    // The game at `fps` frames a second, on `first`.
    void start(std::shared_ptr<vx::VxState> first, int fps) {
        game = vx::VxGame::make(
            stage, 0, 0, [first] { return first; }, 1, fps, fps, true);
        stage.addChild(game);
        game::PlayerSettings::init();
    }
    // One frame of `ms`; its main-thread processor milliseconds.
    double frame(double ms) {
        const double start = threadCpuMs();
        clock->advance(ms);
        platform::SoundSystem::instance().update();
        platform::Stage::broadcast(platform::Event::ENTER_FRAME);
        return threadCpuMs() - start;
    }

    const std::filesystem::path saveDir =
        std::filesystem::temp_directory_path() / ("vexo-bench-save-" + std::to_string(::getpid()));
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::Stage stage{1280, 720};
    std::shared_ptr<vx::VxGame> game;
};

}  // namespace bench
