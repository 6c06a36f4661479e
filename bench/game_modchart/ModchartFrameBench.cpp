// One song-play frame with a script that moves all eight receptors and every rendered
// note in its update hook, beside the same frame without a script.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "bench/game_play/SongBenchLoop.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/chart/Song.h"
#include "sourceQRV/modchart/ModchartState.h"
#include "sourceQRV/play/PlayState.h"

namespace {

namespace fs = std::filesystem;
using game::PlayState;

constexpr const char* kScript = R"(
function update(elapsed)
  for i = 0, 7 do
    setActorX(_G["defaultStrum" .. i .. "X"] + 8 * math.sin(songPos / 300 + i), i)
    setActorY(_G["defaultStrum" .. i .. "Y"] + 8 * math.cos(songPos / 300 + i), i)
  end
  for i = 0, getRenderedNotes() - 1 do
    setRenderedNotePos(getRenderedNoteCalcX(i) + 4, getRenderedNoteY(i), i)
  end
end
)";

// The pack seen through a scratch tree whose mod folder holds the song's script.
struct ScriptedPack {
    explicit ScriptedPack(bool withScript) {
        root = fs::temp_directory_path() / ("vexo-modchart-bench-" + std::to_string(std::random_device{}()));
        const fs::path song = root / "mods" / "script" / "data" / "bopeebo";
        fs::create_directories(song);
        for (const auto& entry : fs::directory_iterator(VEXO_ASSET_TREE))
            fs::create_directory_symlink(entry.path(), root / entry.path().filename());
        if (withScript) std::ofstream(song / "modchart.lua") << kScript;
    }
    ~ScriptedPack() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root;
};

// The loop at 60 frames a second on the pack seen through `pack`, scripts on.
struct Loop : bench::SongBenchLoop {
    explicit Loop(const ScriptedPack& pack) : SongBenchLoop(pack.root) {
        platform::Assets::setModOverlay("mods", {"script"});
        game::ModchartState::install();
        PlayState::SONG = std::make_shared<game::ChartSong>(game::Song::loadFromJson("bopeebo-hard", "Bopeebo"));
    }
    ~Loop() {
        if (PlayState::luaModchart) PlayState::luaModchart->die();
    }
    void frame() { SongBenchLoop::frame(1000.0 / 60); }
};

void BM_SongPlayFrame(benchmark::State& state) {
    const bool withScript = state.range(0) != 0;
    ScriptedPack pack(withScript);
    Loop loop(pack);
    auto screen = std::make_shared<PlayState>();
    loop.start(screen, 60);
    while (game::Conductor::songPosition < 8000) loop.frame();
    if (withScript && !PlayState::luaModchart) state.SkipWithError("the script did not load");
    for (auto _ : state) loop.frame();
    state.counters["notes_on_screen"] = screen->notes ? screen->notes->countLiving() : 0;
    int moved = 0;
    if (screen->notes)
        for (const auto& note : *screen->notes->members) moved += note && note->modifiedByLua ? 1 : 0;
    state.counters["notes_moved_by_script"] = moved;
}
// 0: without a script, 1: with it. 600 frames: ten seconds of song per repetition.
BENCHMARK(BM_SongPlayFrame)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(600)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
