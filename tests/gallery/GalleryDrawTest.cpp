// The contact sheet and the stage picture drawn offscreen from a tiny asset tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/graphics/BitmapCache.h"
#include "platform/assets/Assets.h"
#include "platform/bitmap/Png.h"
#include "tests/support/TempFolder.h"
#include "tools/gallery/CharacterPoses.h"
#include "tools/gallery/ContactSheet.h"
#include "tools/gallery/StageScenes.h"

namespace gallery {
namespace {

namespace fs = std::filesystem;

// Opaque ARGB values. The pixel checks mask both sides with 0xFFFFFF, so only the colour bytes
// count and the alpha byte plays no part.
constexpr uint32_t kRed = 0xFFE02020, kGreen = 0xFF20E020;

// One canvas for the whole run, kept to the end so the GL driver stays loaded.
OffscreenCanvas& canvas() {
    // Built on the first call, which is the ok() check in SetUp. Both the contact sheet and the
    // smaller stage picture are drawn on it.
    static auto* shared = new OffscreenCanvas(kSheetWidth, kGameHeight);
    return *shared;
}

class GalleryDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, but googletest still calls TearDown,
        // so TearDown must cope with a tree that was never written.
        if (!canvas().ok()) GTEST_SKIP() << "no GL 3.3 context: " << canvas().error();
        fs::create_directories(root_ / "assets/images/characters");
        // "walk" three red frames, "jump" one green frame, 10 x 10 each.
        auto atlas = platform::BitmapData::create(40, 10, true, kRed);
        // The bitmap starts out all red, so only the last 10 pixels, x 30 to 39, need painting for
        // the "jump" frame.
        atlas->fillRect(platform::Rectangle{30, 0, 10, 10}, kGreen);
        platform::savePng(*atlas, (root_ / "assets/images/characters/duo.png").string());
        // The stream is a temporary, closed at the end of the statement, so the XML is complete on
        // disk before a test reads it.
        std::ofstream(root_ / "assets/images/characters/duo.xml") << R"(<TextureAtlas imagePath="duo.png">
  <SubTexture name="walk0000" x="0" y="0" width="10" height="10"/>
  <SubTexture name="walk0001" x="10" y="0" width="10" height="10"/>
  <SubTexture name="walk0002" x="20" y="0" width="10" height="10"/>
  <SubTexture name="jump0000" x="30" y="0" width="10" height="10"/>
</TextureAtlas>)";
        std::ofstream(root_ / "assets/images/characters/lonely.xml") << "<TextureAtlas/>";
        // The tests name atlases by paths such as "assets/images/characters/duo"; these are looked
        // up under this folder.
        platform::Assets::setBaseFolder(root_);
    }
    void TearDown() override {
        // Each test writes the same asset names into its own folder, so pictures cached by one
        // test must not reach the next.
        vx::BitmapCache::instance().clearCache();
        platform::Assets::reset();
    }

    // Must stay declared before root_, which refers to a path inside it: members are initialised
    // in the order of declaration.
    const vx::test::TempFolder temp_{"vexo-gallery"};
    const fs::path& root_ = temp_.path();
};

TEST_F(GalleryDrawTest, FindsCharacterAtlasesWithTheirImages) {
    auto found = findCharacterAtlases(root_);
    ASSERT_EQ(found.size(), 1u);  // lonely.xml has no image
    EXPECT_EQ(found[0].name, "characters-duo");
    EXPECT_EQ(found[0].atlas.base, "assets/images/characters/duo");
    EXPECT_EQ(found[0].atlas.kind, AtlasKind::Sparrow);
}

TEST_F(GalleryDrawTest, ContactSheetShowsARowPerPrefixWithItsFrames) {
    std::string error;
    auto sheet = drawContactSheet(canvas(), {AtlasKind::Sparrow, "assets/images/characters/duo"}, error);
    ASSERT_TRUE(sheet) << error;
    // A row is a label strip with the frame cells below it. The atlas has two prefixes, so the
    // sheet is two rows high: walk at row 0, jump at row 1.
    const int row = kLabel + kCell;
    ASSERT_EQ(sheet->width(), kSheetWidth);
    ASSERT_EQ(sheet->height(), 2 * row);
    // Samples the middle of a cell, past the label strip, so the 10 x 10 frame is hit without
    // relying on its exact edges.
    auto cellCentre = [&](int r, int c) {
        return sheet->getPixel32(c * kCell + kCell / 2, r * row + kLabel + kCell / 2);
    };
    for (int c = 0; c < 3; ++c) EXPECT_EQ(cellCentre(0, c) & 0xFFFFFF, kRed & 0xFFFFFF) << c;
    EXPECT_NE(cellCentre(0, 3) & 0xFFFFFF, kRed & 0xFFFFFF);  // three walk frames only
    EXPECT_EQ(cellCentre(1, 0) & 0xFFFFFF, kGreen & 0xFFFFFF);
    EXPECT_NE(cellCentre(1, 1) & 0xFFFFFF, kGreen & 0xFFFFFF);
}

