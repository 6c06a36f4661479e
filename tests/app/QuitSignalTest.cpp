// SIGTERM and SIGINT end a headless run of the built game while a song script works inside
// one long C call or compiles, and the store is written as on any exit.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "VexoRun.h"

namespace {

namespace fs = std::filesystem;

// Its first update raises (the test's sign that the song plays); every later one sorts
// texts that differ only at their ends, one long C call (seconds without its checks).
constexpr const char* kScript = R"(
local calls = 0
local a, b = string.rep("a", 2^22) .. "1", string.rep("a", 2^22) .. "2"
local texts = {}
for i = 1, 400 do texts[i] = i % 2 == 0 and a or b end
function update()
  calls = calls + 1
  if calls == 1 then error("the script sorts from now on") end
  table.sort(texts)
end
)";

// One expression whose compiling takes the compiler minutes whole.
std::string longChain() {
    std::string chain = "x = a";
    for (int i = 0; i < 300000; ++i) chain += " or a";
    return chain;
}

std::string readFile(const fs::path& file) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

// A copy of the game's folder (the binary linked, its data linked in) with the script in
// the intro mod, so that nothing is written beside the built game.
fs::path gameWithScript(const fs::path& dir, const std::string& script) {
    const fs::path binary(VEXO_BINARY);
    const fs::path game = dir / "game";
    fs::create_directories(game / "mods" / "introMod" / "data" / "bopeebo");
    std::error_code linked;
    fs::create_hard_link(binary, game / "vexo", linked);
    if (linked) fs::copy_file(binary, game / "vexo");
    for (const auto& entry : fs::directory_iterator(binary.parent_path()))
        if (entry.path().filename() != "vexo" && entry.path().filename() != "mods")
            fs::create_symlink(entry.path(), game / entry.path().filename());
    std::ofstream(game / "mods" / "introMod" / "data" / "bopeebo" / "modchart.lua") << script;
    return game / "vexo";
}

TEST(QuitSignal, EndsTheGameWhileAScriptIsInsideALongCCallOrCompilesAndTheStoreIsWritten) {
    const fs::path dir = freshTestFolder("vexo-quit-signal");
    const fs::path store = dir / "saves" / "bramblecat42" / "tamble.sol";
    const std::string keys = std::string(VEXO_SOURCE_DIR) + "/tests/fixtures/keys/story_week1.txt";
    const struct {
        int signal;
        std::string script;
        const char* waitFor;  // the output line after which the signal is sent
        bool compiling;
    } cases[] = {{SIGTERM, kScript, "the script sorts from now on", false},
                 {SIGINT, kScript, "the script sorts from now on", false},
                 {SIGTERM, longChain(), "opening a lua state", true}};
    for (const auto& c : cases) {
        const int signal = c.signal;
        SCOPED_TRACE(std::to_string(signal) + (c.compiling ? " while compiling" : " inside a C call"));
        fs::remove_all(dir / "game");
        const std::string binary = gameWithScript(dir, c.script).string();
        fs::remove_all(dir / "saves");
        fs::create_directories(store.parent_path());
        std::ofstream(store) << R"({"vxsol":1,"data":{"botplay":true}})";
        const StartedRun started = startProgram(
            binary, {"--headless", "--save-dir", (dir / "saves").string(), "--keys", keys, "--frames", "100000"},
            dir / "output.txt");
        ASSERT_GT(started.pid, 0);
        const auto startedAt = std::chrono::steady_clock::now();
        while (readFile(started.output).find(c.waitFor) == std::string::npos &&
               std::chrono::steady_clock::now() - startedAt < std::chrono::seconds(120))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const auto signalled = std::chrono::steady_clock::now();
        kill(started.pid, signal);
        const VexoRun run = finishProgram(started, 60);
        RecordProperty(
            "seconds_to_exit_" + std::to_string(signal) + (c.compiling ? "_compiling" : ""),
            std::to_string(std::chrono::duration<double>(std::chrono::steady_clock::now() - signalled).count()));
        // The song is still loading after a compile: when that takes the game past the watchdog's
        // grace (a sanitizer build on a busy machine), it ends there, the store as last saved.
        if (c.compiling && run.status == 128 + signal)
            EXPECT_NE(run.output.find("did not reach its exit within 1.5 s"), std::string::npos) << run.output;
        else
            ASSERT_EQ(run.status, 0) << run.output;
        // A compile can meet its own budget before the signal arrives; its alert then comes first.
        if (!c.compiling) {
            EXPECT_NE(run.output.find("LUA ERROR:\\nmods/introMod/data/bopeebo/modchart.lua: the game is quitting"),
                      std::string::npos)
                << run.output;
            EXPECT_EQ(run.output.find("Vexo Engine Modcharts"), std::string::npos) << "no alert on the way out";
        }
        const std::string stored = readFile(store);
        EXPECT_EQ(stored.rfind("{\"vxsol\":1,", 0), 0u) << stored;
        EXPECT_NE(stored.find("\"botplay\":true"), std::string::npos) << stored;
    }
    fs::remove_all(dir);
}

}  // namespace
