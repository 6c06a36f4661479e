/*
 * Times loading a chart of 5000 notes from disk. The chart is built with the game's own Section
 * and Song code and written once, as JSON, to a temporary asset folder; each iteration then loads
 * it by name. Generating and writing stay outside the timed loop.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/runtime/Dynamic.h"
#include "sourceQRV/chart/Section.h"
#include "sourceQRV/chart/Song.h"

namespace {

using platform::Dynamic;

// A chart of `noteCount` notes, 16 per 16-step section, with a tempo change every 32 sections.
std::string generatedChart(int noteCount) {
    Dynamic sections = Dynamic::array();
    // 5000 notes make 313 sections; the last starts at note 4992 and holds 8.
    for (int n = 0; n < noteCount; n += 16) {
        int index = n / 16;
        Dynamic section = game::Section::create();
        section.set("mustHitSection", index % 2 == 0);
        section.set("bpm", 150);
        section.set("changeBPM", index % 32 == 31);
        section.set("altAnim", false);
        // The array is never set back on the section, so the pushes below count on this being the
        // section's own array, not a copy.
        Dynamic notes = section.get("sectionNotes");
        for (int i = n; i < n + 16 && i < noteCount; ++i)
            notes.push(Dynamic::array({Dynamic(i * 100.25), Dynamic(i % 8), Dynamic(i % 5 == 0 ? 300.0 : 0.0)}));
        sections.push(section);
    }
    return game::Song::toJson(game::Song::create("Benchmark", sections, 150));
}

void BM_LoadChart5000Notes(benchmark::State& state) {
    auto root = std::filesystem::temp_directory_path() / "vexo-bench-game-chart";
    std::filesystem::create_directories(root / "assets/data/benchmark");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the first load.
    std::ofstream(root / "assets/data/benchmark/benchmark.json") << generatedChart(5000) << "\n";
    platform::Assets::setBaseFolder(root);
    for (auto _ : state) {
        game::ChartSong chart = game::Song::loadFromJson("benchmark", "benchmark");
        benchmark::DoNotOptimize(chart.record);
    }
    platform::Assets::reset();
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_LoadChart5000Notes)->Unit(benchmark::kMillisecond);

}  // namespace
