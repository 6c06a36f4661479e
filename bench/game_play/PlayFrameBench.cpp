// One song-play frame (update and draw, recording backend) on a dense 5,000-note chart,
// and the creation of the song screen on that chart.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/game_play/SongBenchLoop.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/chart/Section.h"
#include "sourceQRV/chart/Song.h"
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

// The loop at 60 frames a second on the dense chart.
struct Loop : bench::SongBenchLoop {
    Loop() { PlayState::SONG = std::make_shared<game::ChartSong>(denseChart()); }
    void start(std::shared_ptr<PlayState> first) { SongBenchLoop::start(std::move(first), 60); }
    void frame() { SongBenchLoop::frame(1000.0 / 60); }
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
