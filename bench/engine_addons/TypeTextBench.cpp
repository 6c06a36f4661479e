// Starting a typewriter text of N words in a dialogue-sized box: the line breaks come from
// one layout of the text, so the time grows with the text, not with its square.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/addons/VxTypeText.h"
#include "engine/core/VxG.h"
#include "engine/graphics/BitmapCache.h"
#include "tests/support/TileEngine.h"

namespace {

void BM_TypeTextStart(benchmark::State& state) {
    vx::test::resetTileEngine(1280, 720);
    std::string words;
    for (int i = 0; i < state.range(0); ++i) words += "word" + std::to_string(i % 10) + " ";
    auto text = vx::VxSprite::create<vx::VxTypeText>(0, 0, 800, words, 32);
    for (auto _ : state) {
        text->resetText(words);
        text->start(0.05);
    }
    state.counters["per_word"] = benchmark::Counter(double(state.iterations()) * double(state.range(0)),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    text->destroy();
    vx::VxG::resetForTests();
    vx::BitmapCache::instance().reset();
}
BENCHMARK(BM_TypeTextStart)->Arg(20)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