TEST_F(GalleryDrawTest, MissingAtlasFilesGiveAMessage) {
    std::string error;
    EXPECT_FALSE(drawContactSheet(canvas(), {AtlasKind::Sparrow, "assets/images/characters/lonely"}, error));
    EXPECT_NE(error.find("missing assets/images/characters/lonely.png"), std::string::npos) << error;
    // Emptied so that the second message is judged on its own.
    error.clear();
    // The same base name read as a Packer atlas needs duo.txt; the fixture wrote only the PNG and
    // the XML, so the kind decides which file is asked for.
    EXPECT_FALSE(drawContactSheet(canvas(), {AtlasKind::Packer, "assets/images/characters/duo"}, error));
    EXPECT_NE(error.find("duo.txt"), std::string::npos) << error;
}

TEST_F(GalleryDrawTest, StageDrawsItsLayersAndWarnsOfMissingOnes) {
    StageLayer walls, hole;
    walls.key = "characters/duo";  // the 40 x 10 atlas image, stretched to 400 wide
    walls.x = 100;
    walls.y = 50;
    // A scale: the 40 pixel wide image covers x 100 to 499. Its red part, 30 pixels wide, ends at
    // 100 + 300 = 400 and the green part follows, hence the samples at x 150 and 450; x 50 lies
    // left of the layer and stays black.
    walls.size = 10;
    hole.key = "nowhere/gone";
    StageScene scene{"test", "week9", 1, {walls, hole}};
    std::vector<std::string> warnings;
    auto picture = drawStage(canvas(), scene, warnings);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), kGameWidth);
    EXPECT_EQ(picture->height(), kGameHeight);
    EXPECT_EQ(picture->getPixel32(150, 60) & 0xFFFFFF, kRed & 0xFFFFFF);
    EXPECT_EQ(picture->getPixel32(450, 60) & 0xFFFFFF, kGreen & 0xFFFFFF);
    EXPECT_EQ(picture->getPixel32(50, 60) & 0xFFFFFF, 0u);
    // The layer that can't be found costs one warning and the other layer is still drawn.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("nowhere/gone"), std::string::npos);

    warnings.clear();
    // With no layer left to draw there is no picture at all, rather than a black one.
    EXPECT_FALSE(drawStage(canvas(), StageScene{"empty", "", 1, {hole}}, warnings));
}

// The box of the pixels of one colour in a cell of the pose sheet; left < 0 when none.
platform::Rectangle colourBox(const platform::BitmapData& sheet, int cell, uint32_t colour) {
    // A left of -1 also means that no pixel has matched yet. If it stays so, the returned x is
    // negative but the width and height are not zero, so callers must check x before they use the
    // rest.
    int left = -1, top = 0, right = 0, bottom = 0;
    for (int y = kPoseLabel; y < kPoseLabel + kPoseCellHeight; ++y)
        for (int x = cell * kPoseCellWidth; x < (cell + 1) * kPoseCellWidth; ++x) {
            if ((sheet.getPixel32(x, y) & 0xFFFFFF) != (colour & 0xFFFFFF)) continue;
            // The first match seeds all four edges; without it top would stay at 0 and the box
            // would reach up to the sheet's edge.
            if (left < 0) left = right = x, top = bottom = y;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    // x is counted from the cell's own left edge so that boxes from different cells can be
    // compared. Both edges are inclusive, hence the + 1: a single pixel has width 1.
    return platform::Rectangle(left - cell * kPoseCellWidth, top, right - left + 1, bottom - top + 1);
}

TEST_F(GalleryDrawTest, PoseSheetShowsEachPoseMovedByItsOffset) {
    // The player's sheet with two poses: a red idle and a green "up", from the duo image.
    fs::copy_file(root_ / "assets/images/characters/duo.png", root_ / "assets/images/characters/BOYFRIEND.png");
    std::ofstream(root_ / "assets/images/characters/BOYFRIEND.xml") << R"(<TextureAtlas imagePath="BOYFRIEND.png">
  <SubTexture name="BF idle dance0000" x="0" y="0" width="10" height="10"/>
  <SubTexture name="BF NOTE UP00000" x="30" y="0" width="10" height="10"/>
</TextureAtlas>)";
    std::string error;
    auto sheet = drawCharacterPoses(canvas(), "bf", error);
    ASSERT_TRUE(sheet) << error;
    EXPECT_EQ(sheet->width(), kPoseSheetWidth);
    EXPECT_EQ(sheet->height(), kPoseLabel + kPoseCellHeight) << "two poses fill one row";
    auto idle = colourBox(*sheet, 0, kRed), up = colourBox(*sheet, 1, kGreen);
    ASSERT_GE(idle.x, 0);
    ASSERT_GE(up.x, 0);
    EXPECT_EQ(idle.width, 10);
    EXPECT_EQ(up.height, 10);
    // idle is drawn at (-5, 0) from the position, singUP at (-29, 27): 24 right, 27 up.
    EXPECT_EQ(up.x - idle.x, 24);
    // Offsets are subtracted from the position: x changes by -5 - (-29) = 24 and y by 0 - 27 =
    // -27, which is upwards because y grows downwards.
    EXPECT_EQ(up.y - idle.y, -27);

    // "dad" is a known character whose atlas isn't in the tree, so the message names the atlas; an
    // unknown name gets its own message, which replaces the earlier text instead of adding to it.
    EXPECT_FALSE(drawCharacterPoses(canvas(), "dad", error));
    EXPECT_NE(error.find("characters/DADDY_DEAREST"), std::string::npos) << error;
    EXPECT_FALSE(drawCharacterPoses(canvas(), "nobody", error));
    EXPECT_EQ(error, "not in the roster");
}

}  // namespace
}  // namespace gallery
