#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/bitmap/Png.h"
#include "tests/game_menus/MenuFixture.h"
#include "tests/support/ModTree.h"
#include "tests/support/OggForge.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using vx::VxKey;

// The menus over the pack seen through links from a folder of the test's own, with the
// intro mod's files laid over it.
class HostileModTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        fs::create_directories(mod_ = root_.path() / "mods" / "introMod");
        vx::test::linkAssetTree(VEXO_ASSET_TREE, root_.path());
        platform::Assets::setBaseFolder(root_.path());
    }
    void put(const std::string& file, const std::string& bytes) {
        fs::create_directories((mod_ / file).parent_path());
        std::ofstream(mod_ / file, std::ios::binary) << bytes;
    }
    static std::string packFile(const std::string& file) {
        std::ifstream in(fs::path(VEXO_ASSET_TREE) / file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    vx::test::TempFolder root_{"vexo-hostile-mod"};
    fs::path mod_;
};

std::string sparrowOf(std::size_t frames) {
    std::string xml = "<TextureAtlas imagePath=\"gfDanceTitle.png\">";
    for (std::size_t i = 0; i < frames; ++i)
        xml += "<SubTexture name=\"gfDance" + std::to_string(i) + "\" x=\"0\" y=\"0\" width=\"1\" height=\"1\"/>";
    return xml + "</TextureAtlas>";
}

TEST_F(HostileModTest, TheTitleGoesOnPastModFilesThatLieOrOverflowNamingEach) {
    put("images/gfDanceTitle.xml", sparrowOf(65537));
    put("images/titleEnter.xml", "<TextureAtlas><SubTexture name=\"x\"/></TextureAtlas>");
    put("music/freakyMenu.ogg",
        vx::test::withLastGranule(packFile("assets/music/freakyMenu.ogg"), std::uint64_t(1) << 40));
    const auto wide = platform::encodePng(platform::BitmapData(16385, 1, true, 0xFF00FF00));
    put("images/zurovoduzi_logo.png", std::string(wide.begin(), wide.end()));
    std::string intro;
    for (int i = 0; i < 5000; ++i) intro += "line" + std::to_string(i) + "--part\n";
    put("data/introText.txt", intro);
    platform::Assets::setModOverlay("mods", {"introMod"});

    ::testing::internal::CaptureStderr();
    auto title = std::make_shared<TitleState>();
    start(title);
    driver.frames(60);
    press(VxKey::ENTER);
    press(VxKey::ENTER);
    const bool reached = runUntil("MainMenuState", 300);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(reached) << "the title goes on into the main menu";
    std::string traced;
    for (const auto& line : traces) traced += line + "\n";
    const std::string all = said + traced;
    for (const char* file : {"\"mods/introMod/images/gfDanceTitle.xml\" is refused: the frames of",
                             "\"mods/introMod/images/titleEnter.xml\" is refused: SubTexture is missing attribute x",
                             "\"mods/introMod/music/freakyMenu.ogg\" is not a usable sound",
                             "\"mods/introMod/images/zurovoduzi_logo.png\" is not a usable image: refused PNG image",
                             "\"mods/introMod/data/introText.txt\" has 5001 lines; those past 4096 are left out"})
        EXPECT_NE(all.find(file), std::string::npos) << file << "\n" << all;
}

}  // namespace
}  // namespace game
