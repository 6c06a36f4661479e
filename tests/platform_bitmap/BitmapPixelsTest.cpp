/*
 * Checks the direct pixel operations of BitmapData: reading and writing single pixels, byte
 * blocks, fills, copies, channel moves, colour transforms, cloning, disposing and assigning.
 * Rectangles and coordinates outside the bitmap are clipped or ignored and raise no error. The
 * tests use version() to tell a real change from a call that did nothing. An opaque bitmap keeps
 * alpha 0xFF whatever is written to it.
 */
#include <gtest/gtest.h>

#include "platform/bitmap/BitmapData.h"

using platform::BitmapData;
using platform::BitmapDataChannel;
using platform::ColorTransform;
using platform::Point;
using platform::Rectangle;

TEST(BitmapPixels, CreationFillsAndOpaqueForcesAlpha) {
    BitmapData transparent(3, 2, true, 0x12345678);
    EXPECT_EQ(transparent.getPixel32(2, 1), 0x12345678u);
    BitmapData opaque(3, 2, false, 0x12345678);
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFF345678u);
    opaque.setPixel32(1, 1, 0x00ABCDEF);
    EXPECT_EQ(opaque.getPixel32(1, 1), 0xFFABCDEFu);
    // A negative side makes an empty bitmap with no pixel storage, not an error.
    BitmapData empty(-4, 5);
    EXPECT_EQ(empty.width(), 0);
    EXPECT_EQ(empty.data(), nullptr);
    // This would be 2^30 pixels, or 4 GiB at four bytes each, and is refused by throwing.
    EXPECT_THROW(BitmapData(1 << 15, 1 << 15), platform::ImageError);
}

TEST(BitmapPixels, AccessOutsideReadsZeroAndIgnoresWrites) {
    BitmapData bmp(2, 2, true, 0xFF112233);
    uint64_t version = bmp.version();
    // Each axis needs its own check: in a 2 x 2 bitmap (2, 0) would give index 2, which is really
    // the pixel (0, 1). The extreme pair would overflow an int index if it were computed before
    // the check.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {INT32_MIN, INT32_MAX}}) {
        EXPECT_EQ(bmp.getPixel32(x, y), 0u);
        EXPECT_EQ(bmp.getPixel(x, y), 0u);
        bmp.setPixel32(x, y, 0xFFFFFFFF);
        bmp.setPixel(x, y, 0xFFFFFF);
    }
    // Ignored writes must not count as changes.
    EXPECT_EQ(bmp.version(), version);
    EXPECT_EQ(bmp.getPixel(1, 1), 0x112233u);
    bmp.setPixel(1, 1, 0xAABBCC);  // keeps alpha
    EXPECT_EQ(bmp.getPixel32(1, 1), 0xFFAABBCCu);
    EXPECT_GT(bmp.version(), version);
}

TEST(BitmapPixels, GetPixelsIsBigEndianArgbRowMajorAndClipped) {
    BitmapData bmp(3, 2, true, 0);
    bmp.setPixel32(1, 0, 0x01020304);
    bmp.setPixel32(2, 0, 0x05060708);
    bmp.setPixel32(1, 1, 0x090A0B0C);
    std::vector<uint8_t> bytes = bmp.getPixels({1, -1, 5, 5});  // clipped to x 1..2, y 0..1
    // Four bytes a pixel, alpha first, whatever the machine's byte order. The last four zeros are
    // the untouched pixel (2, 1).
    std::vector<uint8_t> expected = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0, 0, 0};
    EXPECT_EQ(bytes, expected);

    BitmapData copy(3, 2, true, 0);
    copy.setPixels({1, 0, 2, 2}, bytes);
    // Only columns 1 and 2 were copied, but column 0 is zero in both bitmaps, so the whole images
    // match.
    EXPECT_EQ(copy.getPixels(copy.rect()), bmp.getPixels(bmp.rect()));
    // Too few bytes: stops where they end.
    BitmapData partial(2, 1, true, 0xFFFFFFFF);
    // Five bytes hold one whole pixel; the lone 9 is not enough for a second, which stays white.
    partial.setPixels(partial.rect(), {1, 2, 3, 4, 9});
    EXPECT_EQ(partial.getPixel32(0, 0), 0x01020304u);
    EXPECT_EQ(partial.getPixel32(1, 0), 0xFFFFFFFFu);
}

