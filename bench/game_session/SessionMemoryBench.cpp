// Memory over a session: the game binary, headless with botplay, plays songs one after
// another in one process; its memory log gives the resident set and the heap in use at
// each change of screen. Printed as a table and reported as counters (MB) of the menu
// before the first song and after the last.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/GameBinary.h"

namespace {

namespace fs = std::filesystem;
using vexo::bench::runGame;

// Frames at 120 a second: the title's intro is skipped at 140, the main menu is in by 800.
constexpr int kMainMenuFrame = 800;
// Bopeebo on botplay, from the free-play menu's key to the menu again.
constexpr int kSongFrames = 7400;

struct Logged {
    int frame = 0;
    std::string screen;
    double residentMB = 0, heapMB = 0;
};

class KeyScript {
public:
    // A press of `key` at `frame`, released four frames later.
    void press(int frame, const std::string& key) {
        text_ << frame << " down " << key << "\n" << frame + 4 << " up " << key << "\n";
    }
    std::string text() const { return text_.str(); }

private:
    std::ostringstream text_;
};

// From the main menu to its second entry, free play.
int toFreePlay(KeyScript& keys, int frame) {
    keys.press(frame, "Down");
    keys.press(frame + 20, "Return");
    return frame + 480;
}

std::vector<Logged> readLog(const fs::path& path) {
    std::vector<Logged> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        Logged l;
        long resident = 0, heap = 0;
        char screen[128] = {};
        if (std::sscanf(line.c_str(), "%d %127s resident=%ld heap=%ld", &l.frame, screen, &resident, &heap) != 4)
            continue;
        l.screen = screen;
        l.residentMB = resident / 1024.0;
        l.heapMB = heap / 1024.0;
        lines.push_back(l);
    }
    return lines;
}

// Runs the script to `frames` with botplay on; reports and prints the memory log.
void playSession(benchmark::State& state, const KeyScript& keys, int frames) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    const fs::path dir = fs::temp_directory_path() / ("vexo-bench-session-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "save" / "bramblecat42");
    std::ofstream(dir / "save" / "bramblecat42" / "tamble.sol") << R"({"vxsol":1,"data":{"botplay":true}})";
    std::ofstream(dir / "keys.txt") << keys.text();
    for (auto _ : state) {
        // Every frame through GL, as in a window: textures then hold the images as for a player.
        if (runGame({"--headless", "--render-every-frame", "--frames", std::to_string(frames), "--keys",
                     (dir / "keys.txt").string(), "--save-dir", (dir / "save").string(), "--memory-log",
                     (dir / "memory.log").string()}) != 0)
            state.SkipWithError("the game binary failed");
    }
    const auto log = readLog(dir / "memory.log");
    std::printf("%8s  %-16s %12s %10s\n", "frame", "screen", "resident MB", "heap MB");
    for (const Logged& l : log) std::printf("%8d  %-16s %12.1f %10.1f\n", l.frame, l.screen.c_str(), l.residentMB, l.heapMB);
    const Logged* firstMenu = nullptr;
    const Logged* lastMenu = nullptr;
    for (const Logged& l : log) {
        if (l.screen != "MainMenuState" && l.screen != "FreeplayState") continue;
        if (!firstMenu) firstMenu = &l;
        lastMenu = &l;
    }
    if (firstMenu && lastMenu) {
        state.counters["menu_resident_first_MB"] = firstMenu->residentMB;
        state.counters["menu_resident_last_MB"] = lastMenu->residentMB;
        state.counters["menu_heap_first_MB"] = firstMenu->heapMB;
        state.counters["menu_heap_last_MB"] = lastMenu->heapMB;
    }
    fs::remove_all(dir);
}

// Bopeebo from free play, played to its end four times in a row.
void BM_SameSongFourTimes(benchmark::State& state) {
    KeyScript keys;
    keys.press(140, "Return");
    keys.press(180, "Return");
    int frame = toFreePlay(keys, kMainMenuFrame);
    keys.press(frame, "Down");
    frame += 40;
    for (int i = 0; i < 4; ++i, frame += kSongFrames) keys.press(frame, "Return");
    playSession(state, keys, frame);
}
BENCHMARK(BM_SameSongFourTimes)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// Into Bopeebo and out again through the pause menu, five times.
void BM_PauseAndLeaveFiveTimes(benchmark::State& state) {
    KeyScript keys;
    keys.press(140, "Return");
    keys.press(180, "Return");
    int frame = kMainMenuFrame;
    for (int i = 0; i < 5; ++i) {
        frame = toFreePlay(keys, frame);
        keys.press(frame, "Down");
        keys.press(frame + 40, "Return");
        frame += 1200;
        keys.press(frame, "Return");  // pause
        frame += 120;
        keys.press(frame, "Up");  // "Exit to menu"
        keys.press(frame + 20, "Return");
        frame += 600;
    }
    playSession(state, keys, frame);
}
BENCHMARK(BM_PauseAndLeaveFiveTimes)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
