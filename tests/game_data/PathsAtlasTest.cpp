/*
 * Loads sprite atlases through Paths from an image and a description copied into a temporary asset
 * tree, with the description in XML, text or JSON form. The tests go from plain loads to lookup
 * through the level's libraries and then to descriptions in a mod that the readers refuse.
 * Refusals are watched through the trace function and the player notice listener, which the last
 * test replaces and puts back.
 */
#include <filesystem>

#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/graphics/BitmapCache.h"
#include "platform/runtime/PlayerNotice.h"
#include "tests/game_data/GameTestSupport.h"

namespace game {
namespace {

// The atlas fixtures copied under a key of the images folder, in a library's tree.
class GamePathsAtlasTest : public testing::GameTest {
protected:
    void SetUp() override {
        testing::GameTest::SetUp();
        vx::VxG::resetForTests();
        // The render mode is chosen after the reset, so that the reset cannot undo it.
        vx::VxG::renderTile = true;
        vx::VxG::renderBlit = false;
    }
    void TearDown() override {
        // The bitmap cache outlives a test, while the image files go with its folder, so it is
        // emptied here.
        vx::BitmapCache::instance().reset();
        testing::GameTest::TearDown();
    }
    // Puts one image and one description side by side as sheet.png and sheet.ext, since a reader
    // finds both from a single key. VEXO_FIXTURES, when set, replaces the source tree's fixtures
    // folder. Existing files are overwritten, so a test can call this again for the same folder; a
    // missing fixture makes copy_file throw.
    void copyAtlas(const std::string& folder, const std::string& fixture, const std::string& ext) {
        const char* fixtures = std::getenv("VEXO_FIXTURES");
        std::filesystem::path from = std::string(fixtures ? fixtures : VEXO_SOURCE_DIR "/tests/fixtures") + "/atlas";
        std::filesystem::create_directories(root() / folder);
        std::filesystem::copy_file(from / "sheet.png", root() / folder / "sheet.png",
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(from / fixture, root() / folder / ("sheet." + ext),
                                   std::filesystem::copy_options::overwrite_existing);
    }
};

TEST_F(GamePathsAtlasTest, EachDescriptionFormatLoadsItsFrames) {
    copyAtlas("assets/images/chars", "sheet.xml", "xml");
    copyAtlas("assets/images/packed", "sheet.txt", "txt");
    copyAtlas("assets/images/json", "sheet-hash.json", "json");
    auto sparrow = Paths::getSparrowAtlas("chars/sheet");
    ASSERT_TRUE(sparrow);
    EXPECT_TRUE(sparrow->getByName("idle0000"));
    auto packer = Paths::getPackerAtlas("packed/sheet");
    ASSERT_TRUE(packer);
    EXPECT_GT(packer->get_numFrames(), 0);
    auto json = Paths::getPackerAtlasJson("json/sheet");
    ASSERT_TRUE(json);
    EXPECT_GT(json->get_numFrames(), 0);
}

TEST_F(GamePathsAtlasTest, ImageAndDescriptionComeFromTheLevelLibrary) {
    // The files are only in the shared tree while the level is week2, so the first request has to
    // fall through to shared. The second names that library outright.
    copyAtlas("assets/shared/images/stage", "sheet.xml", "xml");
    Paths::setCurrentLevel("week2");
    auto frames = Paths::getSparrowAtlas("stage/sheet");
    ASSERT_TRUE(frames);
    EXPECT_TRUE(frames->getByName("idle0000"));
    auto named = Paths::getSparrowAtlas("stage/sheet", std::string("shared"));
    ASSERT_TRUE(named);
    EXPECT_TRUE(named->getByName("idle0000"));
}

TEST_F(GamePathsAtlasTest, AModDescriptionEachReaderRefusesGivesNoFramesOnceNamingTheModsFile) {
    // Past the frame limit, or malformed: every format gives an empty frame set, the message
    // names the mod's file, and a second request reads nothing again.
    auto frames = [](const std::string& head, const std::string& frame, const std::string& tail, bool comma) {
        // Builds a description one frame past the limit: i runs from 0 to 65536, which is 65537
        // frames. With comma set, a separator goes before each frame but the first, as a JSON list
        // needs.
        std::string text = head;
        for (int i = 0; i <= 65536; ++i) {
            if (comma && i) text += ",";
            std::string line = frame;
            // Puts the index in place of each '#', so "f#" becomes "f0", "f1" and so on. The loop
            // ends because the digits put in contain no '#'.
            for (std::size_t at; (at = line.find('#')) != std::string::npos;) line.replace(at, 1, std::to_string(i));
            text += line;
        }
        return text + tail;
    };
    // One refused description: its extension, its content, the reader that takes that format, and
    // a part of the message expected from it.
    struct Case {
        const char* ext;
        std::string text;
        vx::VxAtlasFrames::Ptr (*read)(const std::string&, const Paths::Library&);
        const char* said;
    } cases[] = {
        {"xml",
         frames("<TextureAtlas>", R"(<SubTexture name="f#" x="0" y="0" width="1" height="1"/>)", "</TextureAtlas>",
                false),
         Paths::getSparrowAtlas, "are refused past the limit of 65536"},
        {"txt", frames("", "f# = 0 0 1 1\n", "", false), Paths::getPackerAtlas, "are refused past the limit of 65536"},
        {"json",
         frames(
             R"({"frames":[)",
             R"({"filename":"f#","frame":{"x":0,"y":0,"w":1,"h":1},"sourceSize":{"w":1,"h":1},"spriteSourceSize":{"x":0,"y":0}})",
             "]}", true),
         Paths::getPackerAtlasJson, "are refused past the limit of 65536"},
        {"xml", R"(<TextureAtlas><SubTexture name="a" x="0" y="0"/></TextureAtlas>)", Paths::getSparrowAtlas,
         "SubTexture is missing attribute width"},
        {"json", R"({"frames":"idle"})", Paths::getPackerAtlasJson, "its \"frames\" is neither a list nor a record"},
        {"json",
         R"({"frames":{"a":{"frame":{"x":0,"y":0,"w":4,"h":1},"sourceSize":{"w":-1,"h":1},"spriteSourceSize":{"x":0,"y":0}}}})",
         Paths::getPackerAtlasJson, "the frame \"a\" has a size that is negative or not a number"},
        {"xml", R"(<TextureAtlas><SubTexture name="b" x="0" y="0" width="NaN" height="1"/></TextureAtlas>)",
         Paths::getSparrowAtlas, "the frame \"b\" has a size that is negative or not a number"},
        {"txt", "c = 0 0 1 -3\n", Paths::getPackerAtlas, "the frame \"c\" has a size that is negative or not a number"},
    };
    std::vector<std::string> said, shown;
    vx::traceFunction() = [&](const std::string& line, const vx::TracePosition&) { said.push_back(line); };
    const auto before = platform::setPlayerNoticeListener([&](const std::string& line) { shown.push_back(line); });
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said + std::string(" in .") + c.ext);
        // A new key for each case, mod0, mod1 and so on, keeps a case from being answered with the
        // frames an earlier one left cached.
        const std::string key = "mod" + std::to_string(n++);
        copyAtlas("mods/m/images", "sheet.xml", "xml");
        // copyAtlas calls the image sheet.png, so it is renamed to the key. The valid sheet.xml
        // stays behind under a name that is not requested; the case's own text is written under
        // the key instead.
        std::filesystem::rename(root() / "mods/m/images/sheet.png", root() / ("mods/m/images/" + key + ".png"));
        write("mods/m/images/" + key + "." + c.ext, c.text);
        platform::Assets::setModOverlay("mods", {"m"});
        said.clear();
        auto atlas = c.read(key, std::nullopt);
        ASSERT_TRUE(atlas);
        // A refused description still gives a frame set, not null, but one without frames.
        EXPECT_EQ(atlas->get_numFrames(), 0);
        ASSERT_EQ(said.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // check. The first case has to begin with "mods/m/images/mod0.xml" in quotes.
        EXPECT_EQ(said[0].rfind("\"mods/m/images/" + key + "." + c.ext + "\" is refused: ", 0), 0u) << said[0];
        EXPECT_NE(said[0].find(c.said), std::string::npos) << said[0];
        EXPECT_EQ(shown, std::vector<std::string>{said[0]}) << "told on screen too";
        shown.clear();
        // The same pointer comes back and no second line is traced: the empty set is kept like a
        // good one, so the player is not told again at each request.
        EXPECT_EQ(c.read(key, std::nullopt), atlas);
        EXPECT_EQ(said.size(), 1u) << "read once";
    }
    // Both hooks refer to said and shown, which end with this function, so they are put back here.
    platform::setPlayerNoticeListener(before);
    vx::traceFunction() = vx::standardTrace;
}

}  // namespace
}  // namespace game
