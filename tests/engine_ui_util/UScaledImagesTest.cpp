/*
 * Checks the helpers that scale images and tile sheets and store the results in the bitmap cache.
 * Each test writes small PNG files or registers graphics, calls a helper, then looks up the
 * returned key in the cache to inspect the pixels. The source images encode each pixel's position
 * in its colour, so a sampled pixel shows which source pixel it came from. The cache is shared by
 * all calls within a test, so the order of the checks matters; the fixture's TearDown resets it.
 */
#include "engine/graphics/VxGraphic.h"
#include "engine/sprite/VxSprite.h"
#include "engine/ui/util/UScaledImages.h"
#include "tests/engine_ui_util/UITestFixture.h"

using namespace vx;
using platform::BitmapData;

namespace {

// A w x h image whose pixels encode their position: red = x, green = y, opaque.
std::shared_ptr<BitmapData> positions(int w, int h) {
    // Each coordinate gets one 8-bit channel, so neither side may exceed 256: an x of 256 would
    // spill into the alpha bits.
    auto b = BitmapData::create(w, h, true, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b->setPixel32(x, y, 0xFF000000u | uint32_t(x) << 16 | uint32_t(y) << 8);
    return b;
}

BitmapCache& cache() { return BitmapCache::instance(); }

}  // namespace

using UScaledImages = UITest;

TEST_F(UScaledImages, ScaledCopiesAreCachedOnceUnderTheirKeys) {
    writePng("assets/gfx/pic.png", *positions(100, 50));
    const std::string id = "assets/gfx/pic.png";

    // A width of -1 keeps the source width, and the key holds the resolved size. That is why the
    // later call with an explicit 100 finds the same entry.
    EXPECT_EQ(U::loadScaledImage("pic", -1, 25), id + "_100x25");
    auto scaled = cache().get(id + "_100x25");
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->bitmap()->width(), 100);
    EXPECT_EQ(scaled->bitmap()->height(), 25);
    uint32_t corner = scaled->bitmap()->getPixel32(99, 24);  // halved vertically: source row 48 or 49
    // The shift leaves alpha and red: opaque, and x = 99 because the width was not scaled.
    EXPECT_EQ(corner >> 16, 0xFF00u | 99u);
    EXPECT_NEAR(double((corner >> 8) & 0xFF), 48.5, 0.5);
    EXPECT_EQ(U::loadScaledImage("pic", 100, 25), id + "_100x25");
    EXPECT_EQ(cache().get(id + "_100x25"), scaled);  // made once

    EXPECT_EQ(U::loadScaledImage("pic", 100.004, 50.004), id);  // close enough: unscaled, nothing cached
    // Must run before the loadMonoScaledImage call below, which does store the unscaled image
    // under its plain id.
    EXPECT_FALSE(cache().get(id));
    EXPECT_EQ(U::loadScaledImage("missing", 10, 10), std::nullopt);

    EXPECT_EQ(U::loadMonoScaledImage("pic", 1.0005), id);
    EXPECT_TRUE(cache().get(id));
    EXPECT_EQ(U::loadMonoScaledImage("pic", 2), id + "_ScaleX2");
    EXPECT_EQ(cache().get(id + "_ScaleX2")->bitmap()->width(), 200);
    EXPECT_EQ(U::loadMonoScaledImage("pic", 0.5), id + "_ScaleX0.5");
    // A NaN factor is treated like a factor of 1, while zero and negative factors throw.
    EXPECT_EQ(U::loadMonoScaledImage("pic", std::nan("")), id);
    EXPECT_EQ(U::loadMonoScaledImage("missing", 2), std::nullopt);
    EXPECT_EQ(errorOf([] { U::loadMonoScaledImage("pic", 0); }), "Error! Scale must be positive & > 0! (Scale was = 0)");
    EXPECT_EQ(errorOf([] { U::loadMonoScaledImage("pic", -1); }),
              "Error! Scale must be positive & > 0! (Scale was = -1)");
    // The factor is wanted height over source height, 25 / 50 = 0.5, so the key equals the one
    // made by loadMonoScaledImage.
    EXPECT_EQ(U::loadImageScaleToHeight("pic", 25), id + "_ScaleX0.5");
    // Sizes no bitmap can have are refused, not attempted.
    EXPECT_EQ(U::loadScaledImage("pic", 1e6, 1e6), std::nullopt);
    // A factor of 1e5 would make the 100 pixel width 10,000,000 pixels.
    EXPECT_EQ(U::loadMonoScaledImage("pic", 1e5), std::nullopt);
    EXPECT_EQ(U::loadImageScaleToHeight("missing", 25), std::nullopt);
}

