/*
 * Tests how the two video handlers turn calls and player events into flags, and how GlobalVideo
 * chooses between them. The fixture installs a manual clock and a log sink, so time passes only
 * through frame(), which moves the clock and then sends the player an enter-frame event. Clock,
 * sink and GlobalVideo are shared by the whole program, so a test that changes them has to put
 * them back.
 */
#include <gtest/gtest.h>

#include "platform/bitmap/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/time/Clock.h"
#include "video/handler/GlobalVideo.h"
#include "video/handler/VideoHandler.h"
#include "video/handler/WebmHandler.h"
#include "video/webm/VideoError.h"
#include "video/webm/VideoLog.h"
#include "video/webm/WebmEvent.h"

namespace {

using video::GlobalVideo;
using video::WebmHandler;

std::string packVideo(const std::string& name) { return std::string(VEXO_ASSET_TREE) + "/assets/videos/" + name; }
const std::string kProbe = packVideo("DO NOT DELETE OR GAME WILL CRASH/dontDelete.webm");

class WebmHandlerTest : public testing::Test {
protected:
    void SetUp() override {
        GlobalVideo::reset();
        clock = std::make_shared<platform::ManualClock>();
        clock->set(1000);
        platform::setClock(clock);
        // The sink captures the fixture, so it must not stay installed once the fixture is gone;
        // TearDown clears it.
        video::videoLogSink() = [this](const std::string& line, const char*, unsigned) { messages.push_back(line); };
    }
    void TearDown() override {
        // Without this, later tests in the same program would run on a clock that stands still.
        platform::setClock(std::make_shared<platform::SystemClock>());
        video::videoLogSink() = nullptr;
        GlobalVideo::reset();
    }
    // The clock moves before the event, so the player's listener sees the new time. A player must
    // already have been made, because webm() is used unchecked.
    void frame(double ms) {
        clock->advance(ms);
        platform::Event enter(platform::Event::ENTER_FRAME);
        handler.webm()->dispatchEvent(enter);
    }

