/*
 * Checks that setUpVideoHandler puts a hidden player on the given root and installs its handler in
 * GlobalVideo, and that a missing probe throws. GlobalVideo is shared by the whole program, so
 * each test resets it first.
 */
#include <gtest/gtest.h>

#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "video/handler/GlobalVideo.h"
#include "video/handler/VideoStartUp.h"
#include "video/webm/VideoError.h"

namespace {

using video::GlobalVideo;

TEST(VideoStartUp, PutsThePlayerAboveTheGameAndInstallsTheHandler) {
    GlobalVideo::reset();
    platform::Sprite root;
    // This child takes the game's place; the player must come after it, since later children are
    // drawn on top.
    root.addChild(std::make_shared<platform::Sprite>());
    const auto handler = video::setUpVideoHandler(root, std::string(VEXO_ASSET_TREE) + "/" + video::kProbeVideo);
    ASSERT_EQ(root.numChildren(), 2);
    EXPECT_EQ(root.getChildAt(1), handler->webm().get());
    EXPECT_EQ(handler->webm()->name(), "WEBM SHIT");
    EXPECT_FALSE(handler->webm()->visible());
    EXPECT_EQ(GlobalVideo::get(), handler);
    GlobalVideo::reset();
}

TEST(VideoStartUp, TheLetterboxFitsTheStageThePlayerIsOn) {
    GlobalVideo::reset();
    platform::Stage stage(800, 800);
    video::setUpVideoHandler(stage, std::string(VEXO_ASSET_TREE) + "/" + video::kProbeVideo);
    // The height is 800 * 9 / 16 = 450, which leaves (800 - 450) / 2 = 175 above.
    EXPECT_EQ(*GlobalVideo::calc(1), 175);
    EXPECT_EQ(*GlobalVideo::calc(3), 450);
    GlobalVideo::reset();
}

TEST(VideoStartUp, AMissingProbeStaysFatal) {
    GlobalVideo::reset();
    platform::Sprite root;
    EXPECT_THROW(video::setUpVideoHandler(root, "no/probe/here.webm"), video::VideoError);
    EXPECT_EQ(root.numChildren(), 0);
    EXPECT_FALSE(GlobalVideo::isWebm());
}

}  // namespace
