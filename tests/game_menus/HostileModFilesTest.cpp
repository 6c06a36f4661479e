/*
 * Runs the title and free play with a mod whose files are oversized, malformed or name things that
 * do not exist, and checks that the screens go on and that the player is told which file was at
 * fault. A test first writes its files with put, then turns the mod on with setModOverlay, and
 * then starts the screen that reads them. What was said is gathered from stderr and the fixture's
 * traces in the title test, and from the player notice listener in the song list test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/bitmap/Png.h"
#include "platform/runtime/PlayerNotice.h"
#include "sourceQRV/menus/FreeplayState.h"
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
    // MenuTest::SetUp points the assets at the shared pack, so the base folder has to be changed
    // after it; the other way round the mod under root_ would not be found.
    void SetUp() override {
        MenuTest::SetUp();
        fs::create_directories(mod_ = root_.path() / "mods" / "introMod");
        vx::test::linkAssetTree(VEXO_ASSET_TREE, root_.path());
        platform::Assets::setBaseFolder(root_.path());
    }
    // `file` is relative to the mod's folder, and folders on the way to it are made as needed. The
    // stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before the next line runs.
    void put(const std::string& file, const std::string& bytes) {
        fs::create_directories((mod_ / file).parent_path());
        std::ofstream(mod_ / file, std::ios::binary) << bytes;
    }
    // Reads from the pack itself, not through the mod, so a test can alter a copy of a real file.
    static std::string packFile(const std::string& file) {
        std::ifstream in(fs::path(VEXO_ASSET_TREE) / file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    vx::test::TempFolder root_{"vexo-hostile-mod"};
    fs::path mod_;
};

// A Sparrow atlas with `frames` one-pixel frames, all cut from the same corner of the image, so
// the frame count is the one thing that is large about it.
std::string sparrowOf(std::size_t frames) {
    std::string xml = "<TextureAtlas imagePath=\"gfDanceTitle.png\">";
    for (std::size_t i = 0; i < frames; ++i)
        xml += "<SubTexture name=\"gfDance" + std::to_string(i) + "\" x=\"0\" y=\"0\" width=\"1\" height=\"1\"/>";
    return xml + "</TextureAtlas>";
}

// Five kinds of bad file in a single run: too many frames, a frame without its attributes, a sound
// whose last granule claims 2^40 samples, an image 16385 pixels wide and an overlong text. One
// that stopped the title would also hide the messages of the others.
TEST_F(HostileModTest, TheTitleGoesOnPastModFilesThatLieOrOverflowNamingEach) {
    put("images/gfDanceTitle.xml", sparrowOf(65537));
    put("images/titleEnter.xml", "<TextureAtlas><SubTexture name=\"x\"/></TextureAtlas>");
    put("music/freakyMenu.ogg",
        vx::test::withLastGranule(packFile("assets/music/freakyMenu.ogg"), std::uint64_t(1) << 40));
    const auto wide = platform::encodePng(platform::BitmapData(16385, 1, true, 0xFF00FF00));
    put("images/zurovoduzi_logo.png", std::string(wide.begin(), wide.end()));
    std::string intro;
    // Every line ends in a line break, so splitting the text gives the 5000 lines and an empty one
    // after the last: the 5001 in the message below.
    for (int i = 0; i < 5000; ++i) intro += "line" + std::to_string(i) + "--part\n";
    put("data/introText.txt", intro);
    platform::Assets::setModOverlay("mods", {"introMod"});

    ::testing::internal::CaptureStderr();
    auto title = std::make_shared<TitleState>();
    start(title);
    driver.frames(60);
    // The first ENTER skips the intro and the second leaves the title.
    press(VxKey::ENTER);
    press(VxKey::ENTER);
    const bool reached = runUntil("MainMenuState", 300);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(reached) << "the title goes on into the main menu";
    std::string traced;
    for (const auto& line : traces) traced += line + "\n";
    // Some messages go to stderr and others to the trace function, so both are searched as one
    // text.
    const std::string all = said + traced;
    for (const char* file : {"\"mods/introMod/images/gfDanceTitle.xml\" is refused: the frames of",
                             "\"mods/introMod/images/titleEnter.xml\" is refused: SubTexture is missing attribute x",
                             "\"mods/introMod/music/freakyMenu.ogg\" is not a usable sound",
                             "\"mods/introMod/images/zurovoduzi_logo.png\" is not a usable image: refused PNG image",
                             "\"mods/introMod/data/introText.txt\" has 5001 lines; those past 4096 are left out"})
        EXPECT_NE(all.find(file), std::string::npos) << file << "\n" << all;
}

// A song list's lines that name no song are passed over, and an icon the grid does not have is
// shown as the first; each is told naming the list and its line (counted past the blank lines
// before the first).
TEST_F(HostileModTest, FreePlaysSongListNamesItsFileAndLineForRowsItCannotUse) {
    put("data/freeplaySonglist.txt", "\n\nTutorial:gf:0\n\nBopeebo:daddy:1\n:dad:1\nFresh:dad:1\n\n");
    platform::Assets::setModOverlay("mods", {"introMod"});
    std::vector<std::string> told;
    platform::setPlayerNoticeListener([&told](const std::string& message) { told.push_back(message); });
    auto freeplay = std::make_shared<FreeplayState>();
    start(freeplay);
    // The listener holds a reference to `told`, so it is taken off before that vector goes out of
    // scope.
    platform::setPlayerNoticeListener(nullptr);
    ASSERT_EQ(freeplay->songs.size(), 3u);
    EXPECT_EQ(freeplay->songs[1].songName, "Bopeebo");
    EXPECT_EQ(freeplay->songs[2].songName, "Fresh");
    const std::string list = "mods/introMod/data/freeplaySonglist.txt";
    const std::vector<std::string> expected = {
        "The song list " + list + " has no song on line 4; the line is passed over",
        "The song list " + list + " has no song on line 6; the line is passed over",
        "There is no icon \"daddy\" (named by the song list " + list +
            ", line 5); the icon of \"bf\" is shown. The icons are: bf, bf-car, bf-christmas, bf-pixel, spooky, pico, "
            "mom, mom-car, tankman, face, dad, senpai, senpai-angry, spirit, bf-old, gf, gf-christmas, gf-pixel, "
            "parents-christmas, monster, monster-christmas, drell-content, drell-serious",
    };
    EXPECT_EQ(told, expected);
}

}  // namespace
}  // namespace game
