// Time from process start to the first drawn frame of the title screen: the game
// binary run headless for two frames (start-up; the preloader's frame, at whose end
// the libraries are in and the title is created; the title's first drawn frame; exit).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/support/GameBinary.h"

namespace {

using vexo::bench::runGame;

// The title is drawn first on frame 2: frame 1 is the preloader's.
constexpr const char* kFirstTitleFrame = "2";

void BM_StartToFirstTitleFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    const auto saveDir = (std::filesystem::temp_directory_path() / "vexo-bench-startup").string();
    // The title is created by the end of frame 1 at the latest (checked once, untimed).
    if (runGame({"--headless", "--frames", "1", "--until-screen", "TitleState", "--save-dir", saveDir}) != 0)
        state.SkipWithError("the game binary did not reach the title screen");
    for (auto _ : state) {
        if (runGame({"--headless", "--frames", kFirstTitleFrame, "--save-dir", saveDir}) != 0) {
            state.SkipWithError("the game binary failed");
            break;
        }
    }
    std::filesystem::remove_all(saveDir);
}
BENCHMARK(BM_StartToFirstTitleFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
