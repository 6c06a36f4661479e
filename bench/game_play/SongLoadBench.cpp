// From accepting a song to the song screen's first frame, as free play takes it: the menu's
// fade-out (0.7 s of frames, while the song's files decode ahead), the switch and the first
// frame. The figure of note is the longest frame's main-thread processor time, against
// the frames before it (recording backend: no GL).
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <memory>

#include "engine/addons/VxTransitionableState.h"
#include "engine/core/VxG.h"
#include "engine/game/VxGame.h"
#include "engine/game/VxState.h"
#include "engine/graphics/BitmapCache.h"
#include "platform/assets/AssetPrefetch.h"
#include "platform/assets/Assets.h"
#include "platform/display/Stage.h"
#include "platform/sound/SoundSystem.h"
#include "platform/sound/VirtualSoundBackend.h"
#include "platform/text/Font.h"
#include "platform/time/Clock.h"
#include "sourceQRV/beat/VexoEngineData.h"
#include "sourceQRV/chart/Song.h"
#include "sourceQRV/controls/PlayerSettings.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/play/LoadingState.h"
#include "sourceQRV/play/PlayState.h"

namespace {

using game::PlayState;

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct Loop {
    Loop() {
        vx::VxG::resetForTests();
        vx::VxTransitionableState::resetStatics();
        platform::setClock(clock);
        platform::Assets::reset();
        platform::Assets::setBaseFolder(VEXO_ASSET_TREE);
        platform::FontLibrary::setAssetRoot(VEXO_ASSET_TREE);
        game::Paths::reset();
        PlayState::resetStatics();
        platform::SoundSystem::instance().setBackend(std::make_shared<platform::VirtualSoundBackend>());
        game::GameSave::bind(platform::Dynamic::record(), [] { return true; });
        game::VexoEngineData::initSave();
        game::GameSave::set("botplay", true);
    }
    ~Loop() {
        game::PlayerSettings::reset();
        PlayState::resetStatics();
        vx::VxG::resetForTests();
        vx::BitmapCache::instance().reset();
        platform::SoundSystem::instance().reset();
        game::GameSave::reset();
        platform::Assets::reset();
        platform::setClock(std::make_shared<platform::SystemClock>());
    }
    // One frame at 120 fps; its main-thread processor milliseconds.
    double frame() {
        const double start = threadCpuMs();
        clock->advance(1000.0 / 120);
        platform::SoundSystem::instance().update();
        platform::Stage::broadcast(platform::Event::ENTER_FRAME);
        return threadCpuMs() - start;
    }
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::Stage stage{1280, 720};
    std::shared_ptr<vx::VxGame> game;
};

// Frames of free play's fade before the switch.
constexpr int kFadeFrames = 84;

void BM_AcceptToFirstSongFrame(benchmark::State& state) {
    Loop loop;
    loop.game = vx::VxGame::make(
        loop.stage, 0, 0, [] { return std::make_shared<vx::VxState>(); }, 1, 120, 120, true);
    loop.stage.addChild(loop.game);
    game::PlayerSettings::init();
    loop.frame();
    double longest = 0, fadeLongest = 0, switchFrame = 0;
    for (auto _ : state) {
        PlayState::SONG = std::make_shared<game::ChartSong>(game::Song::loadFromJson("bopeebo-hard", "bopeebo"));
        const double accept = threadCpuMs();
        auto screen = game::LoadingState::getNextState(std::make_shared<PlayState>(), false);
        double acceptMs = threadCpuMs() - accept;
        for (int i = 0; i < kFadeFrames; ++i) acceptMs = std::max(acceptMs, loop.frame());
        vx::VxG::switchState(screen);
        const double built = loop.frame();
        const double first = loop.frame();
        fadeLongest = std::max(fadeLongest, acceptMs);
        switchFrame = std::max(switchFrame, built);
        longest = std::max({longest, acceptMs, built, first});
        state.PauseTiming();
        vx::VxG::switchState(std::make_shared<vx::VxState>());
        loop.frame();
        state.ResumeTiming();
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["fade_longest_ms"] = fadeLongest;
    state.counters["switch_frame_ms"] = switchFrame;
}
BENCHMARK(BM_AcceptToFirstSongFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
