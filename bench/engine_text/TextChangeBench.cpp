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

// A text set to N letters in lines of 80 and drawn: the field lays out and draws at most its
// bounds, so past them the time stays flat.
void BM_HugeTextChange(benchmark::State& state) {
    benchsupport::startTileEngine();
    std::string letters;
    for (int i = 0; i < state.range(0); ++i) letters += (i % 81 == 80) ? '\n' : char('a' + i % 26);
    auto text = vx::VxSprite::create<vx::VxText>(0, 0, 0, "", 16);
    int i = 0;
    for (auto _ : state) {
        letters[0] = char('a' + ++i % 26);
        text->set_text(letters);
        vx::VxG::cameras->lock();
        text->draw();
        vx::VxG::cameras->render();
        vx::VxG::cameras->unlock();
    }
    text->destroy();
    benchsupport::stopEngine();
}
BENCHMARK(BM_HugeTextChange)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
