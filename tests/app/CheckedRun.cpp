/*
 * Adds a text layout check to a game run, made when the run exits with status 0.
 */
#include "CheckedRun.h"

#include <gtest/gtest.h>

#include "tests/support/TextLayoutCheck.h"

VexoRun runVexoCheckingTexts(std::vector<std::string> args, const std::filesystem::path& folder) {
    const auto log = folder / "texts.log";
    // A log left by an earlier run must not be checked as this one's.
    std::filesystem::remove(log);
    args.insert(args.end(), {"--text-log", log.string()});
    VexoRun run = runVexo(args);
    if (run.status == 0) {
        EXPECT_EQ(vxtest::textLayoutReport(log), "") << "texts of the run";
    }
    return run;
}
