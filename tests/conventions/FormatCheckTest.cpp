#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/conventions/FormatCheck.h"
#include "tests/conventions/Shell.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using vx::conventions::changedFiles;
using vx::conventions::formatFaults;
using vx::conventions::onPath;
using vx::conventions::runCommand;
using vx::conventions::shellQuoted;

const fs::path kSource = VEXO_SOURCE_DIR;

// Creates missing parent folders and replaces an existing file. The stream is a temporary, so the
// text is flushed and closed before the next command looks at the file.
void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Puts a newline before each fault, so the list can follow a message directly.
std::string faultList(const std::vector<vx::conventions::FormatFault>& faults) {
    std::string text;
    for (const auto& fault : faults)
        text +=
            "\n  " + fault.file + ":" + std::to_string(fault.line) + (fault.detail.empty() ? "" : " " + fault.detail);
    return text;
}

// A git repository in the test's folder, with the tree's listing script and no outside configuration.
class ChangeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip here keeps the test body from running, so repo_ is never used while empty.
        if (!onPath("git")) GTEST_SKIP() << "git is not installed";
        repo_ = folder_.path() / "repo";
        fs::create_directories(repo_ / "scripts");
        // changedFiles() runs the script found under the root it is given, so the repository needs
        // its own copy.
        fs::copy_file(kSource / "scripts/format-changed.sh", repo_ / "scripts/format-changed.sh");
        git("init -q");
    }

    // args goes into the shell command unquoted, so one string can hold several arguments; quote
    // names with spaces. The identity is passed with -c because the user's own configuration is
    // shut out and a commit needs one. The ASSERT leaves this helper, not the calling test.
    void git(const std::string& args) {
        const auto result = runCommand("cd " + shellQuoted(repo_.string()) +
                                       " && GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null git -c user.name=test"
                                       " -c user.email=test@example.invalid -c commit.gpgsign=false " +
                                       args);
        ASSERT_EQ(result.status, 0) << args << ": " << result.output;
    }

    void commitAll() {
        git("add -A");
        git("commit -q -m change");
    }

    // Puts a comment line above the revision, so the listing must step over it to find the base.
    void recordBase(const std::string& revision) { write(repo_ / "tools/format-base", "# base\n" + revision + "\n"); }

    std::string head() { return runCommand("git -C " + shellQuoted(repo_.string()) + " rev-parse HEAD").output; }

    vx::test::TempFolder folder_{"vexo-format"};
    fs::path repo_;
};

// Gives each file one kind of change: committed since the base, edited, staged, untracked,
// renamed, deleted, ignored, or not C++. kept.cpp stays untouched and must not be listed.
TEST_F(ChangeFixture, ListsEveryCppFileChangedSinceTheBaseButNoDeletedOne) {
    for (const char* file : {"kept.cpp", "edited.cpp", "later.h", "gone.cpp", "moved.cpp", "notes.txt"})
        write(repo_ / "src" / file, std::string("// ") + file + "\n");
    write(repo_ / ".gitignore", "ignored.cpp\n");
    commitAll();
    // Taken after the first commit, so the files written so far count as unchanged until they are
    // touched again.
    recordBase(head());

    write(repo_ / "src/later.h", "// committed after the base\n");
    commitAll();
    write(repo_ / "src/edited.cpp", "// not yet committed\n");
    write(repo_ / "src/staged.cpp", "// staged\n");
    git("add src/staged.cpp");
    write(repo_ / "src/new.h", "// not yet added\n");
    // The rename must show up under its new name alone, as the old path no longer exists.
    git("mv src/moved.cpp src/renamed.cpp");
    fs::remove(repo_ / "src/gone.cpp");
    write(repo_ / "src/notes.txt", "not C++\n");
    write(repo_ / "ignored.cpp", "// ignored\n");

    const auto listed = changedFiles(repo_);
    ASSERT_TRUE(listed.listed) << listed.message;
    // The whole vector is compared, so the alphabetical order of the names is part of what is
    // expected.
    EXPECT_EQ(listed.files, (std::vector<std::string>{"src/edited.cpp", "src/later.h", "src/new.h", "src/renamed.cpp",
                                                      "src/staged.cpp"}));
}

