/*
 * Encodes small solid-colour clips and checks the WebM signature, the codec name, byte-for-byte
 * repeatability and the refusal of bad input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "tools/assetgen/audio/WebmEncoder.h"

namespace {

assetgen::RgbFrame solid(int w, int h, std::uint8_t shade) {
    assetgen::RgbFrame f;
    f.width = w;
    f.height = h;
    // Three bytes a pixel; the cast comes first so the product is computed in size_t.
    f.rgb.assign(static_cast<std::size_t>(w) * h * 3, shade);
    return f;
}

// Finds text anywhere in the bytes. Keep it ASCII, since a negative char would not equal its
// unsigned byte.
bool contains(const std::vector<std::uint8_t>& bytes, const std::string& text) {
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

TEST(WebmEncoder, WritesTheSameVp8WebmEveryRun) {
    // The shade depends on the index alone, so both encodes get equal pictures.
    auto draw = [](int i) { return solid(32, 16, static_cast<std::uint8_t>(i * 40)); };
    const auto first = assetgen::encodeWebm(32, 16, 10, 5, draw);
    // Guards the indexing below.
    ASSERT_GE(first.size(), 4u);
    EXPECT_EQ(first[0], 0x1A);  // EBML header
    EXPECT_EQ(first[1], 0x45);
    EXPECT_TRUE(contains(first, "webm"));
    EXPECT_TRUE(contains(first, "V_VP8"));
    EXPECT_EQ(first, assetgen::encodeWebm(32, 16, 10, 5, draw));
}

TEST(WebmEncoder, RefusesBadSizesAndFrames) {
    auto draw = [](int) { return solid(32, 16, 0); };
    // An odd width.
    EXPECT_THROW(assetgen::encodeWebm(31, 16, 10, 5, draw), std::runtime_error);
    EXPECT_THROW(assetgen::encodeWebm(32, 16, 10, 0, draw), std::runtime_error);
    EXPECT_THROW(assetgen::encodeWebm(64, 16, 10, 2, draw), std::runtime_error) << "frame smaller than the video";
}

}  // namespace
