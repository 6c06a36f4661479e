/*
 * Drives the video player through its whole life on a hand-moved clock and checks its events,
 * counters, bitmap and messages. A video is opened, play() starts it, and each simulated display
 * frame advances the clock and dispatches enter-frame, on which the player decodes what is due.
 * Clock, log sink and notice listener are process-wide, so the fixture installs them before each
 * test and takes them out afterwards. Stopping releases the file and picture, which is why tests
 * open again before a second play.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap/BitmapData.h"
#include "platform/runtime/PlayerNotice.h"
#include "platform/time/Clock.h"
#include "tests/video_webm/PackVideos.h"
#include "video/webm/VideoError.h"
#include "video/webm/VideoLog.h"
#include "video/webm/WebmEvent.h"
#include "video/webm/WebmPlayer.h"

namespace {

using video::WebmPlayer;

// A player on a manual clock that records its events and the video layer's messages.
class WebmPlayerTest : public testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<platform::ManualClock>();
        // With a start at 5000 ms, elapsed time has to be measured from the moment of playing; a
        // raw clock reading would be off by five seconds.
        clock->set(5000);
        platform::setClock(clock);
        video::videoLogSink() = [this](const std::string& line, const char*, unsigned) { messages.push_back(line); };
        // The call gives back the listener it replaces, kept so that TearDown can put it back.
        shownBefore = platform::setPlayerNoticeListener([this](const std::string& line) { shown.push_back(line); });
        for (const char* type : {"play", "stop", "complete", "restart"})
            player->addEventListener(type, [this](platform::Event& e) { events.push_back(e.type()); });
    }
    // The sink and the listener capture this fixture, so they must be gone before it is destroyed.
    void TearDown() override {
        platform::setClock(std::make_shared<platform::SystemClock>());
        video::videoLogSink() = nullptr;
        platform::setPlayerNoticeListener(shownBefore);
    }

    void open(const std::string& file) { player->fuck(std::make_shared<video::WebmIoFile>(file), false); }
    // One display frame: the clock moves, then enter-frame is broadcast.
    void frame(double ms) {
        // The player compares the video with the clock while it handles the event, so the clock
        // has to move first.
        clock->advance(ms);
        platform::Event enter(platform::Event::ENTER_FRAME);
        player->dispatchEvent(enter);
    }

    std::shared_ptr<platform::ManualClock> clock;
    std::shared_ptr<WebmPlayer> player = std::make_shared<WebmPlayer>();
    std::vector<std::string> events;
    std::vector<std::string> messages;
    std::vector<std::string> shown;  // what reached the player's screen
    platform::PlayerNoticeListener shownBefore;
};

TEST_F(WebmPlayerTest, ShowsFramesAtTheVideoRateAgainstTheClock) {
    open(packvideos::trailer());
    ASSERT_EQ(player->bitmapData()->width(), 320);
    player->play();
    int steps = 0;
    // The cap of 2000 steps ends the loop if the player never finishes.
    while (player->playing && steps < 2000) {
        frame(1000.0 / 60);
        ++steps;
        // The last display frame can end the video, after which there is no frame on show to
        // compare with the clock.
        if (!player->playing) break;
        const double clockSeconds = player->getElapsedTime();
        // The next frame is decoded once the clock passes the one on show, so the frame on
        // show stays within one frame interval of the clock either way.
        EXPECT_NEAR(player->lastDecodedVideoFrame, clockSeconds, 1.0 / 20 + 0.002) << steps;
    }
    // 160 frames at 20 per second last 8 seconds of 60 Hz display frames.
    EXPECT_NEAR(steps, 8 * 60, 6);
    EXPECT_EQ(player->renderedCount, 160);
    EXPECT_EQ(events, (std::vector<std::string>{"play", "complete", "stop"}));
    EXPECT_EQ(player->bitmapData(), nullptr) << "a finished player releases its bitmap";
    EXPECT_TRUE(messages.empty());
}

TEST_F(WebmPlayerTest, DecodedFramesReachTheBitmap) {
    open(packvideos::probe());
    const auto bitmap = player->bitmapData();
    EXPECT_EQ(bitmap->getPixel32(5, 5), 0xFF000000u) << "opens black";
    player->play();
    // The first video frame is due at time 0, so a single display frame is enough to show it.
    frame(16);
    EXPECT_EQ(player->renderedCount, 1);
    EXPECT_NE(bitmap->getPixel32(5, 5), 0xFF000000u);
}

TEST_F(WebmPlayerTest, PauseHoldsTheVideoAndResumeGoesOnWhereItStopped) {
    open(packvideos::trailer());
    player->play();
    // Half a second of display frames, or about ten video frames at 20 per second.
    for (int i = 0; i < 30; ++i) frame(1000.0 / 60);
    const int shown = player->renderedCount;
    const double shownTime = player->lastDecodedVideoFrame;
    player->changePlaying(false);
    // The count reads zero during a pause; the saved one comes back on resume, as checked below.
    EXPECT_EQ(player->renderedCount, 0);
    for (int i = 0; i < 120; ++i) frame(1000.0 / 60);  // two seconds paused
    EXPECT_EQ(player->renderedCount, 0);
    player->changePlaying(true);
    EXPECT_EQ(player->renderedCount, shown);
    frame(1000.0 / 60);
    // The clock ran on for two seconds during the pause. Resuming has to leave that time out, so
    // at most the next frame, 0.05 s later, may be on show; 1e-9 allows for rounding.
    EXPECT_LE(player->lastDecodedVideoFrame, shownTime + 1.0 / 20 + 1e-9) << "the paused time is not skipped";
    EXPECT_EQ(events, (std::vector<std::string>{"play", "restart", "restart", "play"}));
}

TEST_F(WebmPlayerTest, ResumeWithoutPauseTakesTheSavedCount) {
    open(packvideos::trailer());
    player->play();
    for (int i = 0; i < 10; ++i) frame(50);
    player->removePause();
    player->changePlaying(true);
    // No pause saved a count here, so resuming sets zero although frames were already shown.
    EXPECT_EQ(player->renderedCount, 0);
    // startTime is in seconds, the clock in milliseconds. Setting the start back by fkingElapsed
    // lets elapsed time go on from there: at clock 5500 an fkingElapsed of 0.5 would give 5.0.
    EXPECT_NEAR(player->startTime, clock->monotonicMs() / 1000 - player->fkingElapsed, 1e-3);
}

TEST_F(WebmPlayerTest, RestartReportsRestartThenPlayAndDecodesFromTheStart) {
    open(packvideos::trailer());
    player->play();
    for (int i = 0; i < 40; ++i) frame(50);
    const auto bitmap = player->bitmapData();
    // Drops the first play event, leaving just what restart() reports.
    events.clear();
    player->restart();
    EXPECT_EQ(events, (std::vector<std::string>{"restart", "play"}));
    // The bitmap object is kept across a restart, so whoever displays it need not fetch a new one.
    EXPECT_EQ(player->bitmapData(), bitmap);
    EXPECT_EQ(player->renderedCount, 0);
    frame(10);
    EXPECT_EQ(player->renderedCount, 1);
    EXPECT_EQ(player->lastDecodedVideoFrame, 0);
}

TEST_F(WebmPlayerTest, StopReportsOnceAndQuietStopReportsNothing) {
    open(packvideos::probe());
    player->stop();
    EXPECT_TRUE(events.empty()) << "a stopped player does nothing";
    player->play();
    // A quiet stop ends the video without a stop event, so the list still holds just the first
    // play.
    player->stop(true);
    EXPECT_EQ(events, std::vector<std::string>{"play"});
    // The stop released the video, so it has to be opened again before it can play.
    open(packvideos::probe());
    player->play();
    player->stop();
    player->stop();
    EXPECT_EQ(events, (std::vector<std::string>{"play", "play", "stop"}));
}

TEST_F(WebmPlayerTest, DamagedVideosEndWithAMessageAndNeverCrash) {
    auto bytes = packvideos::readAll(packvideos::trailer());
    // Scribbles over the frame data of the second half.
    for (size_t i = bytes.size() / 2; i < bytes.size(); i += 97) bytes[i] ^= 0x5A;
    const std::string corrupt = packvideos::writeFixture("scribbled.webm", bytes);
    bytes = packvideos::readAll(packvideos::trailer());
    bytes.resize(bytes.size() * 2 / 3);
    const std::string truncated = packvideos::writeFixture("twothirds.webm", bytes);
    for (const auto& file : {corrupt, truncated}) {
        messages.clear();
        events.clear();
        open(file);
        player->play();
        for (int i = 0; i < 2000 && player->playing; ++i) frame(1000.0 / 60);
        EXPECT_FALSE(player->playing) << file;
        EXPECT_EQ(events.back(), "stop") << file;
        // The loop below would pass on an empty list, so there must be a message first. Its rfind
        // from position 0 can match at the very start alone, which makes it a prefix test.
        ASSERT_FALSE(messages.empty()) << file;
        // Each message names the file, on the terminal and on screen.
        for (const auto& message : messages) EXPECT_EQ(message.rfind("Video \"" + file + "\": ", 0), 0u) << message;
        EXPECT_EQ(shown, messages);
        shown.clear();
    }
}

// A video file is read a frame at a time; one past its limit is refused at the open.
TEST_F(WebmPlayerTest, AVideoFilePastItsLimitIsRefusedBeforeItIsRead) {
    const std::string big = packvideos::writeFixture("big.webm", packvideos::readAll(packvideos::trailer()));
    // Growing the file by resizing fills it up with zero bytes. The limit is 256 * 1024 * 1024 =
    // 268435456 bytes, so one more gives the 268435457 in the message.
    std::filesystem::resize_file(big, video::WebmIoFile::kMaxFileBytes + 1);
    try {
        open(big);
        ADD_FAILURE() << "opened";
    } catch (const video::VideoError& e) {
        EXPECT_NE(std::string(e.what()).find(big + "\" is too large (268435457 bytes; the limit is 256 MiB)"),
                  std::string::npos)
            << e.what();
    }
}

TEST_F(WebmPlayerTest, AFailedOpenLeavesThePlayerAsItWas) {
    open(packvideos::probe());
    const auto bitmap = player->bitmapData();
    const std::string wide = packvideos::writeFixture("wide.webm", packvideos::trailerWithWidth(9000));
    // The width is refused while the new file is being opened, and by then the player must not
    // have given up its old video: the same bitmap stays and the probe still plays.
    EXPECT_THROW(open(wide), video::VideoError);
    EXPECT_EQ(player->bitmapData(), bitmap);
    player->play();
    frame(16);
    EXPECT_EQ(player->renderedCount, 1);
}

}  // namespace

namespace {

// However a video stops, its file, decoder and picture go with it; a new open plays again.
TEST_F(WebmPlayerTest, AStoppedVideoLetsGoOfItsFileAndPicture) {
    struct Case {
        const char* how;
        std::function<void()> stop;
    };
    const std::vector<Case> cases = {
        {"played to its end",
         [this] {
             for (int i = 0; i < 2000 && player->playing; ++i) frame(1000.0 / 60);
         }},
        {"stopped", [this] { player->stop(); }},
        {"stopped quietly", [this] { player->stop(true); }},
        {"paused, resumed, then stopped",
         [this] {
             // Pausing and resuming first shows that saved pause state does not keep the file or
             // picture alive.
             player->changePlaying(false);
             player->changePlaying(true);
             player->stop();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        auto file = std::make_shared<video::WebmIoFile>(packvideos::probe());
        std::weak_ptr<video::WebmIo> opened = file;
        // Moving the pointer leaves the test with no strong reference, so opened expires once the
        // player lets go. The picture is likewise watched through a weak pointer.
        player->fuck(std::move(file), false);
        player->play();
        frame(16);
        std::weak_ptr<platform::BitmapData> picture = player->bitmapData();
        ASSERT_FALSE(picture.expired());
        c.stop();
        EXPECT_FALSE(player->playing);
        EXPECT_TRUE(opened.expired()) << "the file";
        EXPECT_TRUE(picture.expired()) << "the picture";
        // Whatever is asked of it now does nothing.
        player->restart();
        player->changePlaying(true);
        frame(16);
        player->stop();
        open(packvideos::probe());
        player->play();
        // The count is compared with its value after play(), so the check does not depend on what
        // earlier rounds left behind.
        const int32_t shown = player->renderedCount;
        frame(16);
        EXPECT_EQ(player->renderedCount, shown + 1);
        player->stop();
    }
}

}  // namespace
