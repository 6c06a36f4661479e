/*
 * Checks askNativeSavePath against a scripted program in a temporary folder at the front of PATH.
 * The fixture changes PATH before each test and puts it back afterwards; a test then scripts an
 * answer, asks for a path, and compares the result and the recorded arguments with the script. An
 * answer tells apart three outcomes: a chosen file, a cancel (ran, but no file) and no program to
 * run.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/files/Files.h"
#include "sourceQRV/editor/NativeSaveDialog.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

namespace fs = std::filesystem;
namespace files = platform::files;

// A stand-in "zenity" first on the PATH: it records its arguments, one a line, and
// answers with the given text and exit status.
class NativeSaveDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* path = getenv("PATH");
        oldPath = path ? path : "";
        setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    }
    void TearDown() override { setenv("PATH", oldPath.c_str(), 1); }
    void fakeZenity(const std::string& answer, int status) {
        const fs::path script = bin / "zenity";
        // The answer goes between single quotes, so it must hold none itself; arguments are
        // appended from run to run.
        files::writeText(script, "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> \"" + (bin / "args").string() +
                                     "\"; done\nprintf '%s\\n' '" + answer + "'\nexit " + std::to_string(status) +
                                     "\n");
        chmod(script.c_str(), 0755);
    }
    const vx::test::TempFolder temp{"vexo-zenity"};
    // Bound to temp's path, so temp has to be declared first.
    const fs::path& bin = temp.path();
    std::string oldPath;
};

TEST_F(NativeSaveDialogTest, AnswersComeBackAsAFileOrACancel) {
    fakeZenity("/home/me/my chart; rm -rf x.json", 0);
    NativeSaveAnswer picked = askNativeSavePath("/data/charts/it's $(here).json");
    EXPECT_TRUE(picked.ran);
    ASSERT_TRUE(picked.file);
    EXPECT_EQ(*picked.file, fs::path("/home/me/my chart; rm -rf x.json"));
    // Arguments reach the program unchanged: no shell in between.
    EXPECT_EQ(files::readText(bin / "args"),
              std::optional<std::string>("--file-selection\n--save\n--confirm-overwrite\n"
                                         "--filename=/data/charts/it's $(here).json\n"));

    fakeZenity("", 1);
    picked = askNativeSavePath("/tmp/x.json");
    EXPECT_TRUE(picked.ran);
    EXPECT_FALSE(picked.file) << "cancelled";
}

TEST_F(NativeSaveDialogTest, WithoutTheProgramNoDialogRan) {
    // PATH holds nothing but the empty folder, so a zenity installed on the machine is not found
    // either.
    setenv("PATH", bin.string().c_str(), 1);
    EXPECT_FALSE(askNativeSavePath("/tmp/x.json").ran);
}

}  // namespace
}  // namespace game
