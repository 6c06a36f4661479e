// The engine's preloader in the display wrapper: the game starts exactly once, after
// both the libraries and the preloader are done, in either order.
#include <gtest/gtest.h>

#include "PreloaderFixture.h"
#include "platform/app/DisplayPreloader.h"

namespace preloaderTest {
namespace {

TEST_F(PreloaderTest, StartsOnceWhicheverFinishesFirst) {
    for (const bool librariesFirst : {true, false}) {
        SCOPED_TRACE(librariesFirst ? "libraries first" : "preloader first");
        // Built anew for both orders, so the call counts and the start count begin at zero.
        auto preloader = vx::VxBasePreloader::make<RecordingPreloader>();
        platform::DisplayPreloader display(stage, preloader);
        int starts = 0;
        display.onComplete = [&] { ++starts; };
        ASSERT_EQ(preloader->parent(), stage.get()) << "shown at once";
        ASSERT_TRUE(preloader->_buffer);

        display.update(100, 400);  // byte progress moves nothing
        if (librariesFirst) {
            // Finishing the libraries only tells the preloader that loading is complete; the start
            // has to wait for the preloader to leave.
            display.start();
            EXPECT_EQ(starts, 0) << "the preloader leaves on its frame, not before";
            EXPECT_TRUE(display.showing());
            EXPECT_EQ(preloader->loadedCalls, 2) << "once at its creation, once at the completion";
        }
        // With no minimum display time, a single frame takes the preloader to full progress and
        // off the stage.
        frame();
        EXPECT_FALSE(display.showing());
        EXPECT_EQ(preloader->parent(), nullptr);
        EXPECT_EQ(preloader->shown.size(), 1u);
        EXPECT_EQ(preloader->shown.front().percent, 1);
        // In the other order the preloader is already gone but the libraries are not done, so
        // nothing may start yet.
        EXPECT_EQ(starts, librariesFirst ? 1 : 0);
        if (!librariesFirst) {
            display.update(400, 400);
            // With the preloader gone there is no frame left to wait for, so this call starts the
            // game at once.
            display.start();
            EXPECT_EQ(preloader->loadedCalls, 1) << "gone: nothing more reaches it";
        }
        EXPECT_EQ(starts, 1);
        // Another completion and another frame must neither start the game again nor destroy the
        // preloader twice.
        display.start();
        frame();
        EXPECT_EQ(starts, 1) << "at most once";
        EXPECT_EQ(preloader->destroyCalls, 1);
    }
}

}  // namespace
}  // namespace preloaderTest
