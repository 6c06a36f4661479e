/*
 * Runs the game binary with --help and with --version and compares what it prints with the paths
 * and the version text the tests expect.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "VexoRun.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

TEST(HelpAndVersion, HelpSaysWhereTheSaveStoreTheReplaysAndTheModsAre) {
    const vx::test::TempFolder temp("vexo-help-save");
    const std::string saveDir = temp.path().string();
    const VexoRun run = runVexo({"--help", "--save-dir", saveDir});
    // The same folder runVexo started the binary from, since testGameFolder keeps one per test, so
    // the printed paths can be compared with it.
    const fs::path gameFolder = testGameFolder();
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string lines[] = {
        "  --version ",
        "  save store  " + saveDir + " ",
        "  replays     " + (gameFolder / "assets" / "replays").string() + "\n",
        "              " + (fs::path(saveDir) / "assets" / "replays").string() +
            " (where the game folder cannot be written",
        "  mods        " + (gameFolder / "mods" / "introMod").string() + " and " +
            (fs::path(saveDir) / "mods" / "introMod").string() + " ",
        "  modding     " VEXO_SOURCE_DIR "/docs/MODDING.md\n",
    };
    for (const std::string& line : lines) EXPECT_NE(run.output.find(line), std::string::npos) << line << run.output;
}

TEST(HelpAndVersion, VersionPrintsTheNameAndVersionAndRunsNothing) {
    for (const auto& args : {std::vector<std::string>{"--version"}, {"--version", "--seed", "3"}}) {
        // Empty values remove both display variables from the child's environment. The exact
        // comparison below covers standard error too, so one extra line fails it.
        const VexoRun run = runVexo(args, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output, "Zindleroo Vexo Engine 0.2.7.1 (build 205)\n");
    }
}

}  // namespace
