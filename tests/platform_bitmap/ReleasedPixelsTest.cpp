// An image whose pixels were let go (they live in a texture) gives the same pixels to
// every reader, and is never let go when what would come back is not what it holds.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/Png.h"

using platform::BitmapData;
using platform::Point;
using platform::Rectangle;

namespace {

constexpr int kWidth = 5, kHeight = 3;

// Gives each position its own colour, so a pixel read from the wrong place shows up. The largest
// values, 160 and 140, fit a byte, and (2, 1) gives 0xFF504611.
uint32_t original(int x, int y) { return 0xFF000000u | uint32_t(x * 40) << 16 | uint32_t(y * 70) << 8 | 0x11; }

// An image loaded from PNG bytes, with the bytes as its source; `reads` counts the re-reads.
std::shared_ptr<BitmapData> loaded(int& reads) {
    BitmapData made(kWidth, kHeight, true, 0);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) made.setPixel32(x, y, original(x, y));
    auto file = std::make_shared<const std::vector<uint8_t>>(platform::encodePng(made));
    auto bitmap = platform::decodePng(*file);
    // The closure shares ownership of the file bytes, so they last as long as the source does. The
    // counter is held by reference and must outlive the bitmap, which is why callers declare it
    // first. The source is set after decoding, once the pixels equal what it would return.
    bitmap->setPixelSource([file, &reads] {
        ++reads;
        int w = 0, h = 0;
        return platform::decodePngPixels(file->data(), file->size(), w, h);
    });
    return bitmap;
}

TEST(ReleasedPixels, EveryReaderSeesTheImageAfterItsPixelsWereLetGo) {
    struct Case {
        const char* reader;
        std::function<uint32_t(BitmapData&)> pixelAt21;  // what the reader finds at (2, 1)
    };
    // Each reader gets a fresh bitmap whose pixels are already released, and has to bring them
    // back by itself. They cover direct reads, the bitmap as source of a copy, clone or draw, and
    // a write.
    const std::vector<Case> cases = {
        {"getPixel32", [](BitmapData& b) { return b.getPixel32(2, 1); }},
        {"data", [](BitmapData& b) { return b.data()[1 * kWidth + 2]; }},
        {"getPixels",
         [](BitmapData& b) {
             const auto bytes = b.getPixels(Rectangle{2, 1, 1, 1});
             return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
         }},
        {"clone", [](BitmapData& b) { return b.clone()->getPixel32(2, 1); }},
        {"copyPixels from it",
         [](BitmapData& b) {
             BitmapData to(kWidth, kHeight, true, 0);
             to.copyPixels(b, b.rect(), Point{});
             return to.getPixel32(2, 1);
         }},
        {"draw from it",
         [](BitmapData& b) {
             BitmapData to(kWidth, kHeight, true, 0);
             to.draw(b);
             return to.getPixel32(2, 1);
         }},
        {"setPixel32 elsewhere",
         [](BitmapData& b) {
             // A write to one pixel must restore the whole image first, or the other pixels would
             // be lost.
             b.setPixel32(0, 0, 0xFFFFFFFF);
             return b.getPixel32(2, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader);
        int reads = 0;
        auto bitmap = loaded(reads);
        const uint64_t version = bitmap->version();
        ASSERT_TRUE(bitmap->releasePixels());
        // The size is still known while released, and reading it or the version fetches nothing:
        // the count below is 1 after the reader has run.
        EXPECT_TRUE(bitmap->pixelsReleased());
        EXPECT_EQ(bitmap->width(), kWidth);
        EXPECT_EQ(bitmap->version(), version) << "letting go is no change of the image";
        EXPECT_EQ(c.pixelAt21(*bitmap), original(2, 1));
        // Exactly one read: the restored pixels are kept and not fetched again for each access.
        EXPECT_EQ(reads, 1);
        // Wanted once after its upload, the pixels stay: no second read per frame.
        EXPECT_FALSE(bitmap->releasePixels());
        EXPECT_EQ(bitmap->getPixel32(4, 2), original(4, 2));
        EXPECT_EQ(reads, 1);
    }
}

TEST(ReleasedPixels, PixelsThatCouldNotComeBackAsTheyAreAreKept) {
    struct Case {
        const char* why;
        std::function<std::shared_ptr<BitmapData>(int& reads)> make;
    };
    // In each case the source is missing or would return something other than the present pixels,
    // so a release would lose the image or undo a change.
    const std::vector<Case> cases = {
        {"no source", [](int&) { return BitmapData::create(kWidth, kHeight, true, 0xFF123456); }},
        {"drawn on after loading",
         [](int& reads) {
             auto b = loaded(reads);
             b->setPixel32(1, 1, 0xFF000000);
             return b;
         }},
        {"written through its raw pixels",
         [](int& reads) {
             auto b = loaded(reads);
             // This write goes through a bare pointer and calls no method of the bitmap, yet the
             // release must still be refused.
             b->mutableData()[0] = 0;
             return b;
         }},
        {"disposed",
         [](int& reads) {
             auto b = loaded(reads);
             b->dispose();
             return b;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        int reads = 0;
        auto bitmap = c.make(reads);
        EXPECT_FALSE(bitmap->releasePixels());
        EXPECT_FALSE(bitmap->pixelsReleased());
        // Refusing must not run the source to find out, as that would cost a full decode.
        EXPECT_EQ(reads, 0);
    }
}

TEST(ReleasedPixels, ASourceThatFailsGivesATransparentImageOfTheSameSize) {
    auto bitmap = BitmapData::create(kWidth, kHeight, true, 0xFF123456);
    // Returns no pixels where 5 * 3 = 15 are needed, as a failed decode might.
    bitmap->setPixelSource([] { return std::vector<uint32_t>(); });
    // Release succeeds because the source is not tried at this point; its failure shows only at
    // the next read.
    ASSERT_TRUE(bitmap->releasePixels());
    // The opaque fill colour is gone and reads as 0, but the size stays, so code that relies on
    // the dimensions still works.
    EXPECT_EQ(bitmap->getPixel32(4, 2), 0u);
    EXPECT_EQ(bitmap->width(), kWidth);
    EXPECT_EQ(bitmap->height(), kHeight);
}

}  // namespace