TEST(BitmapPixels, FillRectRoundsAndClips) {
    BitmapData bmp(4, 4, true, 0);
    bmp.fillRect({-2, 1.4, 3.6, 10}, 0x80FF0000);  // x -2..2 (clipped 0..2), y 1..4
    // The right edge is -2 + 3.6 = 1.6 and rounds to 2, so column 1 is filled and column 2 is not.
    // Truncating would leave column 1 out.
    EXPECT_EQ(bmp.getPixel32(0, 0), 0u);
    EXPECT_EQ(bmp.getPixel32(0, 1), 0x80FF0000u);
    EXPECT_EQ(bmp.getPixel32(1, 3), 0x80FF0000u);
    EXPECT_EQ(bmp.getPixel32(2, 1), 0u);
    uint64_t version = bmp.version();
    // This one lies wholly outside a 4 x 4 bitmap. The check on pixel (1, 1) below rests on the
    // NaN fill that follows.
    bmp.fillRect({10, 10, 5, 5}, 0xFFFFFFFF);
    bmp.fillRect({std::nan(""), 0, 2, 2}, 0xFFFFFFFF);  // NaN origin counts as 0
    EXPECT_EQ(bmp.getPixel32(1, 1), 0xFFFFFFFFu);
    EXPECT_GT(bmp.version(), version);
}

struct CopyCase {
    const char* name;
    uint32_t src, dst;
    bool merge;
    uint32_t expected;
};

TEST(BitmapPixels, CopyPixelsReplaceOrMerge) {
    // With merge off, the source pixel replaces the destination, alpha included. With merge on, it
    // is laid over it: half red over opaque blue gives red 128 and blue 255 * 127 / 255 = 127.
    // Over a transparent pixel the result keeps full red at alpha 0x80, since colours are stored
    // unscaled by alpha.
    const CopyCase cases[] = {
        {"replace keeps translucent source", 0x80FF0000, 0xFF0000FF, false, 0x80FF0000},
        {"replace with transparent", 0x00000000, 0xFF0000FF, false, 0x00000000},
        {"merge half red over blue", 0x80FF0000, 0xFF0000FF, true, 0xFF80007F},
        {"merge onto transparent", 0x80FF0000, 0x00000000, true, 0x80FF0000},
        {"merge transparent keeps destination", 0x00FFFFFF, 0x7F102030, true, 0x7F102030},
        {"merge opaque replaces", 0xFF00FF00, 0x80FF0000, true, 0xFF00FF00},
    };
    for (const CopyCase& c : cases) {
        BitmapData src(1, 1, true, c.src), dst(1, 1, true, c.dst);
        dst.copyPixels(src, src.rect(), {0, 0}, nullptr, nullptr, c.merge);
        uint32_t got = dst.getPixel32(0, 0);
        // One step of difference per channel is allowed for rounding in the merge.
        for (int shift : {0, 8, 16, 24})
            EXPECT_NEAR(int((got >> shift) & 0xFF), int((c.expected >> shift) & 0xFF), 1)
                << c.name << " byte " << shift / 8 << " got " << std::hex << got;
    }
}

TEST(BitmapPixels, CopyPixelsClipsBothSidesAndHandlesOverlap) {
    BitmapData src(3, 1, true, 0);
    for (int x = 0; x < 3; ++x) src.setPixel32(x, 0, 0xFF000000u | uint32_t(x + 1));
    BitmapData dst(3, 1, true, 0);
    // Cutting the column at -1 off the source has to move the target point by the same amount,
    // from -1 to 0; otherwise the pixels would land one place too far left.
    dst.copyPixels(src, {-1, 0, 4, 1}, {-1, 0});  // source pixel 0 lands at 0, pixel 2 at 2
    EXPECT_EQ(dst.getPixel32(0, 0), 0xFF000001u);
    EXPECT_EQ(dst.getPixel32(2, 0), 0xFF000003u);
    // Overlapping copy within one bitmap reads the original pixels.
    src.copyPixels(src, {0, 0, 2, 1}, {1, 0});
    EXPECT_EQ(src.getPixel32(1, 0), 0xFF000001u);
    // A plain left to right copy would find 1 here, because pixel 1 has already been overwritten
    // when it is read.
    EXPECT_EQ(src.getPixel32(2, 0), 0xFF000002u);
    // An opaque source copies with full alpha into a transparent bitmap.
    BitmapData opaque(1, 1, false, 0x00445566), into(1, 1, true, 0);
    into.copyPixels(opaque, opaque.rect(), {0, 0});
    EXPECT_EQ(into.getPixel32(0, 0), 0xFF445566u);
}

TEST(BitmapPixels, CopyPixelsAlphaBitmapScalesSourceAlpha) {
    BitmapData src(2, 1, true, 0xFFFF0000), mask(3, 1, true, 0);
    mask.setPixel32(1, 0, 0x80000000);
    mask.setPixel32(2, 0, 0xFF000000);
    BitmapData dst(2, 1, true, 0);
    Point maskPoint{1, 0};
    // The mask point shifts the lookup by one: source pixel 0 uses mask pixel 1 (alpha 0x80) and
    // source pixel 1 uses mask pixel 2 (0xFF). Ignoring the point would read the transparent mask
    // pixel 0 first. The mask's own colour is black and does not show in the result.
    dst.copyPixels(src, src.rect(), {0, 0}, &mask, &maskPoint, false);
    EXPECT_EQ(dst.getPixel32(0, 0), 0x80FF0000u);
    EXPECT_EQ(dst.getPixel32(1, 0), 0xFFFF0000u);
}

