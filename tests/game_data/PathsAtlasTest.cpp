#include <filesystem>

#include "engine/core/VxG.h"
#include "engine/graphics/BitmapCache.h"
#include "tests/game_data/GameTestSupport.h"

namespace game {
namespace {

// The atlas fixtures copied under a key of the images folder, in a library's tree.
class GamePathsAtlasTest : public testing::GameTest {
protected:
    void SetUp() override {
        testing::GameTest::SetUp();
        vx::VxG::resetForTests();
        vx::VxG::renderTile = true;
        vx::VxG::renderBlit = false;
    }
    void TearDown() override {
        vx::BitmapCache::instance().reset();
        testing::GameTest::TearDown();
    }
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
    copyAtlas("assets/shared/images/stage", "sheet.xml", "xml");
    Paths::setCurrentLevel("week2");
    auto frames = Paths::getSparrowAtlas("stage/sheet");
    ASSERT_TRUE(frames);
    EXPECT_TRUE(frames->getByName("idle0000"));
    auto named = Paths::getSparrowAtlas("stage/sheet", std::string("shared"));
    ASSERT_TRUE(named);
    EXPECT_TRUE(named->getByName("idle0000"));
}

}  // namespace
}  // namespace game
