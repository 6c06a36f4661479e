/*
 * Checks the letterbox sums for several window shapes, and that GlobalVideo applies them to the
 * stage it was given. The index selects x, y, width or height as 0 to 3, and the indices tested
 * outside that range give no value. GlobalVideo's state is global, so its test resets it before
 * and after use.
 */
#include <gtest/gtest.h>

#include "platform/display/Stage.h"
#include "video/handler/GlobalVideo.h"
#include "video/handler/Letterbox.h"

namespace {

TEST(Letterbox, FitsThePictureIntoAnyWindowShape) {
    struct Case {
        double sw, sh, x, y, w, h;
    };
    // For 1920 x 800 the width is 800 * 16 / 9 = 1422.22, reported as 1422, while x is (1920 -
    // 1422.22) / 2 = 248.89.
    const Case cases[] = {
        {1280, 720, 0, 0, 1280, 720},
        {1920, 800, 248.88888888888889, 0, 1422, 800},  // wide: pillarbox from the untruncated width
        {800, 800, 0, 175, 800, 450},                   // square: letterbox
        {1366, 768, 1.0 / 3, -0.1875, 1365, 768},       // 768.375 truncates to 768: the offset stays
        {640, 360, 0, 0, 640, 360},
        {1280, 1024, 0, 152, 1280, 720},
        {3440, 1440, 440, 0, 2560, 1440},
        {1, 1, -0.38888888888888884, 0.21875, 1, 0},  // tiny: truncation keeps both offsets
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sw) + "x" + std::to_string(c.sh));
        EXPECT_NEAR(*video::letterbox(0, c.sw, c.sh), c.x, 1e-9);
        EXPECT_NEAR(*video::letterbox(1, c.sw, c.sh), c.y, 1e-9);
        EXPECT_EQ(*video::letterbox(2, c.sw, c.sh), c.w);
        EXPECT_EQ(*video::letterbox(3, c.sw, c.sh), c.h);
    }
    EXPECT_FALSE(video::letterbox(4, 1280, 720).has_value());
    static_assert(video::GameDimensions::width == 1280 && video::GameDimensions::height == 720);
    EXPECT_FALSE(video::letterbox(-1, 1280, 720).has_value());
}

TEST(Letterbox, GlobalVideoFollowsTheStageSize) {
    video::GlobalVideo::reset();
    EXPECT_EQ(*video::GlobalVideo::calc(2), 1280) << "no stage: the game size";
    auto stage = std::make_shared<platform::Stage>(800, 800);
    video::GlobalVideo::setStage(stage);
    EXPECT_EQ(*video::GlobalVideo::calc(1), 175);
    // The stage is not set again: calc must read its present size.
    stage->resize(1920, 800);
    EXPECT_EQ(*video::GlobalVideo::calc(2), 1422);
    video::GlobalVideo::reset();
}

}  // namespace
