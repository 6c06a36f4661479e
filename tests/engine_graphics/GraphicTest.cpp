/*
 * Follows a graphic through its life: creation from an asset, a colour, another graphic, a frame
 * or a class, then reload, and finally removal. The cache key decides whether a request returns
 * the existing graphic or builds a new one, and a unique request gets a numbered key and a bitmap
 * of its own. Tests that need a file use AssetCacheTest, the rest the plain CacheTest.
 */
#include <filesystem>
#include <fstream>

#include "CacheTest.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/graphics/VxGraphicsShader.h"
#include "engine/graphics/frames/VxAtlasFrames.h"
#include "engine/graphics/frames/VxImageFrame.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/Png.h"
#include "tests/support/TempFolder.h"

using namespace vx;
using platform::BitmapData;

namespace {

// An asset tree in a fresh folder holding one 4 by 2 image, "assets/images/tile.png".
class AssetCacheTest : public CacheTest {
protected:
    // The base class resets the assets, so it has to run before the base folder is set, not after.
    void SetUp() override {
        CacheTest::SetUp();
        platform::Assets::setBaseFolder(root_.path());
        std::filesystem::create_directories(root_.path() / "assets/images");
        platform::savePng(*BitmapData::create(4, 2, true, 0xFF336699),
                          (root_.path() / "assets/images/tile.png").string());
    }
    // As a member it exists before SetUp and lasts until TearDown is over.
    vx::test::TempFolder root_{"vexo-graphic"};
};

}  // namespace

TEST_F(AssetCacheTest, AssetKeysLoadOnceAndUniqueRequestsCountUp) {
    auto g = VxGraphic::fromAssetKey("assets/images/tile.png");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->key, "assets/images/tile.png");
    EXPECT_EQ(g->assetsKey, "assets/images/tile.png");
    EXPECT_EQ(g->width, 4);
    EXPECT_EQ(cache().add(std::string("assets/images/tile.png")), g);

    auto u = VxGraphic::fromAssetKey("assets/images/tile.png", true);
    ASSERT_TRUE(u);
    // The number goes after the whole key, file extension included.
    EXPECT_EQ(u->key, "assets/images/tile.png1");
    EXPECT_TRUE(u->unique);
    EXPECT_NE(u->bitmap(), g->bitmap());

    // An asset that can't be loaded gives null and no exception.
    EXPECT_FALSE(VxGraphic::fromAssetKey("assets/images/missing.png"));
    EXPECT_FALSE(cache().add("../outside.png"));
}

TEST_F(AssetCacheTest, RemovedAssetIsLoadedAgain) {
    auto g = VxGraphic::fromAssetKey("assets/images/tile.png");
    cache().clearCache();
    EXPECT_TRUE(g->destroyed());
    auto again = VxGraphic::fromAssetKey("assets/images/tile.png");
    ASSERT_TRUE(again);
    // g still holds the destroyed graphic, so a new one can't share its address.
    EXPECT_NE(again, g);
    EXPECT_EQ(again->bitmap()->getPixel32(3, 1), 0xFF336699u);
}

TEST_F(AssetCacheTest, AssetsReloadReplacesTheBitmap) {
    auto g = VxGraphic::fromAssetKey("assets/images/tile.png");
    auto before = g->bitmap();
    // Overwrites the file with another size, so that the reload shows in the same graphic: its
    // width goes from 4 to 6.
    platform::savePng(*BitmapData::create(6, 3, true, 0xFF000000), (root_.path() / "assets/images/tile.png").string());
    cache().onAssetsReload();
    EXPECT_NE(g->bitmap(), before);
    EXPECT_EQ(g->width, 6);
}

TEST_F(CacheTest, RectangleGraphicsUseTheirSizeAndColourAsKey) {
    auto g = cache().create(10, 10, 0xFFFFFFFF);
    // The colour enters the key as a signed 32-bit decimal: 0xFFFFFFFF becomes -1, while
    // 0x00FF0000 stays positive as 16711680.
    EXPECT_EQ(g->key, "10x10:-1");
    EXPECT_FALSE(g->unique);
    EXPECT_EQ(cache().create(10, 10, 0xFFFFFFFF), g);
    EXPECT_NE(cache().create(10, 10, 0xFFFFFFFF, true), g);
    EXPECT_EQ(cache().create(2, 3, 0x00FF0000)->key, "2x3:16711680");
}

TEST_F(CacheTest, FromGraphicCopiesOnlyWhenUnique) {
    auto g = cache().create(4, 4, 0xFF112233);
    EXPECT_EQ(VxGraphic::fromGraphic(g), g);
    auto copy = VxGraphic::fromGraphic(g, true);
    EXPECT_NE(copy, g);
    // 0xFF112233 read as a signed number is -15654349; the final 1 is the suffix of the unique
    // copy.
    EXPECT_EQ(copy->key, "4x4:-15654349" + std::string("1"));
    EXPECT_NE(copy->bitmap(), g->bitmap());
    EXPECT_EQ(cache().get(*copy->key), copy);
}

