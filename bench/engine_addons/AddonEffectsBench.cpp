// Per-frame costs of the bitmap effects: one wave pass over a character-sized frame, and
// one trail-area redraw (fade plus repaint of N members) of the game's size.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/addons/VxTrailArea.h"
#include "engine/addons/VxWaveEffect.h"
#include "engine/core/VxG.h"
#include "engine/graphics/BitmapCache.h"
#include "platform/bitmap/BitmapData.h"
#include "tests/support/TileEngine.h"

namespace {

void BM_WaveApply(benchmark::State& state) {
    const auto mode = static_cast<vx::VxWaveMode>(state.range(0));
    vx::VxWaveEffect wave(mode, 10);
    auto frame = platform::BitmapData::create(400, 400, true, 0xFF336699);
    for (auto _ : state) {
        wave.update(1.0 / 60);
        // Each pass gets a fresh clone, so copying the 400 x 400 frame is part of the measured
        // time.
        auto out = wave.apply(frame->clone());
        benchmark::DoNotOptimize(out->data());
    }
    wave.destroy();
}
BENCHMARK(BM_WaveApply)->Arg(int(vx::VxWaveMode::ALL))->Arg(int(vx::VxWaveMode::START))->Unit(benchmark::kMicrosecond);

void BM_TrailAreaRedraw(benchmark::State& state) {
    vx::test::resetTileEngine(1280, 720);
    auto area = vx::VxSprite::create<vx::VxTrailArea>(0, 0, 0, 0, 0.8, 1);
    for (int i = 0; i < state.range(0); ++i) {
        // The steps scatter the squares: member 15 lands at x 555 and y 145 (795 % 650). The
        // moduli keep each 64-pixel square, before rotation, inside 1280 x 720.
        auto member = vx::VxSprite::create(i * 37 % 1200, i * 53 % 650);
        member->makeGraphic(64, 64, 0xFFCC4422, true);
        member->set_angle(i * 15);
        area->add(member);
    }
    for (auto _ : state) area->draw();
    // The inverted rate is the measured time divided by the member redraws: 100 iterations with 16
    // members taking 0.8 s give 0.8 / 1600 = 0.0005 s.
    state.counters["per_member"] =
        benchmark::Counter(double(state.iterations()) * double(state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    area->destroy();
    // The engine state and the bitmap cache are global, so both are reset for whichever benchmark
    // runs next.
    vx::VxG::resetForTests();
    vx::BitmapCache::instance().reset();
}
BENCHMARK(BM_TrailAreaRedraw)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
