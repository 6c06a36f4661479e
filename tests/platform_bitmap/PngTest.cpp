/*
 * Checks PNG decoding and encoding, and the two functions that read size and length from the
 * chunks alone. The images come from three sources: writePng drives libpng directly for layouts
 * the encoder under test need not produce, claimingPng forges a header, and encodePng serves for
 * round trips. Decoded pixels are compared as straight ARGB. Failures must arrive as ImageError,
 * and an image that is too large must be turned down for its size, which the message shows.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>

#include "platform/bitmap/Png.h"
#include "tests/support/TempFolder.h"

using platform::BitmapData;
using platform::ImageError;

namespace {

// A PNG written directly with libpng: rows of raw samples in the given layout.
struct PngLayout {
    int width, height, colorType, bitDepth;
    bool interlaced = false;
    // Bytes are packed as PNG stores them: 16-bit samples high byte first, and samples below 8
    // bits from the high bits down.
    std::vector<std::vector<uint8_t>> rows = {};
    std::vector<png_color> palette = {};
    // May be shorter than the palette; PNG treats the remaining entries as opaque.
    std::vector<uint8_t> paletteAlpha = {};
    bool greyKey = false;       // tRNS for grey: sample value 0 is transparent
    bool firstRowOnly = false;  // 8-bit grey: one row of noise (enough for an IDAT chunk), no end
};

// Runs libpng's write calls in their required order and collects the bytes in memory. Palette and
// transparency must be set before png_write_info, which writes those chunks. Failure marks the
// test as failed and returns an empty vector.
std::vector<uint8_t> writePng(const PngLayout& layout) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, and setjmp then returns nonzero. The jump
    // point has to be set before the calls below can fail.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "libpng could not write the test image";
        return {};
    }
    // The address of out travels through libpng as its io pointer, and the callback appends each
    // block to it. The flush callback is empty because memory has nothing to flush.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, size_t n) {
            auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            v->insert(v->end(), data, data + n);
        },
        [](png_structp) {});
    png_set_IHDR(png, info, layout.width, layout.height, layout.bitDepth, layout.colorType,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!layout.palette.empty()) png_set_PLTE(png, info, layout.palette.data(), int(layout.palette.size()));
    if (!layout.paletteAlpha.empty())
        png_set_tRNS(png, info, layout.paletteAlpha.data(), int(layout.paletteAlpha.size()), nullptr);
    if (layout.greyKey) {
        // All fields are zero, so the grey value 0 becomes the transparent one.
        png_color_16 key{};
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    png_write_info(png, info);
    if (layout.firstRowOnly) {
        std::vector<uint8_t> row(size_t(layout.width));
        uint32_t seed = 1;
        // Noise barely compresses, so the compressor's output fills up and a data chunk is
        // written. A row of equal bytes could stay in its buffer and never reach out.
        for (uint8_t& v : row) v = uint8_t((seed = seed * 1103515245u + 12345u) >> 24);
        png_write_row(png, row.data());
        png_destroy_write_struct(&png, &info);
        return out;
    }
    std::vector<png_bytep> rows;
    for (const auto& row : layout.rows) rows.push_back(const_cast<png_bytep>(row.data()));
    // Also makes the separate passes when the image is interlaced, so the rows are given whole in
    // either case.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A small PNG whose header claims width x height: the rows that follow are those of a 1x1 image.
std::vector<uint8_t> claimingPng(uint32_t width, uint32_t height) {
    std::vector<uint8_t> bytes = platform::encodePng(BitmapData(1, 1, true, 0));
    // PNG integers are stored with the highest byte first: 16384 (0x4000) becomes 00 00 40 00.
    auto put = [&](std::size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(v >> (24 - 8 * i));
    };
    put(16, width);  // IHDR's data begins at 16, after the signature, length and type
    put(20, height);
    // The header chunk's CRC covers its type and 13 data bytes, offsets 12 to 28, but not its
    // length. It has to match the new size; otherwise the image could be refused for a bad
    // checksum and the size check would go untested.
    uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 12; i < 29; ++i) {
        crc ^= bytes[i];
        // CRC-32 one bit at a time, lowest bit first. The term 0u - (crc & 1) is all ones when the
        // low bit is set and zero otherwise, so the polynomial is mixed in only when needed.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    put(29, ~crc);
    return bytes;
}

struct DecodeCase {
    const char* name;
    PngLayout layout;
    std::vector<uint32_t> expected;  // row-major ARGB
};

}  // namespace

TEST(Png, DecodesEveryColourType) {
    // Samples must widen to 8 bits without changing their meaning: the 16-bit 0xABAB is 0xAB * 257
    // and gives 0xAB, and a 1-bit grey of 1 becomes 255. The 4-bit palette bytes 01 20 hold the
    // indexes 0, 1 and 2, and the third entry has no alpha listed, so it comes out opaque.
    const DecodeCase cases[] = {
        {"rgba 8", {2, 1, PNG_COLOR_TYPE_RGBA, 8, false, {{255, 0, 0, 128, 1, 2, 3, 255}}}, {0x80FF0000, 0xFF010203}},
        {"rgb 8", {2, 1, PNG_COLOR_TYPE_RGB, 8, false, {{10, 20, 30, 40, 50, 60}}}, {0xFF0A141E, 0xFF28323C}},
        {"rgba 16 scaled to 8",
         {1, 1, PNG_COLOR_TYPE_RGBA, 16, false, {{0xAB, 0xAB, 0xCD, 0xCD, 0xEF, 0xEF, 0x80, 0x80}}},
         {0x80ABCDEF}},
        {"grey 8", {2, 1, PNG_COLOR_TYPE_GRAY, 8, false, {{0x00, 0x7F}}}, {0xFF000000, 0xFF7F7F7F}},
        {"grey 1 bit", {3, 1, PNG_COLOR_TYPE_GRAY, 1, false, {{0b10100000}}}, {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF}},
        {"grey 16", {1, 1, PNG_COLOR_TYPE_GRAY, 16, false, {{0x40, 0x40}}}, {0xFF404040}},
        {"grey alpha", {1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {{0x20, 0x40}}}, {0x40202020}},
        {"grey with key colour",
         {2, 1, PNG_COLOR_TYPE_GRAY, 8, false, {{0x00, 0x10}}, {}, {}, true},
         {0x00000000, 0xFF101010}},
        {"palette 4 bit with alpha",
         {3, 1, PNG_COLOR_TYPE_PALETTE, 4, false, {{0x01, 0x20}}, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}, {0, 128}},
         {0x00FF0000, 0x8000FF00, 0xFF0000FF}},
        {"interlaced rgba",
         {3,
          3,
          PNG_COLOR_TYPE_RGBA,
          8,
          true,
          {{1, 0, 0, 255, 2, 0, 0, 255, 3, 0, 0, 255},
           {4, 0, 0, 255, 5, 0, 0, 255, 6, 0, 0, 255},
           {7, 0, 0, 255, 8, 0, 0, 255, 9, 0, 0, 0}}},
         {0xFF010000, 0xFF020000, 0xFF030000, 0xFF040000, 0xFF050000, 0xFF060000, 0xFF070000, 0xFF080000, 0x00090000}},
    };
    for (const DecodeCase& c : cases) {
        auto bmp = platform::decodePng(writePng(c.layout));
        // The size checks end the test on a mismatch, because the loop below indexes the raw
        // pixels by the expected count.
        ASSERT_EQ(bmp->width(), c.layout.width) << c.name;
        ASSERT_EQ(bmp->height(), c.layout.height) << c.name;
        EXPECT_TRUE(bmp->transparent()) << c.name;
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(bmp->data()[i], c.expected[i]) << c.name << " pixel " << i;
    }
}

TEST(Png, EncodeRoundTripsStraightAlphaAndOpaque) {
    BitmapData bmp(3, 2, true, 0);
    // The pixel with alpha 1 is the telling one: scaling its colour by alpha and back would turn
    // 0x80 and 0x40 into 0 or 255. The first pixel and that one together show that low alpha costs
    // no colour.
    const uint32_t pixels[] = {0x00000000, 0x01FF8040, 0x80FFFFFF, 0xFF000000, 0x7F123456, 0xFFFEDCBA};
    for (int i = 0; i < 6; ++i) bmp.setPixel32(i % 3, i / 3, pixels[i]);
    auto back = platform::decodePng(platform::encodePng(bmp));
    ASSERT_EQ(back->width(), 3);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(back->getPixel32(i % 3, i / 3), pixels[i]) << i;

    BitmapData opaque(2, 1, false, 0xFF102030);
    auto decoded = platform::decodePng(platform::encodePng(opaque));
    EXPECT_EQ(decoded->getPixel32(1, 0), 0xFF102030u);

    const vx::test::TempFolder temp("vexo-png");
    const auto path = temp.path() / "roundtrip.png";
    platform::savePng(bmp, path.string());
    EXPECT_EQ(platform::loadPng(path.string())->getPixel32(1, 0), 0x01FF8040u);
}

TEST(Png, BadInputThrowsImageError) {
    BitmapData bmp(4, 4, true, 0xFF336699);
    std::vector<uint8_t> good = platform::encodePng(bmp);
    std::vector<uint8_t> truncated(good.begin(), good.begin() + long(good.size() / 2));
    std::vector<uint8_t> corrupt = good;
    // Flipping one byte in the middle has to be noticed and not passed on as altered pixels.
    corrupt[good.size() / 2] ^= 0xFF;
    std::vector<uint8_t> notPng = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0};
    for (const auto* bytes : {&truncated, &corrupt, &notPng}) EXPECT_THROW(platform::decodePng(*bytes), ImageError);
    EXPECT_THROW(platform::decodePng(nullptr, 0), ImageError);
    EXPECT_THROW(platform::loadPng("/nonexistent/vexo.png"), ImageError);
    // PNG has no images with a side of zero, so an empty bitmap cannot be encoded.
    EXPECT_THROW(platform::encodePng(BitmapData(0, 0)), ImageError);
    EXPECT_THROW(platform::savePng(bmp, "/nonexistent/dir/out.png"), ImageError);
}

TEST(Png, HugeDeclaredSizeIsRefused) {
    // The header claims 60000 x 60000: refused before any pixel buffer is made.
    PngLayout layout{60000, 60000, PNG_COLOR_TYPE_GRAY, 8};
    // One row takes 60000 bytes, where the full image would need 3.6 billion.
    layout.firstRowOnly = true;
    try {
        platform::decodePng(writePng(layout));
        ADD_FAILURE() << "no error";
    } catch (const ImageError& e) {
        // The file also ends early, which is an ImageError too. Looking for the text shows that
        // the size was the cause.
        EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << e.what();
    }
}

TEST(Png, ImagesPastWhatATextureHoldsAreRefusedFromTheirHeader) {
    // A side past kMaxPngSide, or more than kMaxPngPixels in all: refused, naming the limit.
    struct Case {
        int width, height;
        bool decodes;
        // Text that the error message must contain, left empty for the case that decodes.
        const char* said;
    } cases[] = {
        {16384, 16384, false, "16384x16384 pixels is too large; the limit is 16384 pixels a side and 67108864 pixels"},
        {16385, 1, false, "16385x1 pixels is too large"},
        {1, 16385, false, "1x16385 pixels is too large"},
        {16384, 1, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        PngLayout layout{c.width, c.height, PNG_COLOR_TYPE_GRAY, 8};
        layout.rows.assign(size_t(c.height), std::vector<uint8_t>(size_t(c.width), 7));
        // Only the image that should decode is really compressed; the others get a tiny file with
        // a forged header. For 16384 x 16384 each side is just within the limit, but the product,
        // 268435456, is four times the pixel limit.
        const auto bytes = c.decodes ? writePng(layout) : claimingPng(uint32_t(c.width), uint32_t(c.height));
        try {
            auto image = platform::decodePng(bytes);
            // Reached only when decoding did not throw, so it fails for the cases that should be
            // refused.
            EXPECT_TRUE(c.decodes);
            EXPECT_EQ(image->width(), c.width);
        } catch (const ImageError& e) {
            EXPECT_FALSE(c.decodes) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos) << e.what();
        }
    }
}

// The header's size and where the data ends are read without decoding, whatever follows.
TEST(Png, SizeAndDataEndAreReadFromTheChunks) {
    const auto png = platform::encodePng(BitmapData(7, 3, true, 0xFF102030));
    auto padded = png;
    padded.insert(padded.end(), 4096, 0);
    EXPECT_EQ(platform::pngSize(padded.data(), padded.size()), std::make_pair(7u, 3u));
    // The length ends after the IEND chunk, so the 4096 zero bytes are not counted.
    EXPECT_EQ(platform::pngDataSize(padded.data(), padded.size()), png.size());
    EXPECT_EQ(platform::pngDataSize(png.data(), png.size() - 1), png.size() - 1) << "no whole IEND: all of it";
    const std::vector<uint8_t> junk(64, 'x');
    EXPECT_FALSE(platform::pngSize(junk.data(), junk.size()));
    // Without a PNG signature there is no size to report, and the data length falls back to the
    // whole input.
    EXPECT_EQ(platform::pngDataSize(junk.data(), junk.size()), junk.size());
}
