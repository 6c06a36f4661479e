/*
 * Draws the probe video over a white game through GL and checks single pixels of the result. SetUp
 * stacks the game and the player on one stage and gives that stage to GlobalVideo, which the
 * letterbox is worked out from. The test then starts the video, lets one frame pass, places the
 * picture and reads back what was drawn.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/Png.h"
#include "platform/display/Sprite.h"
#include "platform/time/Clock.h"
#include "tests/platform_gl/GlTestContext.h"
#include "video/handler/GlobalVideo.h"
#include "video/handler/WebmHandler.h"

namespace {

using platform::test::GlTest;
using platform::test::kSize;
using video::GlobalVideo;

// The probe video above a white "game" on a square stage: the picture is drawn
// letterboxed (64 x 36 at y 14) on top of the game, at reduced opacity while faded.
class VideoOverlayTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip in the base SetUp only leaves that function, so this one has to stop by itself.
        if (IsSkipped()) return;
        clock = std::make_shared<platform::ManualClock>();
        clock->set(1000);
        platform::setClock(clock);
        // The reset comes first, because it would also drop the stage set on the next line.
        GlobalVideo::reset();
        GlobalVideo::setStage(stage);
        game->graphics().beginFill(0xFFFFFF);
        game->graphics().drawRect(0, 0, kSize, kSize);
        stage->addChild(game);
        handler->source(std::string(VEXO_ASSET_TREE) + "/assets/videos/DO NOT DELETE OR GAME WILL CRASH/dontDelete.webm");
        handler->makePlayer();
        // Added after the game, so the player is drawn above it.
        stage->addChild(handler->webm());
        GlobalVideo::setWebm(handler);
    }
    void TearDown() override {
        GlobalVideo::reset();
        platform::setClock(std::make_shared<platform::SystemClock>());
        GlTest::TearDown();
    }

    std::shared_ptr<platform::ManualClock> clock;
    std::shared_ptr<platform::Sprite> game = std::make_shared<platform::Sprite>();
    std::shared_ptr<video::WebmHandler> handler = std::make_shared<video::WebmHandler>();
};

TEST_F(VideoOverlayTest, DrawsTheFrameAboveTheGameInTheLetterbox) {
    handler->restart();
    handler->show();
    // The clock has to move before the enter-frame event for the player to see time pass; update()
    // then places the picture.
    clock->advance(16);
    stage->broadcastEnterFrame();
    handler->update(0);
    auto shot = frame();
    const auto png = platform::encodePng(*shot);
    std::ofstream(testing::TempDir() + "/video-overlay.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    // The picture covers rows 14 to 49, so rows 5 and 60 lie outside it, and rows 15 and 48 just
    // inside.
    EXPECT_TRUE(platform::test::rgbNear(shot->getPixel(32, 5), 0xFFFFFF)) << "the game shows above the picture";
    EXPECT_TRUE(platform::test::rgbNear(shot->getPixel(32, 60), 0xFFFFFF)) << "and below it";
    // The probe's first frame: dark blue at its top, purple at its bottom.
    const uint32_t top = shot->getPixel(32, 15), bottom = shot->getPixel(32, 48);
    EXPECT_TRUE(platform::test::rgbNear(top, 0x00285A, 16)) << std::hex << top;
    EXPECT_TRUE(platform::test::rgbNear(bottom, 0x7400A0, 24)) << std::hex << bottom;

    handler->alpha();
    const uint32_t faded = frame()->getPixel(32, 15);
    // At opacity 0.2 a blue of 90 over white becomes about 0.2 * 90 + 0.8 * 255 = 222.
    EXPECT_GT(faded & 0xFF, top & 0xFF) << "the game shows through a paused picture";
    handler->hide();
    EXPECT_TRUE(platform::test::rgbNear(frame()->getPixel(32, 30), 0xFFFFFF));
}

}  // namespace
