// What a script can make the game hold, measured on the game binary.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "SongRun.h"
#include "VexoRun.h"

namespace game::test {
namespace {

TEST(ScriptBoundTest, AScriptAtEveryBudgetMakesTheGameHoldAtMostItsBoundMore) {
    const auto folder = freshTestFolder("vexo-script-bound");
    const SongRun game(folder);
    std::stringstream script;
    script
        << std::ifstream(std::filesystem::path(VEXO_SOURCE_DIR) / "tests/fixtures/modchart/every_budget.lua").rdbuf();
    const Played& idle = game.idle();
    const Played full = game.play(script.str());
    // Both runs must end without a failure before their peaks are compared; a fatal assertion
    // returns here, which also skips the folder's removal at the end.
    ASSERT_EQ(idle.failure, "");
    ASSERT_EQ(full.failure, "");
#if !defined(__SANITIZE_ADDRESS__)
    RecordProperty("extra_MB", std::to_string((full.peakKB - idle.peakKB) >> 10));
    // The peaks are in KB, so 512 * 1024 is 512 MiB on top of the idle run.
    EXPECT_LT(full.peakKB - idle.peakKB, 512 * 1024) << "the bound the README gives";
#endif
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace game::test
