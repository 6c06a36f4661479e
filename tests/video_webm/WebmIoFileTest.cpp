#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "tests/support/TempFolder.h"
#include "tests/video_webm/PackVideos.h"
#include "video/webm/VideoError.h"
#include "video/webm/WebmIo.h"

namespace {

using video::WebmIoFile;
namespace fs = std::filesystem;

std::string tenBytes() { return packvideos::writeFixture("ten.bin", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}); }

TEST(WebmIoFile, SeekMovesByOriginAndStaysInTheFile) {
    struct Case {
        double start, offset;
        int origin;
        double expected;
    };
    const Case cases[] = {
        {0, 10.9, 0, 10},                 // truncated toward zero
        {3, 0, 2, 10},                    // from the end
        {2, 5, 7, 7},                     // any other origin counts from here
        {2, 3, 1, 5},     {4, -9, 1, 0},  // before the start: the start
        {0, 99, 0, 10},                   // past the end: the end
        {5, -2.7, 1, 3},
    };
    WebmIoFile io(tenBytes());
    for (const auto& c : cases) {
        io.seek(c.start, 0);
        EXPECT_EQ(io.seek(c.offset, c.origin), 0);
        EXPECT_EQ(io.tell(), c.expected) << c.start << " " << c.offset << " " << c.origin;
    }
}

TEST(WebmIoFile, ReadsExactlyOrGivesNoValueWithoutThrowing) {
    WebmIoFile io(tenBytes());
    EXPECT_EQ(io.read(0), std::vector<uint8_t>{});
    io.seek(7, 0);
    EXPECT_FALSE(io.read(4).has_value());
    EXPECT_EQ(io.tell(), 7);  // a failed read leaves the position
    EXPECT_EQ(io.read(3), (std::vector<uint8_t>{7, 8, 9}));
    EXPECT_FALSE(io.read(1).has_value());
}

// A missing file, or a folder or a FIFO named like a video, is refused at open (a FIFO without
// waiting for a writer), with a message that says which.
TEST(WebmIoFile, AMissingFileOrAFolderIsAVideoErrorThatSaysWhich) {
    const vx::test::TempFolder temp("webm-folder");
    const fs::path folder = temp.path() / "clip.webm";
    fs::create_directories(folder);
    const fs::path fifo = temp.path() / "fifo.webm";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {{"no/such/video.webm", "cannot open video"},
                 {folder.string(), "is not a file: Is a directory"},
                 {fifo.string(), "is not a file: Is a FIFO, not a regular file"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            WebmIoFile io(c.path);
            ADD_FAILURE() << "opened";
        } catch (const video::VideoError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

}  // namespace
