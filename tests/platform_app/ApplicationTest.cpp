/*
 * Drives a headless Application through its window, start, exit and frame handling. Tests open one
 * through the fixture, listen on its stage, then inject SDL events or pass a HeadlessPlan to
 * runHeadless, and compare the strings, times and log lines collected on the way. The clock, the
 * harness hooks and the message sink are process-wide, so the fixture puts them back after each
 * test.
 */
#include <SDL.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "platform/app/Application.h"
#include "platform/app/FrameLog.h"
#include "platform/app/HarnessHooks.h"
#include "platform/app/HeadlessRun.h"
#include "platform/app/MessageBox.h"
#include "platform/app/SystemCursor.h"
#include "platform/app/WindowResize.h"
#include "platform/display/InputEvents.h"
#include "platform/display/Stage.h"
#include "platform/display/StatusEvents.h"
#include "platform/time/Clock.h"
#include "tests/support/TempFiles.h"

using namespace platform;

namespace {

// Keeps the screenshots asked for; paths containing "fail" are refused.
class ShotRenderer : public Renderer {
public:
    void render(Stage&) override {
        // Counting comes first, so the numbers in drawn and shots start at 1, like the frame
        // numbers of a HeadlessPlan.
        ++rendered;
        if (pixelsNeeded) drawn.push_back(rendered);
    }
    void setPixelsNeeded(bool needed) override { pixelsNeeded = needed; }
    bool screenshot(const std::string& path) override {
        // The request is kept even when it is refused below. The prefix is the number of frames
        // rendered so far: "2:a.png" was taken after the second render and before the third.
        shots.push_back(std::to_string(rendered) + ":" + path);
        return path.find("fail") == std::string::npos;
    }
    int rendered = 0;
    bool pixelsNeeded = true;
    std::vector<int> drawn;  // the frames rendered while their pixels were needed
    std::vector<std::string> shots;
};

class AppApplication : public ::testing::Test {
protected:
    // The hooks set by tests capture the fixture, so they must be cleared before it is destroyed.
    // The clock and the sink would otherwise carry over into the next test.
    void TearDown() override {
        app_.reset();
        resetHarnessHooks();
        setClock(nullptr);
        setMessageSink(nullptr);
    }

    // A test may call this again for a fresh application. The new one is created before the
    // assignment lets go of the old one, while events_ and log_ keep what they hold.
    std::shared_ptr<Application> open(WindowAttributes attrs = {}) {
        app_ = Application::create(gameMetadata(), std::move(attrs), Application::Mode::Headless);
        return app_;
    }
    Stage& stage() { return *app_->stage(); }
    // Stage events of interest, each with the number of frames drawn before it.
    void trace(const std::string& type) {
        // Key events also carry "keyCode/charCode", so "1 keyDown 37/0" is key 37 without a
        // character, sent after one finished frame.
        stage().addEventListener(type, [this, type](Event& e) {
            std::string entry = std::to_string(app_->loop().frameCount()) + " " + type;
            if (auto* key = e.as<KeyboardEvent>())
                entry += " " + std::to_string(key->keyCode) + "/" + std::to_string(key->charCode);
            events_.push_back(entry);
        });
    }