// Channels are single bits that can be combined, so a value may name two of them. Such a value
// leaves the destination as it was.
TEST(BitmapPixels, CopyChannelMovesOneByte) {
    struct Case {
        uint32_t from, to;
        uint32_t expected;
    };
    // Source 0x11223344 onto destination 0xAABBCCDD.
    const Case cases[] = {
        {BitmapDataChannel::RED, BitmapDataChannel::ALPHA, 0x22BBCCDD},
        {BitmapDataChannel::ALPHA, BitmapDataChannel::BLUE, 0xAABBCC11},
        {BitmapDataChannel::GREEN, BitmapDataChannel::RED, 0xAA33CCDD},
        {BitmapDataChannel::BLUE, BitmapDataChannel::GREEN, 0xAABB44DD},
        {BitmapDataChannel::RED | BitmapDataChannel::GREEN, BitmapDataChannel::ALPHA, 0xAABBCCDD},  // not one channel
    };
    for (const Case& c : cases) {
        BitmapData src(1, 1, true, 0x11223344), dst(1, 1, true, 0xAABBCCDD);
        dst.copyChannel(src, src.rect(), {0, 0}, c.from, c.to);
        EXPECT_EQ(dst.getPixel32(0, 0), c.expected) << c.from << "->" << c.to;
    }
    BitmapData opaque(1, 1, false, 0x00000000), src(1, 1, true, 0x11223344);
    opaque.copyChannel(src, src.rect(), {0, 0}, BitmapDataChannel::RED, BitmapDataChannel::ALPHA);
    // Red 0x22 was sent to alpha, but an opaque bitmap holds on to 0xFF.
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFF000000u);
}

TEST(BitmapPixels, ColorTransformClampsAndTruncatesInsideRect) {
    BitmapData bmp(2, 1, true, 0x80406080);
    ColorTransform ct;
    ct.redMultiplier = 2;     // 0x40*2 = 128
    ct.greenOffset = 200;     // 0x60+200 -> 255
    ct.blueMultiplier = 0.5;  // 64
    ct.alphaMultiplier = 0.5;
    ct.alphaOffset = -100;  // 64-100 -> 0
    // The rectangle covers only the first pixel. Its alpha ends at 0, yet the colour bytes are
    // kept as computed and not cleared, hence 0x0080FF40; the second pixel shows that the
    // transform stayed inside.
    bmp.colorTransform({0, 0, 1, 1}, ct);
    EXPECT_EQ(bmp.getPixel32(0, 0), 0x0080FF40u);
    EXPECT_EQ(bmp.getPixel32(1, 0), 0x80406080u);
}

TEST(BitmapPixels, CloneIsIndependentAndDisposeIsSafeTwice) {
    auto bmp = BitmapData::create(2, 2, false, 0xFF00FF00);
    auto copy = bmp->clone();
    // A clone has its own id as well as its own pixels, so the two can be told apart by id.
    EXPECT_NE(copy->id(), bmp->id());
    EXPECT_FALSE(copy->transparent());
    copy->setPixel32(0, 0, 0xFFFFFFFF);
    EXPECT_EQ(bmp->getPixel32(0, 0), 0xFF00FF00u);

    uint64_t version = bmp->version();
    bmp->dispose();
    bmp->dispose();
    EXPECT_TRUE(bmp->disposed());
    // Disposing counts as a change, so whoever remembers the old version can see that the pixels
    // are gone.
    EXPECT_GT(bmp->version(), version);
    EXPECT_EQ(bmp->width(), 0);
    EXPECT_EQ(bmp->getPixel32(0, 0), 0u);
    bmp->fillRect({0, 0, 2, 2}, 0xFFFFFFFF);
    bmp->copyPixels(*copy, copy->rect(), {0, 0});
    bmp->draw(*copy);
    // Assigning does not bring a disposed bitmap back: the width stays 0 after this and after the
    // fill, copy and draw above.
    bmp->assign(*copy);
    EXPECT_EQ(bmp->width(), 0);
    EXPECT_TRUE(bmp->getPixels({0, 0, 2, 2}).empty());
    EXPECT_EQ(bmp->clone()->width(), 0);
}

TEST(BitmapPixels, AssignTakesSizeAndPixels) {
    auto empty = BitmapData::create(0, 0);
    BitmapData decoded(2, 1, false, 0xFF123456);
    uint64_t version = empty->version();
    // The same object takes over size, opacity and pixels, so holders of the pointer see the new
    // image, and the higher version tells them of it.
    empty->assign(decoded);
    EXPECT_EQ(empty->width(), 2);
    EXPECT_FALSE(empty->transparent());
    EXPECT_EQ(empty->getPixel32(1, 0), 0xFF123456u);
    EXPECT_GT(empty->version(), version);
}
