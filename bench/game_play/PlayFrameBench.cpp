// One song-play frame (update and draw, recording backend) on a dense 5,000-note chart,
// and the creation of the song screen on that chart.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/addons/VxTransitionableState.h"
#include "engine/core/VxG.h"
#include "engine/game/VxGame.h"
#include "engine/graphics/BitmapCache.h"
#include "platform/assets/Assets.h"
#include "platform/display/Stage.h"
#include "platform/sound/SoundSystem.h"
#include "platform/sound/VirtualSoundBackend.h"
#include "platform/text/Font.h"
#include "platform/time/Clock.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/beat/VexoEngineData.h"
#include "sourceQRV/chart/Section.h"
#include "sourceQRV/chart/Song.h"
#include "sourceQRV/controls/PlayerSettings.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/play/PlayState.h"

namespace {

using game::PlayState;

// 5,000 notes, one every 22 ms on both sides with some holds: about as dense as the
// one-spawn-per-frame rule lets a 60 fps screen keep up with.
game::ChartSong denseChart() {
    auto sections = platform::Dynamic::array();
    const int perSection = 125;
    for (int s = 0; s < 40; ++s) {
        auto section = game::Section::create();
        section.set("mustHitSection", s % 2 == 0);
        auto entries = platform::Dynamic::array();
        for (int n = 0; n < perSection; ++n) {
            auto entry = platform::Dynamic::array();
            entry.push((s * perSection + n) * 22.0);
            entry.push(n % 8);
            entry.push(n % 25 == 0 ? 300.0 : 0.0);
            entries.push(entry);
        }
        section.set("sectionNotes", entries);
        sections.push(section);
    }
    game::ChartSong chart = game::Song::create("Tutorial", sections, 100);
    chart.record.set("needsVoices", false);
    return chart;
}

// The game loop over the pack, headless: manual clock, virtual sound, recording backend.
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
        PlayState::SONG = std::make_shared<game::ChartSong>(denseChart());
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
    void start(std::shared_ptr<PlayState> first) {
        game = vx::VxGame::make(
            stage, 0, 0, [first] { return first; }, 1, 60, 60, true);
        stage.addChild(game);
        game::PlayerSettings::init();
    }
    void frame(double ms = 1000.0 / 60) {
        clock->advance(ms);
        platform::SoundSystem::instance().update();
        platform::Stage::broadcast(platform::Event::ENTER_FRAME);
    }
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::Stage stage{1280, 720};
    std::shared_ptr<vx::VxGame> game;
};

void BM_SongPlayFrame(benchmark::State& state) {
    Loop loop;
    auto screen = std::make_shared<PlayState>();
    loop.start(screen);
    // Into the dense part: the countdown, then eight seconds of song.
    while (game::Conductor::songPosition < 8000) loop.frame();
    for (auto _ : state) loop.frame();
    state.counters["notes_on_screen"] = screen->notes ? screen->notes->countLiving() : 0;
}
// 600 frames: ten seconds of song per repetition, well before its end.
BENCHMARK(BM_SongPlayFrame)->Iterations(600)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

void BM_CreateSongScreen(benchmark::State& state) {
    Loop loop;
    loop.start(std::make_shared<PlayState>());
    loop.frame();
    for (auto _ : state) {
        auto screen = std::make_shared<PlayState>();
        vx::VxG::switchState(screen);
        loop.frame();
        benchmark::DoNotOptimize(screen->unspawnNotes.size());
    }
}
BENCHMARK(BM_CreateSongScreen)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
