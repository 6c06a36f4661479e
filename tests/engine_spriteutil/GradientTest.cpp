/*
 * Checks colour gradients at three levels: the ratio and alpha tables, the pixels generated from
 * them, and the blend onto an existing bitmap or sprite. The blend tests read single pixels inside
 * the overlay and just outside it, so a wrong offset or clip shows up as a wrong colour. The last
 * test covers the colour transform helpers, which share only the fixture with the gradients.
 */
#include <cmath>
#include <stdexcept>

#include "engine/bitmaputil/VxColorTransformUtil.h"
#include "engine/spriteutil/VxGradient.h"
#include "tests/engine_spriteutil/SpriteUtilFixture.h"

using vx::VxGradient;

TEST_F(SpriteUtilTest, GradientMatrixSpreadsRatiosAndTakesAlphas) {
    // Alpha comes from the top byte of the ARGB colour divided by 255, so 0xFF gives 1 and 0x80
    // gives 128 / 255.
    auto two = VxGradient::createGradientMatrix(100, 10, {0xFFFF0000, 0x800000FF});
    EXPECT_EQ(two.alpha, (std::vector<double>{1, 128 / 255.0}));
    EXPECT_EQ(two.ratio, (std::vector<int>{0, 255}));
    struct Case {
        size_t count;
        std::vector<int> ratio;
    };
    // The step is 255 / (count - 1) with its fraction dropped before it is multiplied: five
    // colours step by 63, giving 126 rather than 127 in the middle, and the last ratio is set to
    // 255 instead of 4 * 63 = 252. Counts 0 and 1 have no usable step and still yield the two end
    // ratios.
    for (const Case& c : {Case{0, {0, 255}}, Case{1, {0, 255}}, Case{3, {0, 127, 255}}, Case{4, {0, 85, 170, 255}},
                          Case{5, {0, 63, 126, 189, 255}}})
        EXPECT_EQ(VxGradient::createGradientMatrix(10, 10, std::vector<uint32_t>(c.count, 0xFF000000)).ratio, c.ratio);
}

TEST_F(SpriteUtilTest, GradientBitmapRunsTopToBottomInBands) {
    auto tiny = VxGradient::createGradientBitmapData(0, 0, {0xFF000000, 0xFFFFFFFF});
    EXPECT_EQ(tiny->width(), 1);
    EXPECT_EQ(tiny->height(), 1);

    auto column = VxGradient::createGradientArray(1, 4, {0xFF000000, 0xFFFFFFFF});
    ASSERT_EQ(column.size(), 4u);
    // Black to white keeps the three colour bytes equal, so the blue byte alone measures
    // brightness.
    for (size_t i = 1; i < column.size(); ++i) EXPECT_GT(column[i] & 0xFF, column[i - 1] & 0xFF);
    EXPECT_EQ(column[0] >> 24, 0xFFu);

    // Height 10 in chunks of 4: drawn 2 high, stretched into bands of 4; rows 8 and 9 stay clear.
    auto bands = VxGradient::createGradientBitmapData(3, 10, {0xFF000000, 0xFFFFFFFF}, 4);
    for (int y : {1, 2, 3}) EXPECT_EQ(bands->getPixel32(1, y), bands->getPixel32(1, 0));
    for (int y : {5, 6, 7}) EXPECT_EQ(bands->getPixel32(1, y), bands->getPixel32(1, 4));
    EXPECT_NE(bands->getPixel32(1, 0), bands->getPixel32(1, 4));
    // Only whole bands are drawn: 10 / 4 rounds down to 2 bands, which end at row 2 * 4 = 8.
    EXPECT_EQ(bands->getPixel32(1, 8), 0u);
    EXPECT_EQ(bands->getPixel32(1, 9), 0u);

    // Two equal colours make the result independent of position, so this only asks that a chunk
    // size of 0 still draws.
    auto zeroChunk = VxGradient::createGradientBitmapData(2, 2, {0xFF00FF00, 0xFF00FF00}, 0);
    EXPECT_EQ(zeroChunk->getPixel32(1, 1), 0xFF00FF00u);
    auto none = VxGradient::createGradientBitmapData(2, 2, {});
    EXPECT_EQ(none->getPixel32(1, 1), 0u);
}

