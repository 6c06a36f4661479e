/*
 * Runs the built game headless in a throwaway folder and checks how it treats mod files it has to
 * turn down: files past their limits, and a whole mod folder that links elsewhere. The fixture
 * lays out that folder before each test, and the tests fill the mod, run the copied binary and
 * judge it by its exit status and its output. Saves go inside the same folder, so removing it
 * clears everything a run leaves there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "VexoRun.h"
#include "platform/bitmap/Png.h"

namespace fs = std::filesystem;

namespace {

// A copy of the game in a folder of the test's own: the binary, the pack through links, and
// the intro mod's files beside them.
class ModFilesRun : public ::testing::Test {
protected:
    void SetUp() override {
        game_ = freshTestFolder("vexo-mod-run");
        const fs::path built = fs::path(VEXO_BINARY).parent_path();
        fs::copy_file(VEXO_BINARY, game_ / "vexo");
        for (const char* part : {"assets", "manifest", "vx"}) fs::create_directory_symlink(built / part, game_ / part);
        // A real folder, not a link like the three above, so that nothing a test puts into the mod
        // lands beside the built game.
        fs::create_directories(game_ / "mods" / "introMod");
    }
    void TearDown() override { fs::remove_all(game_); }
    void put(const std::string& file, const std::string& bytes) {
        // `file` may name subfolders, as in images/x.png. They are made first because opening a
        // stream creates no folders.
        const fs::path path = game_ / "mods" / "introMod" / file;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    fs::path game_;
};

TEST_F(ModFilesRun, TheTitleGoesOnPastModFilesOverTheirLimitsAndExitsCleanly) {
    std::string atlas = "<TextureAtlas>";
    // The loop runs from 0 to 65536 inclusive, which makes 65537 frames: one more than the limit
    // named in the message below.
    for (int i = 0; i <= 65536; ++i)
        atlas += "<SubTexture name=\"gfDance" + std::to_string(i) + "\" x=\"0\" y=\"0\" width=\"1\" height=\"1\"/>";
    put("images/gfDanceTitle.xml", atlas + "</TextureAtlas>");
    // A valid PNG of a single row, so its width is out of bounds while the file stays tiny.
    const auto wide = platform::encodePng(platform::BitmapData(16385, 1, true, 0xFF00FF00));
    put("images/zurovoduzi_logo.png", std::string(wide.begin(), wide.end()));

    const VexoRun run = runProgram((game_ / "vexo").string(),
                                   {"--headless", "--frames", "240", "--save-dir", (game_ / "save").string()}, {}, 120);
    EXPECT_EQ(run.status, 0) << run.output;
    // The output is searched for fragments, so the wording and numbers between them may change
    // freely.
    for (const char* said : {"\"mods/introMod/images/gfDanceTitle.xml\" is refused: the frames of",
                             "are refused past the limit of 65536; it gives no frames",
                             "\"mods/introMod/images/zurovoduzi_logo.png\" is not a usable image"})
        EXPECT_NE(run.output.find(said), std::string::npos) << said << "\n" << run.output;
}

}  // namespace

namespace {

// An intro mod linked from elsewhere is left out as a whole, told once, not file by file.
TEST_F(ModFilesRun, AnIntroModLinkedFromElsewhereIsToldOnceAsAFolder) {
    const fs::path elsewhere = game_ / "elsewhere";
    fs::create_directories(elsewhere / "images");
    fs::create_directories(elsewhere / "data");
    std::ofstream(elsewhere / "data/introText.txt") << "mine--line\n";
    const auto png = platform::encodePng(platform::BitmapData(8, 8, true, 0xFF00FF00));
    std::ofstream(elsewhere / "images/menuBG.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    // fs::remove takes away a folder only when it is empty. That holds here because SetUp just
    // made it; a put() before this line would make the call throw.
    fs::remove(game_ / "mods/introMod");
    fs::create_directory_symlink(elsewhere, game_ / "mods/introMod");

    const VexoRun run = runProgram((game_ / "vexo").string(),
                                   {"--headless", "--frames", "600", "--save-dir", (game_ / "save").string()}, {}, 120);
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string said = "refused \"mods/introMod\": the folder itself links outside \"mods\"";
    const auto first = run.output.find(said);
    EXPECT_NE(first, std::string::npos) << run.output;
    // The search starts one past the first hit, so it finds only a second telling.
    EXPECT_EQ(run.output.find(said, first + 1), std::string::npos) << "told once\n" << run.output;
    // The slash after introMod tells a refused file from the folder's own message, which has a
    // closing quote there.
    EXPECT_EQ(run.output.find("refused \"mods/introMod/"), std::string::npos) << "no file told\n" << run.output;
}

}  // namespace