TEST_F(CacheTest, DestroyedGraphicKeepsItsCollectionsAlive) {
    auto g = cache().create(8, 8, 0xFF000000);
    auto frames = g->get_imageFrame();
    auto frame = frames->get_frame();
    cache().remove(g);
    EXPECT_TRUE(g->destroyed());
    // Removal disposes the bitmap but leaves the pointer and the size readable, and the frames
    // made earlier stay usable.
    EXPECT_TRUE(g->bitmap() && g->bitmap()->disposed());
    EXPECT_EQ(g->width, 8);
    EXPECT_EQ(frames->get_numFrames(), 1);
    EXPECT_EQ(frames->get_frame(), frame);
    // A destroyed graphic lists and registers nothing.
    EXPECT_TRUE(g->getFramesCollections(VxFrameCollectionType::IMAGE).empty());
    // Building a collection on a destroyed graphic still works; it just isn't registered with it.
    auto late = VxFramesCollection::make<VxAtlasFrames>(g);
    EXPECT_TRUE(g->getFramesCollections(VxFrameCollectionType::ATLAS).empty());
    EXPECT_FALSE(VxAtlasFrames::findFrame(g));

    // Only the kinds listed in frameCollectionTypes are destroyed with their graphic.
    auto owner = cache().create(8, 8, 0xFF000001);
    // Opts the atlas kind in before removal. The image frame's kind is not listed, so that
    // collection survives.
    owner->frameCollectionTypes.push_back(VxFrameCollectionType::ATLAS);
    auto atlas = VxFramesCollection::make<VxAtlasFrames>(owner);
    auto image = owner->get_imageFrame();
    cache().remove(owner);
    EXPECT_TRUE(atlas->destroyed());
    EXPECT_FALSE(image->destroyed());
}

TEST_F(CacheTest, EachGraphicOwnsABatchShaderUntilDestroyed) {
    auto a = cache().create(4, 4, 0xFF000000);
    // The colour differs by one so that the key differs; with the same colour, create would return
    // the first graphic again.
    auto b = cache().create(4, 4, 0xFF000001);
    ASSERT_TRUE(a->shader && b->shader);
    EXPECT_NE(a->shader, b->shader);
    EXPECT_EQ(a->shader->programId(), b->shader->programId());  // same default sources
    cache().remove(a);
    EXPECT_FALSE(a->shader);
    a->destroy();
    EXPECT_FALSE(a->shader);
}

TEST_F(CacheTest, FrameGraphicIsCachedUnderParentKeyAndFrameName) {
    auto g = cache().create(8, 8, 0xFF0000FF, false, "sheet");
    auto atlas = VxFramesCollection::make<VxAtlasFrames>(g);
    // A 4 by 4 area inside a 6 by 6 source, shifted by (1, 1). The graphic made from it is
    // therefore 6 wide, clear at (0, 0) and blue from (1, 1).
    auto frame = atlas->addAtlasFrame(VxRect::get(2, 2, 4, 4), VxPoint::get(6, 6), VxPoint::get(1, 1), "dot");
    auto made = VxGraphic::fromFrame(frame);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->key, "sheet:dot");
    EXPECT_EQ(made->width, 6);
    EXPECT_EQ(made->bitmap()->getPixel32(0, 0), 0u);
    EXPECT_EQ(made->bitmap()->getPixel32(1, 1), 0xFF0000FFu);
    EXPECT_EQ(VxGraphic::fromFrame(frame), made);
    // The image frame over the full 6 by 6 area is already there and carries the name of the atlas
    // frame.
    auto image = VxImageFrame::findFrame(made, *VxRect::weak(0, 0, 6, 6));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->get_frame()->name, "dot");
}

TEST_F(CacheTest, ClassGraphicsAreKeyedByClassNameAndRebuiltFromIt) {
    int made = 0;
    // The factory counts its calls, which separates a cache hit (made stays 1) from a reload,
    // which runs it once more.
    auto cls = std::make_shared<VxBitmapClass>(VxBitmapClass{"vx.system.GraphicLogo", [&made] {
                                                                 ++made;
                                                                 return BitmapData::create(5, 5, true, 0xFF00FF00);
                                                             }});
    auto g = VxGraphic::fromClass(cls);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->key, BitmapCache::getKeyForClass(*cls));
    EXPECT_EQ(VxGraphic::fromClass(cls), g);
    EXPECT_EQ(made, 1);
    auto before = g->bitmap();
    cache().onAssetsReload();
    EXPECT_EQ(made, 2);
    EXPECT_NE(g->bitmap(), before);
    // A unique graphic of this one's bitmap remembers where the bitmap came from.
    auto copy = VxGraphic::fromBitmapData(g->bitmap(), true);
    EXPECT_EQ(copy->key, "vx.system.GraphicLogo1");
    EXPECT_EQ(copy->assetsClass, cls);
    EXPECT_NE(copy->bitmap(), g->bitmap());
}
