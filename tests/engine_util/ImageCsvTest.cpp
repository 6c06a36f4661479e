/*
 * Checks that an image asset can be turned into tile map text by its asset name. The fixture
 * writes a tiny PNG into a temporary folder and registers that folder as the default library, so
 * the lookup runs through the real asset path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/util/VxStringUtil.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/Png.h"
#include "tests/support/TempFolder.h"

namespace {

class ImageCsvTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root / "assets/images");
        auto map = platform::BitmapData::fromPixels(3, 1, {0xFF000000u, 0xFFFFFFFFu, 0xFF000000u});
        // The file has to exist before the folder is registered as a library below.
        platform::savePng(*map, (root / "assets/images/level.png").string());
        platform::Assets::reset();
        platform::Assets::setBaseFolder(root);
        platform::Assets::registerLibrary(platform::AssetLibrary::fromFolder("default", root, {}));
    }
    void TearDown() override { platform::Assets::reset(); }
    const vx::test::TempFolder temp{"vexo-imagecsv"};
    // Must stay below `temp`: members are initialised in the order they are declared, and this one
    // calls `temp.path()`.
    const std::filesystem::path& root = temp.path();
};

TEST_F(ImageCsvTest, ImageAssetsBecomeCsvRows) {
    // Black becomes 1 and white 0, the flag swaps the two, and a missing image gives an empty
    // string.
    EXPECT_EQ(vx::VxStringUtil::imageToCSV("assets/images/level.png"), "1, 0, 1");
    EXPECT_EQ(vx::VxStringUtil::imageToCSV("assets/images/level.png", true), "0, 1, 0");
    EXPECT_EQ(vx::VxStringUtil::imageToCSV("assets/images/missing.png"), "");
}

}  // namespace
