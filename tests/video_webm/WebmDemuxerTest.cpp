/*
 * Reads WebM files through the demuxer and checks frame times, restarting, and how damaged input
 * is reported. Damage shows in two ways: a file without a usable header or track throws from the
 * constructor, while one that breaks off later opens, hands out the frames before the break and
 * then leaves text in error().
 */
#include <gtest/gtest.h>

#include "tests/video_webm/PackVideos.h"
#include "video/webm/VideoError.h"
#include "video/webm/WebmDemuxer.h"

namespace {

using video::WebmDemuxer;
using video::WebmIoFile;

// Steps the demuxer to its end, collecting times in seconds. A step may hand out no frame, so the
// loop follows hasMore() and not the number of frames.
std::vector<double> frameTimes(WebmDemuxer& demuxer) {
    std::vector<double> times;
    const WebmDemuxer::FrameCallback collect = [&](double t, const std::vector<uint8_t>& bytes) {
        EXPECT_FALSE(bytes.empty());
        times.push_back(t);
    };
    while (demuxer.hasMore()) {
        const size_t before = times.size();
        demuxer.step(collect);
        EXPECT_LE(times.size(), before + 1) << "one step hands out at most one frame";
    }
    return times;
}

TEST(WebmDemuxer, ReadsThePackTrailerFrameByFrame) {
    WebmIoFile io(packvideos::trailer());
    WebmDemuxer demuxer(io);
    EXPECT_EQ(demuxer.info().width, 320);
    EXPECT_EQ(demuxer.info().height, 180);
    const auto times = frameTimes(demuxer);
    // trailer.txt holds the expected number of frames as text.
    const auto count = packvideos::readAll(packvideos::path("trailer.txt"));
    const int expected = std::stoi(std::string(count.begin(), count.end()));
    ASSERT_EQ(int(times.size()), expected);
    // At 20 frames a second, frame 3 is due at 0.15 s; the slack of 1 ms covers rounded
    // timestamps.
    for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], i / 20.0, 1e-3) << i;
    EXPECT_EQ(demuxer.error(), "");
}

TEST(WebmDemuxer, RestartGoesBackToTheFirstFrame) {
    WebmIoFile io(packvideos::probe());
    WebmDemuxer demuxer(io);
    const auto first = frameTimes(demuxer);
    demuxer.restart();
    EXPECT_EQ(frameTimes(demuxer), first);
}

TEST(WebmDemuxer, BadFilesAreRefusedAtOpenWithAMessage) {
    const auto trailer = packvideos::readAll(packvideos::trailer());
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    // An empty file is not a parse error: it simply has no track, hence its own message. The width
    // 5000 goes into the header as 0x13 0x88.
    const Case cases[] = {
        {"cut.webm", {trailer.begin(), trailer.begin() + 100}, "unreadable"},
        {"empty.webm", {}, "no VP8 track"},
        {"text.webm", {'h', 'e', 'l', 'l', 'o'}, "unreadable"},
        {"wide.webm", packvideos::trailerWithWidth(5000), "above the limit"},
        {"zero.webm", packvideos::trailerWithWidth(0), "no frame size"},
    };
    for (const auto& c : cases) {
        WebmIoFile io(packvideos::writeFixture(c.name, c.bytes));
        try {
            WebmDemuxer demuxer(io);
            ADD_FAILURE() << c.name << " opened";
        } catch (const video::VideoError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

TEST(WebmDemuxer, ATruncatedFileEndsEarlyWithAnError) {
    auto bytes = packvideos::readAll(packvideos::trailer());
    bytes.resize(bytes.size() / 2);
    WebmIoFile io(packvideos::writeFixture("half.webm", bytes));
    WebmDemuxer demuxer(io);
    const auto times = frameTimes(demuxer);
    // The header sits in the half that is kept, so opening succeeds and the frames before the cut
    // are still delivered; the upper bound of 160 is the full trailer's count.
    EXPECT_GT(times.size(), 10u);
    EXPECT_LT(times.size(), 160u);
    EXPECT_NE(demuxer.error(), "");
}

}  // namespace