TEST_F(UScaledImages, BlackBackingKeepsAlphaOverBlack) {
    auto half = BitmapData::create(2, 2, true, 0x80FF0000);
    // One fully transparent pixel shows that the backing does not fill empty areas.
    half->setPixel32(1, 1, 0);
    writePng("assets/gfx/glass.png", *half);
    auto key = U::loadMonoScaledImage("glass", 2, false, false, true);
    ASSERT_TRUE(key);
    auto bmp = cache().get(*key)->bitmap();
    EXPECT_EQ(bmp->getPixel32(0, 0) >> 24, 0x80u);
    EXPECT_NEAR(double((bmp->getPixel32(0, 0) >> 16) & 0xFF), 128, 2);  // red blended over black
    // At factor 2 source pixel (1, 1) covers output pixels 2 to 3 in both directions, so (3, 3)
    // comes from the transparent one.
    EXPECT_EQ(bmp->getPixel32(3, 3) >> 24, 0u);
}

TEST_F(UScaledImages, MonoScaleFromCacheUsesTheCachedGraphic) {
    // No file is written for this id, so a result can only come from the cached graphic.
    VxGraphic::createGraphic(positions(4, 4), std::string("assets/gfx/mem.png"));
    EXPECT_EQ(U::loadMonoScaledImage("mem", 2, true, true), "assets/gfx/mem.png_ScaleX2");
    EXPECT_EQ(U::loadMonoScaledImage("nothing", 2, true, true), std::nullopt);
    EXPECT_EQ(U::loadImageScaleToHeight("mem", 2, true, true), "assets/gfx/mem.png_ScaleX0.5");
}

TEST_F(UScaledImages, TileSheetsScaleTileByTile) {
    writePng("assets/gfx/tiles.png", *positions(64, 32));
    auto out = U::scaleTileBmp("assets/gfx/tiles.png", 1.5, 16, 16);
    ASSERT_TRUE(out);
    // The sheet is 4 x 2 tiles; each 16 pixel tile becomes 16 * 1.5 = 24, giving 4 * 24 = 96 by 2
    // * 24 = 48.
    EXPECT_EQ(out->width(), 96);
    EXPECT_EQ(out->height(), 48);
    // Nearest sampling: output tile (1, 1) pixel (0, 0) is source tile (1, 1) pixel (0, 0).
    EXPECT_EQ(U::scaleTileBmp("assets/gfx/tiles.png", 1.5, 16, 16, -1, -1, false)->getPixel32(24, 24),
              0xFF000000u | 16u << 16 | 16u << 8);
    auto tall = U::scaleTileBmp("assets/gfx/tiles.png", 1.5, 16, 16, -1, 20, false);
    // The 20 replaces only the output tile height: the width stays 4 * 24 = 96, and the height is
    // 2 * 20 = 40.
    EXPECT_EQ(tall->width(), 96);
    EXPECT_EQ(tall->height(), 40);
    // Output column 23 falls at 23 / 1.5 = 15.33, so it samples source column 15, the last one of
    // the first tile.
    EXPECT_EQ(tall->getPixel32(23, 0), 0xFF000000u | 15u << 16);  // drawn at 1.5: row 0 cut at 20
    auto same = U::scaleTileBmp("assets/gfx/tiles.png", 1, 16, 16);
    EXPECT_EQ(same->width(), 64);
    EXPECT_EQ(same->getPixel32(5, 6), 0xFF000000u | 5u << 16 | 6u << 8);

    EXPECT_EQ(U::scaleTileBmp("assets/gfx/none.png", 2, 16, 16), nullptr);
    EXPECT_EQ(U::scaleTileBmp("assets/gfx/tiles.png", 2, 0, 16), nullptr);  // no division by zero
    EXPECT_EQ(U::scaleTileBmp("assets/gfx/tiles.png", 2, 16, -4), nullptr);
    EXPECT_EQ(U::scaleTileBmp("assets/gfx/tiles.png", 1e8, 16, 16), nullptr);  // no int overflow either
}

