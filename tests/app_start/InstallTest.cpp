#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/Png.h"
#include "tests/support/TempFiles.h"

#include "VexoRun.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a shell command with its output in `log`; its exit status.
int shell(const std::string& command, const fs::path& log) {
    const int status = std::system((command + " > '" + log.string() + "' 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Install, APrefixHoldsTheGameItsDesktopEntryAndIconAndTheGameStartsFromThere) {
    const fs::path dir = vx::test::processTempDir();
    fs::create_directories(dir);
    const fs::path prefix = dir / "prefix";
    ASSERT_EQ(shell("'" VEXO_CMAKE "' --install '" VEXO_BUILD_DIR "' --prefix '" + prefix.string() + "'",
                    dir / "install.log"),
              0)
        << readFile(dir / "install.log");

    const std::string entry = readFile(prefix / "share/applications/vexo.desktop");
    const std::string lines[] = {"[Desktop Entry]\n", "Type=Application\n",
                                 "Exec=" + (prefix / "bin/vexo").string() + "\n", "Icon=vexo\n"};
    for (const std::string& line : lines)
        EXPECT_NE(entry.find(line), std::string::npos) << line << entry;

    const std::string icon = readFile(prefix / "share/icons/hicolor/256x256/apps/vexo.png");
    const auto image = platform::decodePng(std::vector<std::uint8_t>(icon.begin(), icon.end()));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 256);
    EXPECT_EQ(image->height(), 256);
    EXPECT_EQ(image->getPixel32(128, 128) >> 24, 0xFFu) << "the icon is drawn, not blank";

    // Started through the link on the path, from elsewhere: the game finds its folder.
    const fs::path shot = dir / "title.png";
    const fs::path here = fs::current_path();
    fs::current_path("/");
    const VexoRun run = runProgram((prefix / "bin/vexo").string(),
                                   {"--headless", "--frames", "60", "--save-dir", (dir / "save").string(),
                                    "--screenshot", "60:" + shot.string()});
    fs::current_path(here);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("no asset"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::is_regular_file(shot));
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

}  // namespace