    std::shared_ptr<platform::ManualClock> clock;
    WebmHandler handler;
    std::vector<std::string> messages;
};

TEST_F(WebmHandlerTest, EmptySourceKeepsThePath) {
    handler.source("a.webm");
    handler.source("");
    EXPECT_EQ(handler.vidPath, "a.webm");
}

TEST_F(WebmHandlerTest, DoesNothingBeforeThePlayerIsMade) {
    handler.play();
    handler.stop();
    handler.restart();
    handler.show();
    handler.update(0);
    EXPECT_FALSE(handler.initialized());
    // The calls above must neither crash nor claim a result that no player has reported.
    EXPECT_FALSE(handler.played || handler.stopped || handler.restarted);
    // Pausing is the handler's own state, so it toggles even without a player.
    handler.togglePause();
    EXPECT_TRUE(handler.paused);
    handler.togglePause();
    EXPECT_FALSE(handler.paused);
}

TEST_F(WebmHandlerTest, UpdatingBeforeThePlayerIsMadeMakesIt) {
    handler.source(kProbe);
    handler.updatePlayer();
    ASSERT_TRUE(handler.webm());
    EXPECT_TRUE(handler.initialized());
    // The flags are set through the player's events, so seeing both set shows that updatePlayer
    // attached the listeners too.
    handler.restart();
    EXPECT_TRUE(handler.restarted && handler.played) << "with its listeners";
}

TEST_F(WebmHandlerTest, AMissingVideoIsAVideoError) {
    handler.source("assets/videos/none.webm");
    EXPECT_THROW(handler.makePlayer(), video::VideoError);
    // A failed open must leave the handler as it was, with neither a player marked ready nor a
    // reader kept.
    EXPECT_FALSE(handler.initialized());
    EXPECT_FALSE(handler.io);
}

TEST_F(WebmHandlerTest, TurnsPlayerEventsIntoFlags) {
    handler.source(kProbe);
    handler.makePlayer();
    EXPECT_FALSE(handler.webm()->visible()) << "the player starts hidden";
    // One restart sets both flags, `restarted` and `played`.
    handler.restart();
    EXPECT_TRUE(handler.restarted);
    EXPECT_TRUE(handler.played);
    handler.togglePause();
    EXPECT_TRUE(handler.paused);
    EXPECT_FALSE(handler.webm()->playing);
    handler.togglePause();
    EXPECT_TRUE(handler.webm()->playing);
    // The limit of 200 frames, about 3.3 s of manual time, keeps a player that never ends from
    // hanging the test; the loop stops as soon as the end is reported.
    for (int i = 0; i < 200 && !handler.ended; ++i) frame(1000.0 / 60);
    EXPECT_TRUE(handler.ended);
    EXPECT_TRUE(handler.stopped);
    // Comparing the whole list also proves that the end is logged only once.
    EXPECT_EQ(messages, std::vector<std::string>{"IT ENDED!"});
}

TEST_F(WebmHandlerTest, EachReportOperationSetsItsFlagAlone) {
    // Member pointers pair each report with the flag it should set, so one loop can check all
    // four.
    struct Case {
        void (WebmHandler::*report)();
        bool WebmHandler::*flag;
    };
    const Case cases[] = {{&WebmHandler::onPlay, &WebmHandler::played},
                          {&WebmHandler::onStop, &WebmHandler::stopped},
                          {&WebmHandler::onRestart, &WebmHandler::restarted},
                          {&WebmHandler::onEnd, &WebmHandler::ended}};
    for (const auto& c : cases) {
        // Flags stay set once raised, so each case needs a new handler.
        WebmHandler fresh;
        (fresh.*c.report)();
        EXPECT_TRUE(fresh.*c.flag);
        // Each flag adds 0 or 1, so a sum of 1 together with the check above means no other flag
        // was touched.
        const int set = fresh.played + fresh.stopped + fresh.restarted + fresh.ended;
        EXPECT_EQ(set, 1);
    }
}

TEST_F(WebmHandlerTest, APlayerThatOutlivesItsHandlerReportsToNobody) {
    std::shared_ptr<video::WebmPlayer> player;
    {
        WebmHandler shortLived;
        shortLived.source(kProbe);
        shortLived.makePlayer();
        // This copy keeps the player alive when the handler is destroyed at the end of the block.
        player = shortLived.webm();
    }
    for (const char* report :
         {video::WebmEvent::PLAY, video::WebmEvent::STOP, video::WebmEvent::RESTART, video::WebmEvent::COMPLETE}) {
        // A listener left behind would call into the destroyed handler when the event is sent
        // below.
        EXPECT_FALSE(player->hasEventListener(report)) << report;
        platform::Event event(report);
        player->dispatchEvent(event);
    }
    // onEnd logs a line, so an empty list confirms that the COMPLETE event reached no handler.
    EXPECT_TRUE(messages.empty());
}

TEST_F(WebmHandlerTest, UpdatePlayerReopensTheSamePlayerOnTheNewPath) {
    handler.source(kProbe);
    handler.makePlayer();
    // Code elsewhere may hold this player, for example as a child of a stage, so a new path must
    // reopen it and not replace it.
    const auto player = handler.webm();
    const auto firstReader = handler.io;
    ASSERT_TRUE(firstReader) << "the handler keeps the file reader it gave the player";
    handler.source(packVideo("trailer.webm"));
    handler.updatePlayer();
    EXPECT_EQ(handler.webm(), player);
    EXPECT_TRUE(handler.io && handler.io != firstReader) << "a new reader for the new path";
    // The picture's width comes from the new video, which shows that the player really switched
    // files.
    EXPECT_EQ(player->bitmapData()->width(), 320);
    handler.play();
    EXPECT_TRUE(handler.played) << "the listeners stay";
}

TEST_F(WebmHandlerTest, PlacesThePictureAtTheLetterboxAndFades) {
    auto stage = std::make_shared<platform::Stage>(800, 800);
    GlobalVideo::setStage(stage);
    handler.source(packVideo("trailer.webm"));
    handler.makePlayer();
    // The position is set by update(), not by makePlayer(): an 800 x 800 stage gives a picture of
    // 800 x 450 at y 175.
    handler.update(0);
    const auto& player = *handler.webm();
    EXPECT_EQ(player.x(), 0);
    EXPECT_EQ(player.y(), 175);
    EXPECT_DOUBLE_EQ(player.width(), 800);
    EXPECT_DOUBLE_EQ(player.height(), 450);
    handler.alpha();
    EXPECT_DOUBLE_EQ(player.alpha(), 0.2);
    handler.unalpha();
    EXPECT_DOUBLE_EQ(player.alpha(), 1);
}

TEST(GlobalVideo, GetGivesTheWebmHandlerOnceSet) {
    GlobalVideo::reset();
    auto stream = std::make_shared<video::VideoHandler>();
    GlobalVideo::setVid(stream);
    EXPECT_EQ(GlobalVideo::get(), stream);
    EXPECT_FALSE(GlobalVideo::isWebm());
    auto webm = std::make_shared<WebmHandler>();
    GlobalVideo::setWebm(webm);
    // With both handlers set the webm one wins, while getVid still gives the stream handler.
    EXPECT_EQ(GlobalVideo::get(), webm);
    EXPECT_EQ(GlobalVideo::getVid(), stream);
    GlobalVideo::reset();
}

TEST(VideoHandler, KeepsFlagsAndItsVideoObject) {
    video::VideoHandler handler;
    handler.show();  // no video yet: nothing happens
    handler.update(0);
    // While this flag is set, stop() leaves `stopped` alone; the same call counts again once it is
    // cleared.
    handler.ignoreShit = true;
    handler.stop();
    EXPECT_FALSE(handler.stopped);
    handler.ignoreShit = false;
    handler.stop();
    EXPECT_TRUE(handler.stopped);
    handler.togglePause();
    handler.togglePause();
    EXPECT_FALSE(handler.paused);
    // Only the matching status raises the flag: a "Stop" status passed to onPlay changes nothing.
    handler.onPlay("NetStream.Play.Stop");
    EXPECT_FALSE(handler.played);
    handler.onPlay("NetStream.Play.Start");
    handler.onEnd("NetStream.Play.Complete");
    EXPECT_TRUE(handler.played && handler.ended);
    // init1 makes the video object, hidden at first; the calls before it had none to act on.
    handler.init1();
    ASSERT_TRUE(handler.video());
    EXPECT_FALSE(handler.video()->visible());
    handler.show();
    handler.alpha();
    handler.update(0);
    EXPECT_TRUE(handler.video()->visible());
    EXPECT_DOUBLE_EQ(handler.video()->alpha(), 0.2);
    EXPECT_DOUBLE_EQ(handler.video()->width(), 1280);
}

TEST(VideoHandler, StreamStatusIsTracedAndMetadataSizesTheVideoToTheGame) {
    std::vector<std::string> lines;
    // The sink refers to the local `lines`, so it is cleared before the test returns.
    video::videoLogSink() = [&](const std::string& line, const char*, unsigned) { lines.push_back(line); };
    video::VideoHandler handler;
    handler.client_onMetaData(platform::Dynamic::record());  // no video yet: nothing happens
    handler.netConnection_onNetStatus("NetConnection.Connect.Success");
    handler.netStream_onAsyncError();
    handler.source("assets/videos/stream.webm");
    handler.restart();
    EXPECT_TRUE(handler.restarted);
    handler.init1();
    handler.client_onMetaData(platform::Dynamic::record());
    EXPECT_DOUBLE_EQ(handler.video()->width(), 1280);
    EXPECT_DOUBLE_EQ(handler.video()->height(), 720);
    // The path is logged by restart(); making the video and receiving metadata add no line.
    EXPECT_EQ(lines, (std::vector<std::string>{"NetConnection.Connect.Success", "Error loading video",
                                               "assets/videos/stream.webm"}));
    video::videoLogSink() = nullptr;
}

TEST(VideoTrace, EachLineCarriesThePlaceThatMadeIt) {
    struct Line {
        std::string text;
        std::string file;
    };
    std::vector<Line> lines;
    video::videoLogSink() = [&](const std::string& text, const char* file, unsigned) { lines.push_back({text, file}); };
    WebmHandler webm;
    webm.onEnd();
    video::VideoHandler stream;
    stream.source("clip.webm");
    stream.play();
    stream.netStream_onAsyncError();
    video::videoLogSink() = nullptr;

    const std::pair<const char*, const char*> expected[] = {{"IT ENDED!", "video/handler/WebmHandler.cpp"},
                                                            {"clip.webm", "video/handler/VideoHandler.cpp"},
                                                            {"Error loading video", "video/handler/VideoHandler.cpp"}};
    // This stops the test on a mismatch, because the loop below indexes `expected` by the number
    // of lines received.
    ASSERT_EQ(lines.size(), std::size(expected));
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].text, expected[i].first);
        // Only the end of the path is compared, since its beginning depends on where the sources
        // were built.
        EXPECT_TRUE(lines[i].file.ends_with(expected[i].second)) << lines[i].file;
    }
}

}  // namespace
