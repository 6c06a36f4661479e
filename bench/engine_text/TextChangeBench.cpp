// A score line whose text changes every frame: set the text, then draw it through the
// default camera (which rebuilds its bitmap). The time is that of one change.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/engine_sprite/BenchEngine.h"
#include "engine/camera/CameraFrontEnd.h"
#include "engine/text/VxText.h"

namespace {

std::string scoreLine(int i) {
    return "Score: " + std::to_string(i * 350) + " - Misses: " + std::to_string(i / 7) +
           " - Accuracy: " + std::to_string(90 + i % 10) + "." + std::to_string(i % 100) + "%";
}

void BM_ScoreLineChange(benchmark::State& state) {
    benchsupport::startTileEngine();
    auto text = vx::VxSprite::create<vx::VxText>(0, 0, 0, scoreLine(0), static_cast<int>(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        text->set_text(scoreLine(++i));
        vx::VxG::cameras->lock();
        text->draw();
        vx::VxG::cameras->render();
        vx::VxG::cameras->unlock();
    }
    text->destroy();
    benchsupport::stopEngine();
}
BENCHMARK(BM_ScoreLineChange)->Arg(20)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
