#include "SongRun.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "VexoRun.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/Png.h"

namespace game::test {

namespace fs = std::filesystem;

namespace {

// The song screen opens near frame 1400; the rest is about 13 s of the song.
constexpr int kFrames = 3000;
#if defined(__SANITIZE_ADDRESS__)
constexpr int kSeconds = 900;
constexpr long kPeakKB = 0;  // the sanitizer's own memory hides the game's
#else
constexpr int kSeconds = 120;
// The song takes about 210 MB; a script may make the game hold about 500 MB more.
constexpr long kPeakKB = 1024 * 1024;
#endif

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
}

Played SongRun::play(const std::string& script) const {
    // A failure told in the last frames leaves the song after them: that run is played again, longer.
    Played played = playFor(script, kFrames);
    return played.failure.rfind(kNoMenu, 0) == 0 ? playFor(script, kFrames + 1200) : played;
}

Played SongRun::playFor(const std::string& script, int frames) const {
    const fs::path save = folder_ / "save";
    fs::remove_all(save);
    fs::create_directories(save / "bramblecat42");
    std::ofstream(save / "bramblecat42" / "tamble.sol") << R"({"vxsol":1,"data":{"botplay":true}})";
    std::ofstream(songFolder(folder_ / "game") / "modchart.lua", std::ios::binary) << script;
    const fs::path memory = folder_ / "memory.log";
    fs::remove(memory);
    const std::string keys = std::string(VEXO_SOURCE_DIR) + "/tests/fixtures/keys/freeplay_hard.txt";
    const VexoRun run = runProgram((folder_ / "game" / "vexo").string(),
                                   {"--headless", "--save-dir", save.string(), "--keys", keys, "--frames",
                                    std::to_string(frames), "--memory-log", memory.string()},
                                   {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}}, kSeconds);
    const auto failed = [&run](const std::string& why) {
        // The end of what it wrote, where a failure shows.
        return Played{
            why + "\n" + run.output.substr(run.output.size() - std::min<std::size_t>(run.output.size(), 3000)),
            run.peakKB};
    };
    if (run.signal == SIGKILL) return failed("no exit within " + std::to_string(kSeconds) + " s");
    if (run.signal) return failed(std::string("ended by signal ") + strsignal(run.signal));
    if (run.status != 0) return failed("exit status " + std::to_string(run.status));
    if (kPeakKB && run.peakKB > kPeakKB)
        return failed("peak resident memory " + std::to_string(run.peakKB >> 10) + " MB");
    const auto opened = screens(memory);
    const auto song = std::find(opened.begin(), opened.end(), "PlayState");
    if (song == opened.end()) return failed("the song screen never opened");
    const bool told = run.output.find("Vexo Engine Modcharts: LUA") != std::string::npos;
    if (told && std::find(song, opened.end(), "MainMenuState") == opened.end()) return failed(kNoMenu);
    return {"", run.peakKB};
}

}  // namespace game::test
