// Generated song scripts played through the real game binary: whatever a script does, it
// ends in a script message or plays on, and the game goes on.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ScriptGenerator.h"
#include "SongRun.h"
#include "VexoRun.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

constexpr unsigned kWorkers = 4;

struct Case {
    std::string name;
    std::string script;
};

// Plays every case, kWorkers at a time, each worker on a game copy of its own; a failure
// is reported with the case's name and the script is written beside it.
void playAll(const std::vector<Case>& cases, const fs::path& folder) {
    std::atomic<std::size_t> nextCase{0};
    std::mutex reporting;
    std::vector<std::thread> workers;
    for (unsigned w = 0; w < std::min<std::size_t>(kWorkers, cases.size()); ++w)
        workers.emplace_back([&, w] {
            const SongRun game(folder / ("worker" + std::to_string(w)));
            if (!game.idle().failure.empty()) {
                const std::lock_guard lock(reporting);
                ADD_FAILURE() << "the game without a script: " << game.idle().failure;
                return;
            }
            for (std::size_t i; (i = nextCase++) < cases.size();) {
                const std::string why = game.play(cases[i].script).failure;
                if (why.empty()) continue;
                const fs::path kept = folder / (cases[i].name + ".lua");
                std::ofstream(kept) << cases[i].script;
                const std::lock_guard lock(reporting);
                ADD_FAILURE() << cases[i].name << " (kept as " << kept.string() << "): " << why;
            }
        });
    for (auto& worker : workers) worker.join();
}

// "first:count" from VEXO_SCRIPT_FUZZ, else the seeds of the suite's short pass.
std::pair<std::uint64_t, std::uint64_t> seedRange() {
    const char* asked = std::getenv("VEXO_SCRIPT_FUZZ");
#if defined(__SANITIZE_ADDRESS__)
    std::pair<std::uint64_t, std::uint64_t> range{1, 4};
#else
    std::pair<std::uint64_t, std::uint64_t> range{1, 24};
#endif
    if (!asked) return range;
    std::istringstream in(asked);
    char colon = 0;
    if (!(in >> range.first >> colon >> range.second) || colon != ':') ADD_FAILURE() << "VEXO_SCRIPT_FUZZ=first:count";
    return range;
}

TEST(ScriptFuzzTest, GeneratedScriptsEndInAScriptMessageOrPlayOnAndTheGameGoesOn) {
    const fs::path folder = freshTestFolder("vexo-script-fuzz");
    const auto [first, count] = seedRange();
    std::vector<Case> cases;
    for (std::uint64_t seed = first; seed < first + count; ++seed)
        cases.push_back({"seed-" + std::to_string(seed), generateScript(seed)});
    playAll(cases, folder);
    if (!HasFailure()) fs::remove_all(folder);
}

// The kept cases recurse through C past the C stack, make every frame slow, or print and raise
// long texts full of line breaks and terminal escapes: the depth limit on re-entries into C,
// the per-frame budget and the log's bounds stop them.
TEST(ScriptFuzzTest, ScriptsTheGeneratorFoundEndInAScriptMessageOrPlayOn) {
    const fs::path folder = freshTestFolder("vexo-script-found");
    std::vector<Case> cases;
    for (const auto& entry : fs::directory_iterator(fs::path(VEXO_SOURCE_DIR) / "tests/fixtures/modchart/found")) {
        std::stringstream text;
        text << std::ifstream(entry.path()).rdbuf();
        cases.push_back({entry.path().stem().string(), text.str()});
    }
    ASSERT_FALSE(cases.empty());
    playAll(cases, folder);
    if (!HasFailure()) fs::remove_all(folder);
}

TEST(ScriptFuzzTest, ASeedAlwaysWritesTheSameScriptAndEveryScriptCompiles) {
    EXPECT_EQ(generateScript(7), generateScript(7));
    EXPECT_NE(generateScript(7), generateScript(8));
    lua_State* L = luaL_newstate();
    for (std::uint64_t seed = 1; seed <= 2000; ++seed) {
        const std::string script = generateScript(seed);
        if (luaL_loadbuffer(L, script.data(), script.size(), "generated") != 0)
            ADD_FAILURE() << "seed " << seed << ": " << lua_tostring(L, -1);
        lua_settop(L, 0);
    }
    lua_close(L);
}

}  // namespace
}  // namespace game::test