TEST_F(UScaledImages, StoredTilesetsAndMissingSheets) {
    writePng("assets/gfx/tiles.png", *positions(32, 16));
    auto key = U::scaleAndStoreTileset("assets/gfx/tiles.png", 2, 16, 16);
    EXPECT_EQ(key, "assets/gfx/tiles.png_x2");
    auto graphic = cache().get(*key);
    ASSERT_TRUE(graphic);
    EXPECT_EQ(graphic->bitmap()->width(), 64);
    EXPECT_EQ(U::scaleAndStoreTileset("assets/gfx/tiles.png", 2, 16, 16), key);
    // The same graphic object shows that the second call reused the stored sheet instead of
    // scaling it again.
    EXPECT_EQ(cache().get(*key), graphic);

    // Nothing to scale: no key and no null entry in the cache.
    EXPECT_EQ(U::scaleAndStoreTileset("assets/gfx/none.png", 2, 16, 16), std::nullopt);
    EXPECT_FALSE(cache().get("assets/gfx/none.png_x2"));
    // Factor 3 has its own key, so the sheet stored above for factor 2 cannot answer this call.
    EXPECT_EQ(U::scaleAndStoreTileset("assets/gfx/tiles.png", 3, 0, 0), std::nullopt);
    EXPECT_FALSE(cache().get("assets/gfx/tiles.png_x3"));
}

TEST_F(UScaledImages, BitmapsOfIdsGraphicsAndLayers) {
    writePng("assets/gfx/pic.png", *positions(3, 2));
    auto cached = VxGraphic::createGraphic(positions(2, 2), std::string("cached-key"));
    EXPECT_EQ(U::getBmp(std::string("cached-key")), cached->bitmap());  // the cached bitmap itself
    EXPECT_EQ(U::getBmp(cached), cached->bitmap());
    auto own = positions(1, 1);
    EXPECT_EQ(U::getBmp(own), own);
    // An id that is not in the cache is loaded from the asset file instead.
    EXPECT_EQ(U::getBmp(std::string("assets/gfx/pic.png"))->width(), 3);
    EXPECT_EQ(U::getBmp(std::string("assets/gfx/none.png")), nullptr);
    EXPECT_EQ(U::getBmp(std::string("raw:../outside.png")), nullptr);

    auto layer = BitmapData::create(2, 2, true, 0);
    layer->setPixel32(0, 0, 0xFF112233);
    // Pixels equal to the colour become 1 and others 0, listed row by row from the top left.
    EXPECT_EQ(U::bmpToArrayIntLayer(0xFF112233, *layer), (std::vector<int32_t>{1, 0, 0, 0}));
    EXPECT_EQ(U::bmpToCSVLayer(0xFF112233, *layer), "1, 0\n0, 0");
    EXPECT_EQ(U::bmpToCSVLayer(0x00112233, *layer), "0, 0\n0, 0");  // alpha must match too

    auto sprite = U::fs(cached);
    EXPECT_EQ(sprite->x, 0);
    EXPECT_EQ(sprite->graphic, cached);
    // Repeated calls return one shared matrix, so a caller that keeps the reference sees changes
    // made through any other.
    EXPECT_EQ(&U::getMatrix(), &U::getMatrix());
}