    // A file that cannot be opened gives no lines, so the caller's check of the count fails
    // instead of an exception being thrown.
    static std::vector<std::string> linesOf(const std::string& path) {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    std::shared_ptr<Application> app_;
    std::vector<std::string> events_;
    std::ostringstream log_;
};

}  // namespace

TEST_F(AppApplication, HeadlessOpensAnOffscreenWindowWithTheAttributes) {
    WindowAttributes attrs;
    attrs.width = 320;
    attrs.height = 200;
    open(attrs);
    EXPECT_TRUE(app_->hasWindow());
    EXPECT_EQ(Application::current(), app_);
    EXPECT_EQ(stage().stageWidth(), 320);
    EXPECT_EQ(stage().stageHeight(), 200);
    EXPECT_DOUBLE_EQ(stage().frameRate(), 60);
    EXPECT_EQ(app_->metadata().get("company"), "bramblecat42");
    EXPECT_EQ(app_->displayRefreshRate(), 60);
    EXPECT_FALSE(app_->fullscreen());
    app_->setCursorVisible(false);
    app_->setCursorVisible(true);

    // The fixture must hold the last strong reference. If a listener or a static kept another, the
    // weak pointer would not expire and current() would still find the application.
    std::weak_ptr<Application> weak = app_;
    app_.reset();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(Application::current(), nullptr);
}

TEST_F(AppApplication, WindowFrameRateAttributeSetsTheStageRate) {
    WindowAttributes attrs;
    attrs.frameRate = 144;
    open(attrs);
    EXPECT_DOUBLE_EQ(stage().frameRate(), 144);
}

TEST_F(AppApplication, StartRunsTheHandlerOnceThenResizeThenFullScreen) {
    WindowAttributes attrs;
    attrs.fullscreen = true;
    open(attrs);
    EXPECT_TRUE(app_->fullscreen());
    int handlerRuns = 0;
    // The listeners are added inside the handler and still hear both events, which shows that
    // resize and full screen are sent after the handler has run.
    app_->setStartHandler([&](Stage& s) {
        ++handlerRuns;
        s.addEventListener(Event::RESIZE, [this](Event&) { events_.push_back("resize"); });
        s.addEventListener(FullScreenEvent::FULL_SCREEN, [this](Event& e) {
            auto* fs = e.as<FullScreenEvent>();
            events_.push_back(fs && fs->fullScreen && fs->interactive && !e.bubbles() ? "fullScreen" : "bad");
        });
    });
    app_->start();
    // The second start must do nothing: neither the handler count nor the event list may grow.
    app_->start();
    EXPECT_EQ(handlerRuns, 1);
    EXPECT_EQ(events_, (std::vector<std::string>{"resize", "fullScreen"}));
}

// An error nobody handles is printed and thrown on to the caller, and the resize event that
// normally follows the handler is not sent. When an UNCAUGHT_ERROR listener calls preventDefault,
// start returns normally and prints nothing.
TEST_F(AppApplication, AnErrorInStartGoesThroughTheStageThenOn) {
    open();
    trace(Event::RESIZE);
    app_->setStartHandler([](Stage&) { throw std::runtime_error("Null Object Reference"); });
    testing::internal::CaptureStdout();
    EXPECT_THROW(app_->start(), std::runtime_error);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Null Object Reference\n");
    EXPECT_TRUE(events_.empty());

    // The second half needs a new application, whose stage has no listener yet and whose start has
    // not run.
    open();
    stage().addEventListener(Event::UNCAUGHT_ERROR, [](Event& e) { e.preventDefault(); });
    app_->setStartHandler([](Stage&) { throw std::runtime_error("taken"); });
    testing::internal::CaptureStdout();
    EXPECT_NO_THROW(app_->start());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(AppApplication, WindowedStartSendsNoFullScreenEvent) {
    open();
    trace(FullScreenEvent::FULL_SCREEN);
    trace(Event::RESIZE);
    app_->start();
    EXPECT_EQ(events_, std::vector<std::string>{"0 resize"});
}

// The state is shared in both directions: setFullscreen changes the stage's display state, and
// changing that state on the stage changes what fullscreen() returns.
TEST_F(AppApplication, FullScreenFollowsTheStageDisplayState) {
    open();
    app_->setFullscreen(true);
    EXPECT_EQ(stage().displayState(), StageDisplayState::FULL_SCREEN_INTERACTIVE);
    EXPECT_TRUE(app_->fullscreen());
    stage().setDisplayState(StageDisplayState::NORMAL);
    EXPECT_FALSE(app_->fullscreen());
}

TEST_F(AppApplication, ResizeClampsAndTellsTheStage) {
    open();
    trace(Event::RESIZE);
    // A width of 0 is raised to 1, while 300 is kept as it is.
    app_->resize(0, 300);
    EXPECT_EQ(stage().stageWidth(), 1);
    EXPECT_EQ(stage().stageHeight(), 300);
    app_->pumpEvents();  // the window's own size event repeats the size: no second "resize"
    EXPECT_EQ(events_, std::vector<std::string>{"0 resize"});
    app_->setWindowPosition(40, 50);
    // Only the absence of an exception is checked here; the position that comes back is not
    // compared with 40.
    EXPECT_NO_THROW((void)app_->windowX());
}

TEST_F(AppApplication, ResizingTheWindowOfAStage) {
    open();
    trace(Event::RESIZE);
    resizeWindow(stage(), 300, 200);
    EXPECT_EQ(stage().stageWidth(), 300);
    app_->pumpEvents();
    EXPECT_EQ(events_, std::vector<std::string>{"0 resize"});
    Stage alone(100, 100);  // no window shows it
    // A stage that no window shows is resized directly, with the same lower bound: height 0
    // becomes 1. The last check shows that the open window's stage was left alone at 300.
    resizeWindow(alone, 50, 0);
    EXPECT_EQ(alone.stageWidth(), 50);
    EXPECT_EQ(alone.stageHeight(), 1);
    EXPECT_EQ(stage().stageWidth(), 300);
}

TEST_F(AppApplication, WindowEventsReachTheStage) {
    open();
    for (const char* type : {Event::ACTIVATE, Event::DEACTIVATE, Event::RESIZE}) trace(type);
    // Builds a window event as SDL would send it. The window id has to be that of the
    // application's own window, and a and b carry the new size when the kind is a size change.
    auto windowEvent = [this](Uint8 kind, int a = 0, int b = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = app_->windowId();
        e.window.event = kind;
        e.window.data1 = a;
        e.window.data2 = b;
        app_->injectEvent(e);
    };
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(events_, (std::vector<std::string>{"0 deactivate", "0 resize", "0 activate"}));
    EXPECT_EQ(stage().stageWidth(), 800);
    // Losing the focus only deactivates the stage; it does not end the application.
    EXPECT_TRUE(app_->running());
}

TEST_F(AppApplication, ClosingTheWindowRaisesTheCancelableExitEvent) {
    open();
    int asked = 0;
    // Only the first request is cancelled. The first SDL_QUIT therefore leaves the application
    // running, and the second ends it with code 0.
    app_->exitListeners().add("veto once", [&](ExitEvent& e) {
        if (++asked == 1) e.cancel();
    });
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    app_->injectEvent(quit);
    EXPECT_TRUE(app_->running());
    app_->injectEvent(quit);
    EXPECT_FALSE(app_->running());
    EXPECT_EQ(app_->exitCode(), 0);
    EXPECT_EQ(asked, 2);
}

TEST_F(AppApplication, HeadlessRunStepsTheClockAndDeliversScriptedKeysBeforeTheirFrame) {
    open();
    trace(KeyboardEvent::KEY_DOWN);
    trace(KeyboardEvent::KEY_UP);
    std::vector<double> times;
    stage().addEventListener(Event::ENTER_FRAME, [&](Event&) { times.push_back(platform::clock().monotonicMs()); });
    int exits = 0;
    app_->exitListeners().add("flush", [&](ExitEvent& e) {
        ++exits;
        // The plan's end still raises the exit event, once, so listeners can do their last work,
        // but the run returns 0 whatever they answer.
        e.cancel();  // cannot hold the end of a planned run
    });

    HeadlessPlan plan;
    plan.frames = 4;
    // A key is sent before the frame it names, so "2 down Left" is traced with one finished frame.
    // The name is the rest of the line, which lets "Left Shift" contain a space. The key for frame
    // 9 lies beyond the 4 planned frames and is not sent.
    plan.keys = parseKeyScript("2 down Left\n3 up Left\n3 down Left Shift\n3 down A\n4 up A\n9 down A\n");
    EXPECT_EQ(runHeadless(*app_, plan, log_), 0);
    EXPECT_EQ(app_->loop().frameCount(), 4u);
    EXPECT_EQ(events_, (std::vector<std::string>{"1 keyDown 37/0", "2 keyUp 37/0", "2 keyDown 16/0", "2 keyDown 65/65",
                                                 "3 keyUp 65/65"}));
    ASSERT_EQ(times.size(), 4u);
    EXPECT_DOUBLE_EQ(times[0], 0);
    // The clock starts at 0 and advances by one period per frame, so the fourth frame is at 3 *
    // 1000 / 60 = 50 ms, however long the run really takes.
    EXPECT_DOUBLE_EQ(times[3], 3 * 1000.0 / 60);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(log_.str(), "");
}

TEST_F(AppApplication, HeadlessStepFollowsAFrameRateSetByTheGame) {
    open();
    std::vector<double> times;
    stage().addEventListener(Event::ENTER_FRAME, [&](Event&) {
        times.push_back(platform::clock().monotonicMs());
        // The rate is set during the first frame, at time 0, and already decides the step to the
        // second: 1000 / 120 = 8.33 ms instead of 16.67 ms.
        stage().setFrameRate(120);
    });
    HeadlessPlan plan;
    plan.frames = 3;
    runHeadless(*app_, plan, log_);
    EXPECT_EQ(times, (std::vector<double>{0, 1000.0 / 120, 2000.0 / 120}));
}

TEST_F(AppApplication, HeadlessScreenshotsAreTakenAfterTheirFrameRenders) {
    open();
    auto renderer = std::make_shared<ShotRenderer>();
    app_->setRenderer(renderer);
    HeadlessPlan plan;
    plan.frames = 3;
    // The list need not be sorted by frame. Requests for the same frame keep their order, so
    // "c.png" follows "a.png" and both come before "b.png".
    plan.screenshots = {{2, "a.png"}, {3, "b.png"}, {2, "c.png"}};
    EXPECT_EQ(runHeadless(*app_, plan, log_), 0);
    EXPECT_EQ(renderer->shots, (std::vector<std::string>{"2:a.png", "2:c.png", "3:b.png"}));
}

TEST_F(AppApplication, OnlyTheFramesShotNeedPixelsUnlessEveryFrameIsRendered) {
    struct Case {
        bool everyFrame;
        std::vector<ScreenshotRequest> shots;
        std::vector<int> drawn;
    };
    // With everyFrame off, only frames with a screenshot need pixels, and two shots of frame 2
    // draw it once. With it on, the shots make no difference.
    const Case cases[] = {
        {false, {}, {}},
        {false, {{2, "a.png"}, {4, "b.png"}, {2, "c.png"}}, {2, 4}},
        {true, {}, {1, 2, 3, 4}},
        {true, {{3, "a.png"}}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        // Each case needs its own application, because a run ends the one it was given.
        open();
        auto renderer = std::make_shared<ShotRenderer>();
        app_->setRenderer(renderer);
        HeadlessPlan plan;
        plan.frames = 4;
        plan.screenshots = c.shots;
        plan.renderEveryFrame = c.everyFrame;
        EXPECT_EQ(runHeadless(*app_, plan, log_), 0);
        EXPECT_EQ(renderer->rendered, 4) << "every frame is rendered, drawn or walked";
        EXPECT_EQ(renderer->drawn, c.drawn) << "every frame: " << c.everyFrame << ", shots: " << c.shots.size();
    }
}

TEST_F(AppApplication, AFailedScreenshotMakesTheRunFailAfterAllFrames) {
    open();
    auto renderer = std::make_shared<ShotRenderer>();
    app_->setRenderer(renderer);
    HeadlessPlan plan;
    plan.frames = 3;
    plan.screenshots = {{1, "fail.png"}};
    // The failure at frame 1 is remembered and logged, but frames 2 and 3 still run; only the
    // result changes from 0 to 1.
    EXPECT_EQ(runHeadless(*app_, plan, log_), 1);
    EXPECT_EQ(renderer->rendered, 3);
    EXPECT_EQ(log_.str(), "Screenshot of frame 1 to \"fail.png\" failed\n");
}

// No renderer is set here, so the application's default one is asked for the picture. It cannot
// deliver any, and that counts as a failed screenshot.
TEST_F(AppApplication, NullRendererHasNoScreenshots) {
    open();
    HeadlessPlan plan;
    plan.frames = 1;
    plan.screenshots = {{1, "x.png"}};
    EXPECT_EQ(runHeadless(*app_, plan, log_), 1);
}

TEST_F(AppApplication, UntilScreenStopsWhenTheGameReportsIt) {
    open();
    // The hook reads app_ through the fixture at each call, so after the second open() it reports
    // on the new application without being set again.
    harnessHooks().currentScreen = [this] { return app_->loop().frameCount() >= 5 ? "TitleState" : "Intro"; };
    HeadlessPlan plan;
    plan.untilScreen = "TitleState";
    // No frame limit is set, so the screen's name alone ends the run, right after the fifth frame.
    EXPECT_EQ(runHeadless(*app_, plan, log_), 0);
    EXPECT_EQ(app_->loop().frameCount(), 5u);

    open();
    // With both set, the frame count becomes a limit: the screen would need 5 frames, the run
    // stops at 3 and returns 1.
    plan.frames = 3;
    EXPECT_EQ(runHeadless(*app_, plan, log_), 1);
    EXPECT_EQ(app_->loop().frameCount(), 3u);
    EXPECT_EQ(log_.str(), "Screen \"TitleState\" not reached in 3 frames\n");
}

TEST_F(AppApplication, TheMemoryLogHasALinePerChangeOfScreen) {
    open();
    harnessHooks().currentScreen = [this] { return app_->loop().frameCount() >= 3 ? "Menu" : "Title"; };
    const auto path = vx::test::writeTempFile("memory.log", {});
    HeadlessPlan plan;
    plan.frames = 5;
    plan.memoryLog = path;
    EXPECT_EQ(runHeadless(*app_, plan, log_), 0);
    const auto lines = linesOf(path);
    // Frames 1 and 2 show "Title" and frames 3 to 5 show "Menu", so five frames give two lines,
    // each starting with the frame where its screen first appeared.
    ASSERT_EQ(lines.size(), 2u);
    // rfind with position 0 tests for a prefix. The memory figures after it differ from run to
    // run, so they are not compared.
    EXPECT_EQ(lines[0].rfind("1 Title resident=", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("3 Menu resident=", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find(" heap="), std::string::npos) << lines[1];
}

TEST_F(AppApplication, TheTextLogHasTheGamesReportOfEveryTenthFrame) {
    open();
    harnessHooks().shownTexts = [this] {
        const auto frame = std::to_string(app_->loop().frameCount());
        return std::vector<std::string>{"a " + frame, "b " + frame};
    };
    const auto path = vx::test::writeTempFile("texts.log", {});
    HeadlessPlan plan;
    // With 25 frames, only frames 10 and 20 are reported; the last frame adds no line of its own.
    // Each text gets a separate line that starts with the frame number.
    plan.frames = 25;
    plan.textLog = path;
    EXPECT_EQ(runHeadless(*app_, plan, log_), 0);
    EXPECT_EQ(linesOf(path), (std::vector<std::string>{"10 a 10", "10 b 10", "20 a 20", "20 b 20"}));
}

// Spends `ms` of the calling thread's processor time.
void spin(double ms) {
    // Processor time stands still while a thread sleeps, so the loop has to keep busy to reach the
    // target.
    const double until = threadCpuMs() + ms;
    while (threadCpuMs() < until) {
    }
}

TEST_F(AppApplication, TheFrameLogTimesEachFrameWithoutTheScreenshots) {
    open();
    struct SlowShots : ShotRenderer {
        bool screenshot(const std::string& path) override {
            // The 60 ms are spent on the thread that runs the frames, so they would show up in
            // frame 3's processor time if the screenshot were timed with it.
            spin(60);
            return ShotRenderer::screenshot(path);
        }
    };
    app_->setRenderer(std::make_shared<SlowShots>());
    // An empty screen name is logged as "-". This keeps four fields on every line, which the
    // extraction below relies on.
    harnessHooks().currentScreen = [this] { return app_->loop().frameCount() >= 2 ? "Menu" : ""; };
    int frames = 0;
    stage().addEventListener(Event::ENTER_FRAME, [&frames](Event&) {
        if (++frames == 2) spin(30);
    });
    const auto path = vx::test::writeTempFile("frames.log", {});
    HeadlessPlan plan;
    plan.frames = 3;
    plan.frameLog = path;
    plan.screenshots = {{3, "a.png"}};
    EXPECT_EQ(runHeadless(*app_, plan, log_), 0);
    const auto lines = linesOf(path);
    ASSERT_EQ(lines.size(), 3u);
    struct Line {
        int frame = 0;
        std::string screen;
        double wall = 0, cpu = 0;
    };
    std::vector<Line> parsed;
    for (const std::string& text : lines) {
        std::istringstream in(text);
        Line line;
        ASSERT_TRUE(in >> line.frame >> line.screen >> line.wall >> line.cpu) << text;
        parsed.push_back(line);
    }
    EXPECT_EQ(parsed[0].frame, 1);
    EXPECT_EQ(parsed[0].screen, "-");
    EXPECT_EQ(parsed[1].screen, "Menu");
    EXPECT_GE(parsed[1].cpu, 30.0) << "the frame's own work";
    // Wall time should not be shorter than processor time; the factor 0.9 allows for small
    // differences between the two clocks.
    EXPECT_GE(parsed[1].wall, parsed[1].cpu * 0.9);
    EXPECT_EQ(parsed[2].frame, 3);
    EXPECT_LT(parsed[2].cpu, 60.0) << "the screenshot is left out";
}

TEST_F(AppApplication, TheGameMayEndAHeadlessRunWithItsOwnCode) {
    open();
    stage().addEventListener(Event::ENTER_FRAME, [this](Event&) {
        // frameCount() is still 1 while the second frame is being handled. That frame is finished
        // after exit(7), so the count ends at 2 and the other 8 planned frames are dropped.
        if (app_->loop().frameCount() == 1) app_->exit(7);
    });
    HeadlessPlan plan;
    plan.frames = 10;
    EXPECT_EQ(runHeadless(*app_, plan, log_), 7);
    EXPECT_EQ(app_->loop().frameCount(), 2u);
}

TEST_F(AppApplication, TimersAndPostedWorkRunInHeadlessFrames) {
    open();
    std::vector<std::string> order;
    stage().addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("frame"); });
    app_->loop().setTimeout([&] { order.push_back("timer"); }, 20);  // due at the third frame (33 ms)
    app_->mainThreadQueue().post([&] { order.push_back("posted"); });
    HeadlessPlan plan;
    plan.frames = 3;
    runHeadless(*app_, plan, log_);
    // Timers and posted work run before the enterFrame of their frame: the posted call precedes
    // the first one, and the timer falls between the second, at 16.7 ms, and the third.
    EXPECT_EQ(order, (std::vector<std::string>{"posted", "frame", "frame", "timer", "frame"}));
}

TEST_F(AppApplication, HeadlessRunsRecordTheSystemCursor) {
    // The record is static and not part of the fixture, so it is emptied before the test and again
    // at its end.
    SystemCursor::reset();
    EXPECT_TRUE(SystemCursor::visible());
    SystemCursor::hide();  // no application yet
    open();
    SystemCursor::hide();
    SystemCursor::show();
    // Calls are recorded whether or not an application exists, and repeated values are kept: two
    // hides and one show give three entries.
    EXPECT_EQ(SystemCursor::recorded(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(SystemCursor::visible());
    SystemCursor::reset();
    EXPECT_TRUE(SystemCursor::recorded().empty());
}
