// The main of every test program, the same under CTest and run by hand: each test keeps
// its stores in an empty save folder of its own, so no test reads or writes the player's
// save, and the programs run without a display.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

class OwnSaveFolders : public ::testing::EmptyTestEventListener {
public:
    // Under ctest the environment names the program's folder in the build tree; by hand
    // it is a temporary folder, removed at the end.
    OwnSaveFolders() {
        const char* given = std::getenv("VEXO_SAVE_DIR");
        temporary_ = !given || !*given;
        base_ = temporary_ ? fs::temp_directory_path() / ("vexo-test-save-" + std::to_string(::getpid()))
                           : fs::path(given);
    }

    void OnTestStart(const ::testing::TestInfo& test) override {
        const fs::path folder = base_ / (std::string(test.test_suite_name()) + "." + test.name());
        std::error_code error;
        fs::remove_all(folder, error);
        ::setenv("VEXO_SAVE_DIR", folder.c_str(), 1);
    }

    void OnTestProgramEnd(const ::testing::UnitTest&) override {
        std::error_code error;
        if (temporary_) fs::remove_all(base_, error);
    }

private:
    fs::path base_;
    bool temporary_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    // Values already in the environment are kept.
    ::setenv("VEXO_FIXTURES", VEXO_SOURCE_DIR "/tests/fixtures", 0);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new OwnSaveFolders);
    return RUN_ALL_TESTS();
}
