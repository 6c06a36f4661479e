// Creating sprites of one graphic and adding them to one group: the time it takes, and
// the memory each one holds (heap in use from mallinfo2 and the engine's arena; the
// resident set from /proc/self/status, which only grows as it should when the memory run
// is alone: --benchmark_filter=Memory).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <fstream>
#include <memory>
#include <string>

#include "bench/engine_sprite/BenchEngine.h"
#include "engine/core/VxTypedGroup.h"
#include "engine/sprite/VxSprite.h"
#include "engine/util/VxArena.h"

namespace {

using SpriteGroup = vx::VxTypedGroup<vx::VxSprite>;

std::shared_ptr<vx::VxGraphic> bunnyGraphic() {
    return vx::BitmapCache::instance().create(26, 37, 0xFFFFFFFF, false, std::string("bench-bunny"));
}

std::shared_ptr<SpriteGroup> fill(int count, const std::shared_ptr<vx::VxGraphic>& graphic) {
    auto group = std::make_shared<SpriteGroup>();
    for (int i = 0; i < count; ++i) {
        auto sprite = vx::VxSprite::create(i % benchsupport::kWidth, i % benchsupport::kHeight);
        sprite->loadGraphic(graphic);
        group->add(sprite);
    }
    return group;
}

void BM_CreateSpritesIntoGroup(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    benchsupport::startTileEngine();
    auto graphic = bunnyGraphic();
    for (auto _ : state) {
        auto group = fill(count, graphic);
        state.PauseTiming();
        group->destroy();
        group.reset();
        state.ResumeTiming();
    }
    benchsupport::stopEngine();
}
BENCHMARK(BM_CreateSpritesIntoGroup)->Arg(100000)->Unit(benchmark::kMillisecond);

// Resident set in bytes.
double residentBytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

// The C heap in use plus the blocks the engine's arena handed out.
double heapBytes() { return static_cast<double>(mallinfo2().uordblks + vx::VxArena::bytesInUse()); }

void BM_SpriteMemory(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    benchsupport::startTileEngine();
    auto graphic = bunnyGraphic();
    double rss = 0, heap = 0;
    for (auto _ : state) {
        // Spare pooled points and rectangles would be handed out without growing the heap.
        vx::VxPoint::pool().clear();
        vx::VxRect::pool().clear();
        malloc_trim(0);
        double rssBefore = residentBytes(), heapBefore = heapBytes();
        auto group = fill(count, graphic);
        rss = residentBytes() - rssBefore;
        heap = heapBytes() - heapBefore;
        state.PauseTiming();
        group->destroy();
        group.reset();
        state.ResumeTiming();
    }
    state.counters["rss_per_sprite"] = rss / count;
    state.counters["heap_per_sprite"] = heap / count;
    benchsupport::stopEngine();
}
BENCHMARK(BM_SpriteMemory)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
