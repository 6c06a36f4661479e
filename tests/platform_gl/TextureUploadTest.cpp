// A bitmap reaches its texture whole and premultiplied, whatever its size against the
// bands the upload goes in.
#include <cstdint>
#include <memory>
#include <vector>

#include "GlTestContext.h"
#include "platform/bitmap/EarlyUploads.h"
#include "platform/bitmap/PixelMath.h"
#include "platform/display/Bitmap.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/TextureCache.h"

namespace platform::test {
namespace {

// Distinct colour and alpha per pixel, so a band written at the wrong row shows.
uint32_t pixelAt(int x, int y) {
    const uint32_t alpha = uint32_t(x * 7 + y * 13) % 256;
    return (alpha << 24) | (uint32_t(y % 256) << 16) | (uint32_t(x % 256) << 8) | uint32_t((x ^ y) % 256);
}

TEST_F(GlTest, EveryRowOfABitmapReachesItsTexturePremultiplied) {
    struct Case {
        int width, height;
    };
    const int bandRows = TextureCache::kUploadBandBytes / (1024 * 4);
    const std::vector<Case> cases = {
        {1, 1},
        {1024, bandRows},      // one whole band
        {1024, bandRows + 1},  // a band and a row
        {437, 1201},           // bands that do not divide the height
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        auto bitmap = BitmapData::create(c.width, c.height, true, 0);
        uint32_t* pixels = bitmap->mutableData();
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) pixels[size_t(y) * size_t(c.width) + size_t(x)] = pixelAt(x, y);
        GLuint texture = 0;
        glGenTextures(1, &texture);
        TextureCache::upload(texture, *bitmap);
        std::vector<uint8_t> read(size_t(c.width) * size_t(c.height) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
        glDeleteTextures(1, &texture);
        int wrong = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const uint32_t p = pixelAt(x, y), a = p >> 24;
                const uint8_t* got = &read[(size_t(y) * size_t(c.width) + size_t(x)) * 4];
                const uint8_t want[4] = {uint8_t((((p >> 16) & 0xFF) * a + 127) / 255),
                                         uint8_t((((p >> 8) & 0xFF) * a + 127) / 255),
                                         uint8_t(((p & 0xFF) * a + 127) / 255), uint8_t(a)};
                if (got[0] != want[0] || got[1] != want[1] || got[2] != want[2] || got[3] != want[3]) {
                    if (wrong++ == 0) ADD_FAILURE() << "first wrong pixel at " << x << "," << y;
                }
            }
        EXPECT_EQ(wrong, 0);
    }
}

// Drawn once, an image that can be read again lives in its texture alone and goes on being
// drawn; an image made in memory keeps its pixels.
TEST_F(GlTest, AnImageThatCanBeReadAgainKeepsOnlyItsTexture) {
    auto readable = BitmapData::create(4, 4, true, 0xFF00FF00);
    int reads = 0;
    readable->setPixelSource([&reads] {
        ++reads;
        return std::vector<uint32_t>(16, 0xFF00FF00);
    });
    auto made = BitmapData::create(4, 4, true, 0xFFFF0000);
    auto left = std::make_shared<Bitmap>(readable);
    auto right = std::make_shared<Bitmap>(made);
    right->setX(8);
    stage->addChild(left);
    stage->addChild(right);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        const auto picture = frame();
        EXPECT_EQ(picture->getPixel32(1, 1), 0xFF00FF00u);
        EXPECT_EQ(picture->getPixel32(9, 1), 0xFFFF0000u);
        EXPECT_TRUE(readable->pixelsReleased());
        EXPECT_FALSE(made->pixelsReleased());
    }
    EXPECT_EQ(reads, 0) << "drawing never reads the pixels back";
}

// An image decoded ahead reaches its texture before anything draws it, a bounded number of
// pixels a frame, from its premultiplied copy: its file is never read again for it, and it
// draws as the same image loaded the usual way.
TEST_F(GlTest, ImagesDecodedAheadAreUploadedBeforeTheirFirstDrawAndDrawTheSame) {
    const int side = 16;
    std::vector<uint32_t> straight(size_t(side) * side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) straight[size_t(y) * side + size_t(x)] = pixelAt(x * 9, y * 5);
    int reads = 0;
    auto source = [&reads, straight] {
        ++reads;
        return straight;
    };
    // Big enough that each goes in bands over two frames.
    const int bigSide = 1100;
    std::vector<std::shared_ptr<BitmapData>> ahead;
    for (int i = 0; i < 3; ++i) {
        const int n = i == 0 ? side : bigSide;
        std::vector<uint32_t> pixels = i == 0 ? straight : std::vector<uint32_t>(size_t(n) * n, 0x80FF8040u);
        pixel::premultiplyToRgba(pixels.data(), pixels.size(), reinterpret_cast<uint8_t*>(pixels.data()));
        ahead.push_back(BitmapData::fromTextureImage(
            n, n, std::move(pixels),
            i == 0 ? BitmapData::PixelSource(source) : [] { return std::vector<uint32_t>(); }));
        EarlyUploads::add(ahead.back());
    }
    ASSERT_GT(int64_t(bigSide) * bigSide * 2, GlRenderer::kEarlyUploadPixels);
    const size_t before = renderer->textures()->uploadCount();
    for (size_t i = 1; i <= 3; ++i) {
        frame();
        EXPECT_EQ(renderer->textures()->uploadCount(), before + i) << "one frame's share each";
    }
    EXPECT_FALSE(ahead[0]->textureImage()) << "let go once uploaded";

    auto plain = BitmapData::fromPixels(side, side, straight);
    auto left = std::make_shared<Bitmap>(ahead[0]);
    auto right = std::make_shared<Bitmap>(plain);
    right->setX(side);
    stage->addChild(left);
    stage->addChild(right);
    const auto picture = frame();
    EXPECT_EQ(renderer->textures()->uploadCount(), before + 4) << "only the plain one is uploaded now";
    int wrong = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) wrong += picture->getPixel32(x, y) != picture->getPixel32(x + side, y);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(reads, 0);
    ahead[1].reset();
    EarlyUploads::add(ahead[1]);  // gone: passed over
    EXPECT_FALSE(EarlyUploads::next());
}

}  // namespace
}  // namespace platform::test
