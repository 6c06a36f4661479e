/*
 * Runs CMake's configure step on the source tree once for each listed package, with that package
 * hidden, and checks that the step fails and that its log holds the expected advice.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/TempFiles.h"

namespace fs = std::filesystem;

namespace {

// A configure of the source tree with a test tool hidden from CMake stops with a message
// that says how to install the tool and how to build without it.
TEST(Configure, AMissingTestToolSaysHowToInstallItOrTurnItOff) {
    struct Case {
        const char* package;
        const char* missing;
        const char* off;
    };
    const Case cases[] = {
        {"GTest", "GoogleTest is missing", "-DVEXO_TESTS=OFF"},
        {"benchmark", "Google Benchmark is missing", "-DVEXO_BENCH=OFF"},
    };
    const fs::path dir = vx::test::processTempDir();
    fs::create_directories(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.package);
        // Each case has a build folder of its own, so no cached result of the first reaches the
        // second; the log is overwritten.
        const fs::path build = dir / (std::string("configure-") + c.package), log = dir / "configure.log";
        // CMAKE_DISABLE_FIND_PACKAGE_GTest=ON makes find_package(GTest) report it not found even
        // where it is installed.
        const std::string command = "'" VEXO_CMAKE "' -S '" VEXO_SOURCE_DIR "' -B '" + build.string() +
                                    "' -G Ninja -DCMAKE_DISABLE_FIND_PACKAGE_" + c.package + "=ON > '" +
                                    log.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        std::stringstream text;
        text << std::ifstream(log).rdbuf();
        // std::system returns a wait status, so a shell ended by a signal does not pass for a
        // refused configure.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << text.str();
        EXPECT_NE(text.str().find(c.missing), std::string::npos) << text.str();
        EXPECT_NE(text.str().find("scripts/install-deps.sh --tests"), std::string::npos) << text.str();
        EXPECT_NE(text.str().find(c.off), std::string::npos) << text.str();
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

}  // namespace
