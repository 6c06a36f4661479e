// From accepting a song to the song screen's first frame, as free play takes it: the menu's
// fade-out (0.7 s of frames, while the song's files decode ahead), the switch and the first
// frame. The figure of note is the longest frame's main-thread processor time, against
// the frames before it (recording backend: no GL).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "bench/game_play/SongBenchLoop.h"
#include "engine/core/VxG.h"
#include "engine/game/VxState.h"
#include "platform/assets/AssetPrefetch.h"
#include "platform/assets/Assets.h"
#include "sourceQRV/chart/Song.h"
#include "sourceQRV/play/LoadingState.h"
#include "sourceQRV/play/PlayState.h"

namespace {

using game::PlayState;

using bench::threadCpuMs;

// The loop at 120 frames a second, as free play runs.
struct Loop : bench::SongBenchLoop {
    double frame() { return SongBenchLoop::frame(1000.0 / 120); }
};

// Frames of free play's fade before the switch.
constexpr int kFadeFrames = 84;

void BM_AcceptToFirstSongFrame(benchmark::State& state) {
    Loop loop;
    loop.start(std::make_shared<vx::VxState>(), 120);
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