TEST_F(SpriteUtilTest, OverlayBlendsInsideTheDestinationOnly) {
    auto dest = platform::BitmapData::create(4, 4, true, 0xFF0000FF);
    // The overlay is 10 x 2 at (0, 1): it covers rows 1 and 2 and runs 6 pixels past the right
    // edge, which must be clipped.
    auto result = VxGradient::overlayGradientOnBitmapData(dest, 10, 2, {0x80FF0000, 0x80FF0000}, 0, 1);
    EXPECT_EQ(result, dest);
    EXPECT_EQ(dest->getPixel32(0, 0), 0xFF0000FFu);  // above the overlay
    EXPECT_EQ(dest->getPixel32(0, 3), 0xFF0000FFu);  // below it
    // Red at alpha 128 over opaque blue leaves 255 * 128 / 255 = 128 red and 127 blue. The
    // tolerance of 2 allows for rounding in the blend.
    uint32_t blended = dest->getPixel32(3, 1);
    EXPECT_EQ(blended >> 24, 0xFFu);
    EXPECT_NEAR(double((blended >> 16) & 0xFF), 128, 2);
    EXPECT_NEAR(double(blended & 0xFF), 127, 2);

    // A side of 0 still overlays one pixel there, as a 0-sized gradient bitmap is 1 x 1.
    auto thin = platform::BitmapData::create(3, 3, true, 0xFF000000);
    VxGradient::overlayGradientOnBitmapData(thin, 0, 0, {0xFFFFFFFF, 0xFFFFFFFF}, 1, 1);
    EXPECT_EQ(thin->getPixel32(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(thin->getPixel32(2, 1), 0xFF000000u);
    auto thinSprite = canvas(3, 3, 0xFF000000);
    VxGradient::overlayGradientOnVxSprite(thinSprite, 0, 0, {0xFFFFFFFF, 0xFFFFFFFF}, 1, 1);
    EXPECT_EQ(thinSprite->get_pixels()->getPixel32(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(thinSprite->get_pixels()->getPixel32(1, 2), 0xFF000000u);

    auto sprite = canvas(4, 4, 0xFF000000);
    // At (2, 2) an 8 x 8 overlay meets the 4 x 4 sprite only in its last two rows and columns, so
    // (1, 1) keeps its black.
    VxGradient::overlayGradientOnVxSprite(sprite, 8, 8, {0xFFFFFFFF, 0xFFFFFFFF}, 2, 2);
    EXPECT_EQ(sprite->get_pixels()->getPixel32(3, 3), 0xFFFFFFFFu);
    EXPECT_EQ(sprite->get_pixels()->getPixel32(1, 1), 0xFF000000u);

    auto bare = vx::VxSprite::create();
    try {
        VxGradient::overlayGradientOnVxSprite(bare, 4, 4, {0xFFFFFFFF, 0xFFFFFFFF});
        ADD_FAILURE() << "a sprite without a graphic takes no gradient";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Cannot stamp to or from a VxSprite with no graphics.");
    }

    auto made = VxGradient::createGradientVxSprite(5, 7, {0xFF000000, 0xFFFFFFFF});
    EXPECT_EQ(made->frameWidth, 5);
    EXPECT_EQ(made->frameHeight, 7);
}

TEST_F(SpriteUtilTest, ColorTransformTestsTellMultipliersFromOffsets) {
    using U = vx::VxColorTransformUtil;
    platform::ColorTransform t;
    EXPECT_FALSE(U::hasRGBAMultipliers(t));
    EXPECT_FALSE(U::hasRGBAOffsets(t));
    // The comparison with 1 is exact, so even a difference of 0.0001 counts as a multiplier.
    U::setMultipliers(t, 1.0001, 1, 1, 1);
    EXPECT_TRUE(U::hasRGBMultipliers(t));
    // A change of alpha alone must show in the RGBA test and stay out of the RGB one; the offsets
    // below follow the same split.
    U::setMultipliers(t, 1, 1, 1, 0.5);
    EXPECT_FALSE(U::hasRGBMultipliers(t));
    EXPECT_TRUE(U::hasRGBAMultipliers(t));
    U::setOffsets(t, 0, 0, 0, 10);
    EXPECT_FALSE(U::hasRGBOffsets(t));
    EXPECT_TRUE(U::hasRGBAOffsets(t));
    U::setOffsets(t, 10, 20, 30, 40);
    EXPECT_EQ(t.redOffset, 10);
    EXPECT_EQ(t.greenOffset, 20);
    EXPECT_EQ(t.blueOffset, 30);
    EXPECT_EQ(t.alphaOffset, 40);
    // NaN is unequal to 1, so it is reported as a multiplier, not passed over as the neutral
    // value.
    U::setMultipliers(t, 1, NAN, 1, 1);
    EXPECT_TRUE(U::hasRGBMultipliers(t));
}