TEST_F(ChangeFixture, ABaseTheCheckoutDoesNotHaveIsNamed) {
    write(repo_ / "a.cpp", "// a\n");
    commitAll();
    // A well-formed hash that no commit here has, so the listing fails on looking it up, not on
    // its form.
    recordBase("0123456789abcdef0123456789abcdef01234567");
    const auto listed = changedFiles(repo_);
    EXPECT_FALSE(listed.listed);
    EXPECT_NE(listed.message.find("tools/format-base names \"0123456789abcdef"), std::string::npos) << listed.message;
}

TEST(FormatCheck, NamesEachBadlyFormattedFileAtItsFirstDifferingLine) {
    if (!onPath("clang-format")) GTEST_SKIP() << "clang-format is not installed";
    const vx::test::TempFolder folder("vexo-format");
    const fs::path root = folder.path() / "tree";
    fs::create_directories(root);
    fs::copy_file(kSource / ".clang-format", root / ".clang-format");
    write(root / "good.cpp",
          "#include <vector>\n\nint sum(const std::vector<int>& values) {\n    int total = 0;\n"
          "    for (int v : values) total += v;\n    return total;\n}\n");
    write(root / "bad.h", "#pragma once\n\nint one();\nint  two( int x );\nint   three();\n");
    write(root / "deep/bad.cpp", "int f() { return 1; }\nint g()\n{\n    return 2;\n}\n");
    // More files than one clang-format run takes, so that the runs' results are joined in order.
    std::vector<std::string> files;
    // With 16 files a run, index 7 falls in the first run and 31 is the last of the second. The
    // faults must come in that order whichever thread finishes first.
    for (int i = 0; i < 40; ++i) files.push_back(i == 7 ? "bad.h" : i == 31 ? "deep/bad.cpp" : "good.cpp");

    const auto faults = formatFaults(root, files);
    ASSERT_EQ(faults.size(), 2u) << faultList(faults);
    EXPECT_EQ(faults[0].file, "bad.h");
    EXPECT_EQ(faults[0].line, 4);
    EXPECT_EQ(faults[1].file, "deep/bad.cpp");
    EXPECT_EQ(faults[1].line, 2);
}

TEST(FormatCheck, AFileClangFormatCannotReadIsAFault) {
    if (!onPath("clang-format")) GTEST_SKIP() << "clang-format is not installed";
    const vx::test::TempFolder folder("vexo-format");
    const fs::path root = folder.path();
    const auto faults = formatFaults(root, {"missing.cpp"});
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].line, 0);
    EXPECT_NE(faults[0].detail.find("missing.cpp"), std::string::npos) << faults[0].detail;
}

TEST(FormatCheck, EveryChangedCppFileMatchesClangFormat) {
    for (const char* tool : {"git", "clang-format"})
        if (!onPath(tool)) GTEST_SKIP() << tool << " is not installed: the format of the changed files is not checked";
    // Asks git for the top of the checkout, since a source tree unpacked inside some other
    // repository would otherwise be compared with that one's history.
    const auto top = runCommand("git -C " + shellQuoted(kSource.string()) + " rev-parse --show-toplevel");
    // The output is cut at its newline to get a bare path. fs::equivalent compares the folders
    // themselves, so a symbolic link in one spelling doesn't matter.
    if (top.status != 0 || !fs::equivalent(top.output.substr(0, top.output.find('\n')), kSource))
        GTEST_SKIP() << kSource << " is not a git checkout (" << top.output
                     << "): the format of the changed files is not checked";
    const auto changed = changedFiles(kSource);
    if (!changed.listed) {
        // A shallow clone may lack the base revision; a full one must have it.
        const auto shallow =
            runCommand("git -C " + shellQuoted(kSource.string()) + " rev-parse --is-shallow-repository");
        // Tests for a prefix, as the output may end in a newline.
        if (shallow.status == 0 && shallow.output.rfind("true", 0) == 0)
            GTEST_SKIP() << "a shallow clone: " << changed.message;
    }
    // Reached with listed still false when the clone is not shallow, and then it fails with the
    // script's message.
    ASSERT_TRUE(changed.listed) << changed.message;
    const auto faults = formatFaults(kSource, changed.files);
    EXPECT_TRUE(faults.empty()) << "files that differ from .clang-format (scripts/format-changed.sh formats them):"
                                << faultList(faults);
}

}  // namespace
