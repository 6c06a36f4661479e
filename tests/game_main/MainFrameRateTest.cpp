/*
 * Runs the headless application with several saved frame caps and checks that the cap reaches the
 * stage and the counters, while the engine's update and draw rates stay at 120. Settings have to
 * be stored before the application starts, since the start reads them, and a later setFPSCap holds
 * until the engine writes the stage rate again.
 */
#include "tests/game_main/MainAppFixture.h"

namespace game::test {
namespace {

TEST_F(MainAppTest, TheStageRateFollowsTheCapWhileTheEngineKeepsItsOwnRates) {
    // Cap times two seconds: the default cap of 120 gives 240 frames, 60 gives 120, 144 gives 288.
    const struct {
        const char* data;
        int framesInTwoSeconds;
    } cases[] = {{"{}", 240}, {R"({"fpsCap":60})", 120}, {R"({"fpsCap":144})", 288}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        storeSettings(c.data);
        open();
        int frameEvents = 0;
        auto counting = app->stage()->listen(platform::Event::ENTER_FRAME, [&](platform::Event&) { ++frameEvents; });
        platform::HeadlessPlan plan;
        plan.frames = c.framesInTwoSeconds;
        ASSERT_EQ(run(plan), 0) << log.str();

        const double cap = c.framesInTwoSeconds / 2.0;
        EXPECT_EQ(frameEvents, c.framesInTwoSeconds);
        EXPECT_NEAR(app->manualClock()->monotonicMs(), 2000, 1e-6) << "one period of the stage rate per frame";
        EXPECT_DOUBLE_EQ(root().getFPSCap(), cap);
        EXPECT_DOUBLE_EQ(GameRoot::current().getFPSCap(), cap);
        EXPECT_EQ(root().getFPS(), cap) << "a whole number of frames counted over the last second";
        EXPECT_EQ(vx::VxG::updateFramerate, 120);
        EXPECT_EQ(vx::VxG::drawFramerate, 120);

        // The root leaves the stage first, then the application goes, and freshGame resets the
        // statics last, so the next case starts without either.
        app->stage()->removeChildAt(0);
        app.reset();
        freshGame();
    }
}

TEST_F(MainAppTest, SetFPSCapWritesOnlyTheStageRateUntilTheNextWriter) {
    open();
    app->start();
    root().setFPSCap(60);
    EXPECT_DOUBLE_EQ(app->stage()->frameRate(), 60);
    EXPECT_DOUBLE_EQ(root().getFPSCap(), 60);
    EXPECT_EQ(vx::VxG::updateFramerate, 120);
    EXPECT_EQ(vx::VxG::drawFramerate, 120);
    // Losing and regaining the focus: the engine writes the stage rate itself.
    app->stage()->setActive(false);
    app->stage()->setActive(true);
    EXPECT_DOUBLE_EQ(root().getFPSCap(), 120);
}

}  // namespace
}  // namespace game::test
