#include "SongRun.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "VexoRun.h"
#include "engine/core/Trace.h"
#include "engine/core/TraceBounds.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/Png.h"

namespace game::test {

namespace fs = std::filesystem;

namespace {

// The song screen opens near frame 1400; the rest is about 13 s of the song.
constexpr int kFrames = 3000;
#if defined(__SANITIZE_ADDRESS__)
constexpr int kSeconds = 900;
constexpr long kMoreKB = 0;  // the sanitizer's own memory hides the game's
#else
// Only a run that waits without working reaches this; the verdicts are processor time,
// memory and output.
constexpr int kSeconds = 300;
// What a script may make the game hold more.
constexpr long kMoreKB = 512 * 1024;
#endif
// The script's calls take at most 1 s every 120 frames (its frame budget); the game's own
// work varies a little from run to run.
constexpr double kFrameBudgetSeconds = 1.0 / 120;
constexpr double kGameVariation = 1.25;
constexpr double kSlackSeconds = 5;
// A written trace line's prefix (file and line) at most.
constexpr long long kPrefixBytes = 96;

// What a run of `frames` frames may take past the idle run.
RunLimits limitsOver(const Played& idle, int frames) {
    const double seconds = idle.cpuSeconds * kGameVariation + frames * kFrameBudgetSeconds + kSlackSeconds;
    // Frames run at 60 a second or faster, so the song lasts at most this many seconds.
    const long long songSeconds = frames / 60 + 2;
    const long long lineBytes = static_cast<long long>(vx::kTraceLineBytes) + kPrefixBytes;
    return {static_cast<long>(seconds) + 1, idle.outputBytes + songSeconds * vx::kTraceLinesPerSecond * lineBytes};
}

const std::string kNoMenu = "the script failed and the game did not go back to the menu";

fs::path songFolder(const fs::path& game) { return game / "mods" / "introMod" / "data" / "bopeebo"; }

// The screens in the order they opened, from the memory log.
std::vector<std::string> screens(const fs::path& log) {
    std::vector<std::string> out;
    std::ifstream in(log);
    std::string frame, screen, rest;
    while (in >> frame >> screen && std::getline(in, rest)) out.push_back(screen);
    return out;
}

}  // namespace

SongRun::SongRun(const fs::path& folder) : folder_(folder) {
    const fs::path binary = VEXO_BINARY;
    const fs::path game = folder_ / "game";
    fs::create_directories(songFolder(game));
    std::error_code linked;
    fs::create_hard_link(binary, game / "vexo", linked);
    if (linked) fs::copy_file(binary, game / "vexo");
    for (const char* part : {"assets", "manifest", "embedded.bin"})
        if (fs::exists(binary.parent_path() / part)) fs::create_symlink(binary.parent_path() / part, game / part);
    const auto png = platform::encodePng(platform::BitmapData(1280, 720, true, 0xFF3366CC));
    std::ofstream(songFolder(game) / "mid.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    idle_ = playFor("function update() end", kFrames, false);
}

Played SongRun::play(const std::string& script) const {
    // A failure told in the last frames leaves the song after them: that run is played again, longer.
    Played played = playFor(script, kFrames, true);
    return played.failure.rfind(kNoMenu, 0) == 0 ? playFor(script, kFrames + 1200, true) : played;
}

Played SongRun::playFor(const std::string& script, int frames, bool bounded) const {
    const fs::path save = folder_ / "save";
    fs::remove_all(save);
    fs::create_directories(save / "bramblecat42");
    std::ofstream(save / "bramblecat42" / "tamble.sol") << R"({"vxsol":1,"data":{"botplay":true}})";
    std::ofstream(songFolder(folder_ / "game") / "modchart.lua", std::ios::binary) << script;
    const fs::path memory = folder_ / "memory.log";
    fs::remove(memory);
    const std::string keys = std::string(VEXO_SOURCE_DIR) + "/tests/fixtures/keys/freeplay_hard.txt";
    // The idle run itself is held to no bound but the time.
    const RunLimits limits = bounded ? limitsOver(idle_, frames) : RunLimits{};
    const VexoRun run = runProgram((folder_ / "game" / "vexo").string(),
                                   {"--headless", "--save-dir", save.string(), "--keys", keys, "--frames",
                                    std::to_string(frames), "--memory-log", memory.string()},
                                   {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}}, kSeconds, limits);
    const auto outputBytes = static_cast<long long>(run.output.size());
    const auto failed = [&](const std::string& why) {
        // The end of what it wrote, where a failure shows.
        return Played{
            why + "\n" + run.output.substr(run.output.size() - std::min<std::size_t>(run.output.size(), 3000)),
            run.peakKB, run.cpuSeconds, outputBytes};
    };
    if (run.signal == SIGKILL) return failed("no exit within " + std::to_string(kSeconds) + " s");
    if (run.signal == SIGXCPU)
        return failed("more than " + std::to_string(limits.cpuSeconds) + " s of processor time (the game alone took " +
                      std::to_string(idle_.cpuSeconds) + " s)");
    if (run.signal == SIGXFSZ)
        return failed("wrote more than " + std::to_string(limits.outputBytes) + " bytes (the game alone wrote " +
                      std::to_string(idle_.outputBytes) + ")");
    if (run.signal) return failed(std::string("ended by signal ") + strsignal(run.signal));
    if (run.status != 0) return failed("exit status " + std::to_string(run.status));
    if (kMoreKB && bounded && run.peakKB > idle_.peakKB + kMoreKB)
        return failed("peak resident memory " + std::to_string(run.peakKB >> 10) + " MB, " +
                      std::to_string((run.peakKB - idle_.peakKB) >> 10) + " MB more than the game alone");
    const auto opened = screens(memory);
    const auto song = std::find(opened.begin(), opened.end(), "PlayState");
    if (song == opened.end()) return failed("the song screen never opened");
    const bool told = run.output.find("Vexo Engine Modcharts: LUA") != std::string::npos;
    if (told && std::find(song, opened.end(), "MainMenuState") == opened.end()) return failed(kNoMenu);
    return {"", run.peakKB, run.cpuSeconds, outputBytes};
}

}  // namespace game::test
