/*
 * Runs real VP8 frames from the pack through the decoder and checks what reaches a bitmap. The
 * path is the same in each test: the demuxer hands over a video's first compressed frame, decode
 * turns it into a held picture, and getAndRenderFrame copies that picture out. Rendering gives
 * false until a decode has succeeded or when the sizes differ. The last test edits a frame header
 * and watches the heap as well.
 */
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>

#include "platform/bitmap/BitmapData.h"
#include "tests/video_webm/PackVideos.h"
#include "video/webm/VpxDecoder.h"
#include "video/webm/WebmDemuxer.h"

namespace {

using platform::BitmapData;
using video::VpxDecoder;

// The first compressed frame of a pack video.
std::vector<uint8_t> firstFrame(const std::string& file) {
    video::WebmIoFile io(file);
    video::WebmDemuxer demuxer(io);
    std::vector<uint8_t> frame;
    // One step has to deliver the first frame; if it delivered none, frame would stay empty and
    // the callers' decode checks would fail.
    demuxer.step([&](double, const std::vector<uint8_t>& bytes) { frame = bytes; });
    return frame;
}

TEST(VpxDecoder, RendersTheDecodedPictureIntoABitmapOfItsSize) {
    VpxDecoder decoder;
    auto bitmap = BitmapData::create(64, 64, false, 0);
    EXPECT_FALSE(decoder.getAndRenderFrame(*bitmap)) << "no picture before the first decode";
    // The bitmap was filled with 0 but is not transparent, so its alpha reads back as 0xFF.
    EXPECT_EQ(bitmap->getPixel32(0, 0), 0xFF000000u);

    ASSERT_TRUE(decoder.decode(firstFrame(packvideos::probe())));
    EXPECT_TRUE(decoder.getAndRenderFrame(*bitmap));
    // The probe's first frame fades from (0, 40, 90) at the top to (120, 0, 160) at the bottom.
    const uint32_t top = bitmap->getPixel32(32, 1), bottom = bitmap->getPixel32(32, 62);
    // The tolerance of 12 absorbs the loss of compression and colour conversion. Row 62 is just
    // short of the last row, 63, so red is expected near 120 * 62 / 63 = 118 instead of 120.
    EXPECT_NEAR(int(top >> 16 & 0xFF), 0, 12);
    EXPECT_NEAR(int(top >> 8 & 0xFF), 40, 12);
    EXPECT_NEAR(int(top & 0xFF), 90, 12);
    EXPECT_NEAR(int(bottom >> 16 & 0xFF), 118, 12);
    EXPECT_NEAR(int(bottom & 0xFF), 158, 12);
    EXPECT_EQ(top >> 24, 0xFFu);
}

TEST(VpxDecoder, SkipsAPictureWhoseSizeDiffersFromTheBitmap) {
    VpxDecoder decoder;
    ASSERT_TRUE(decoder.decode(firstFrame(packvideos::trailer())));
    EXPECT_EQ(decoder.pictureWidth(), 320);
    // Near misses of 320x180 are refused like the plain mismatch: one row short, one column over,
    // and an empty bitmap.
    for (auto [w, h] : {std::pair{64, 64}, {320, 179}, {321, 180}, {0, 0}}) {
        auto bitmap = BitmapData::create(w, h, false, 0xFF123456);
        const auto version = bitmap->version();
        EXPECT_FALSE(decoder.getAndRenderFrame(*bitmap)) << w << "x" << h;
        EXPECT_EQ(bitmap->version(), version);
    }
}

TEST(VpxDecoder, RefusesBytesThatAreNoFrameAndKeepsThePicture) {
    VpxDecoder decoder;
    ASSERT_TRUE(decoder.decode(firstFrame(packvideos::probe())));
    auto bitmap = BitmapData::create(64, 64, false, 0);
    decoder.getAndRenderFrame(*bitmap);
    const uint32_t before = bitmap->getPixel32(10, 10);
    EXPECT_FALSE(decoder.decode({}));
    // 0xAB has its lowest bit set, so these bytes do not even claim to be a key frame, whose first
    // byte has that bit clear.
    EXPECT_FALSE(decoder.decode(std::vector<uint8_t>(40, 0xAB)));
    EXPECT_TRUE(decoder.getAndRenderFrame(*bitmap));
    EXPECT_EQ(bitmap->getPixel32(10, 10), before);
    EXPECT_NE(VpxDecoder::version().find("VP8"), std::string::npos) << VpxDecoder::version();
}

}  // namespace

// Side 64 is the probe's own size and serves as the control: the same edit must still decode.
TEST(VpxDecoder, KeyFramesLargerThanAVideoMayBeAreRefusedBeforeTheyAreDecoded) {
    // The probe's first key frame with the picture size of its header (14 bits a side,
    // bytes 6 to 9) replaced; past the video side limit the decoder is never given it.
    for (auto [side, decodes] : {std::pair{64, true}, {video::WebmDemuxer::kMaxSide + 1, false}, {16383, false}}) {
        SCOPED_TRACE(side);
        auto frame = firstFrame(packvideos::probe());
        ASSERT_GT(frame.size(), 10u);
        ASSERT_EQ(frame[0] & 1, 0) << "a key frame";
        for (int at : {6, 8}) {
            // Each side is stored low byte first: 16383 is 0x3FFF and becomes FF 3F, while 64
            // becomes 40 00.
            frame[at] = uint8_t(side);
            frame[at + 1] = uint8_t(side >> 8);
        }
        // glibc counts blocks from its arenas in uordblks and separately mapped ones in hblkhd.
        // Large picture buffers tend to be mapped, so both are summed.
        const auto held = [] {
            const struct mallinfo2 heap = mallinfo2();
            return heap.uordblks + heap.hblkhd;
        };
        const std::size_t before = held();
        VpxDecoder decoder;
        EXPECT_EQ(decoder.decode(frame), decodes);
        EXPECT_EQ(decoder.pictureWidth(), decodes ? side : 0);
        // The decoder is still alive here, so its buffers count. Taking the smaller value keeps
        // the unsigned difference at zero if the heap shrank. A 16383 x 16383 picture at 1.5 bytes
        // a pixel would need about 400 MB, far past this bound.
        EXPECT_LT(held() - std::min(before, held()), std::size_t(64) << 20) << "bytes the decoder holds";
    }
}
