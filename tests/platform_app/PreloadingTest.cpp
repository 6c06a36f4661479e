// Loading the asset libraries before the game starts: the library preloader, the
// display wrapper and the start they hold back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/DisplayPreloader.h"
#include "platform/app/HarnessHooks.h"
#include "platform/app/HeadlessRun.h"
#include "platform/app/LibraryPreloader.h"
#include "platform/app/MainThreadQueue.h"
#include "platform/app/MessageBox.h"
#include "platform/assets/Assets.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/StatusEvents.h"
#include "platform/time/Clock.h"
#include "tests/support/TempFolder.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Manifests in a scratch folder, recorded in the library paths.
class Preloading : public ::testing::Test {
protected:
    // Assets keeps its libraries and manifest paths in static state, so it is cleared before each
    // test as well as after, whatever ran earlier in the process.
    void SetUp() override { Assets::reset(); }
    void TearDown() override { Assets::reset(); }
    // Writes a manifest of `text` and records its path under `name`; returns its size.
    double manifest(const std::string& name, const std::string& text) {
        const fs::path file = dir_.path() / (name + ".json");
        // The temporary stream closes at the end of this statement, so the manifest is fully on
        // disk before its path is recorded.
        std::ofstream(file) << text;
        Assets::libraryPaths()[name] = file.string();
        // The size is what a test expects the manifest to add to the progress total; it is a
        // double because progress is reported in doubles.
        return static_cast<double>(text.size());
    }
    // A valid manifest with no assets: for "songs" it is {"name": "songs", "assets": []}, 31 bytes
    // long.
    static std::string emptyManifest(const std::string& name) { return R"({"name": ")" + name + R"(", "assets": []})"; }

    vx::test::TempFolder dir_{"vexo-preload"};
};

// Follows one load through its two stages. Once waitUntilRead returns the reading is done, but
// nothing is registered or reported until queue.drain() runs on this thread. The four names cover
// a good library, one that does not parse, one with no recorded path and one with an asset.
TEST_F(Preloading, LibrariesAreReadOffTheMainThreadAndReportedAtTheNextUpdate) {
    const double songs = manifest("songs", emptyManifest("songs"));
    const double broken = manifest("broken", "not json");
    const double week = manifest("week1", R"({"name": "week1", "assets": [{"id": "week1:assets/week1/sky.png"}]})");
    MainThreadQueue queue;
    LibraryPreloader preloader(queue);
    std::vector<std::pair<double, double>> progress;
    int completions = 0;
    preloader.onProgress = [&](double loaded, double total) { progress.emplace_back(loaded, total); };
    preloader.onComplete = [&] {
        ++completions;
        EXPECT_TRUE(Assets::getLibrary("week1")) << "every library is in before the completion";
    };
    for (const char* name : {"songs", "broken", "missing", "week1"}) preloader.addLibraryName(name);

    // Capturing lasts until after the drain, so the error lines are caught whichever stage prints
    // them.
    testing::internal::CaptureStderr();
    preloader.load();
    // A second load must not start the work again: the single completion and the three progress
    // entries below would both double.
    preloader.load();
    preloader.waitUntilRead();
    EXPECT_FALSE(Assets::getLibrary("songs")) << "registered on the main thread only";
    EXPECT_FALSE(preloader.complete());
    queue.drain();
    const std::string errors = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(preloader.complete());
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(Assets::getLibrary("songs"));
    EXPECT_FALSE(Assets::getLibrary("broken"));
    ASSERT_TRUE(Assets::getLibrary("week1"));
    EXPECT_EQ(Assets::getLibrary("week1")->assetCount(), 1u);
    // The missing library has no manifest and adds no bytes, while the broken one still counts
    // although it fails. With 31, 8 and 67 bytes the total is 106, and progress runs 31, 39, 106.
    // The total is known from the first report on, and the reports follow the order in which the
    // names were added.
    const double total = songs + broken + week;
    EXPECT_EQ(progress,
              (std::vector<std::pair<double, double>>{{songs, total}, {songs + broken, total}, {total, total}}));
    EXPECT_NE(errors.find("Asset library missing: no manifest path"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Asset library broken: "), std::string::npos) << errors;
    // Draining again shows that no completion was left behind in the queue.
    queue.drain();
    EXPECT_EQ(completions, 1);
}

TEST_F(Preloading, NothingToLoadStillCompletesAtTheNextUpdate) {
    MainThreadQueue queue;
    LibraryPreloader preloader(queue);
    int completions = 0;
    preloader.onComplete = [&] { ++completions; };
    // This library is handed over ready made, so there is no manifest to read. Completion must
    // still come through the queue and not from inside load(), which is why the count is 0 right
    // after that call.
    preloader.addLibrary(std::make_shared<AssetLibrary>("ready"));
    preloader.waitUntilRead();  // before load: returns at once
    preloader.load();
    EXPECT_EQ(completions, 0);
    preloader.waitUntilRead();
    queue.drain();
    EXPECT_EQ(completions, 1);
}

// The queue outlives the preloader here. Reading has finished before the inner scope ends, so
// whatever is still queued runs after the preloader's destruction and must neither call its
// callbacks nor register the library.
TEST_F(Preloading, ResultsArrivingAfterThePreloaderIsGoneDoNothing) {
    manifest("songs", emptyManifest("songs"));
    MainThreadQueue queue;
    int reports = 0;
    {
        LibraryPreloader preloader(queue);
        preloader.onProgress = [&](double, double) { ++reports; };
        preloader.onComplete = [&] { ++reports; };
        preloader.addLibraryName("songs");
        preloader.load();
        preloader.waitUntilRead();
    }
    queue.drain();
    EXPECT_EQ(reports, 0);
    EXPECT_FALSE(Assets::getLibrary("songs"));
}

// A display that counts what reaches it and leaves when "complete" is not cancelled.
struct PlainDisplay {
    // Declared ahead of the tokens because their initialisers call listen on it. Members are
    // destroyed in reverse, so the tokens go before the event list and the sprite that their
    // listeners use.
    std::shared_ptr<Sprite> sprite = std::make_shared<Sprite>();
    std::vector<std::string> events;
    ListenerToken progress = sprite->listen(ProgressEvent::PROGRESS, [this](Event& e) {
        auto* p = e.as<ProgressEvent>();
        events.push_back("progress " + std::to_string(int(p->bytesLoaded)) + "/" + std::to_string(int(p->bytesTotal)));
    });
    ListenerToken complete = sprite->listen(Event::COMPLETE, [this](Event& e) {
        events.push_back(e.cancelable() ? "complete" : "complete, not cancelable");
    });
};

// No listener here calls preventDefault, so start() dispatches COMPLETE, takes the sprite off the
// stage, clears the focus and calls onComplete, all before it returns.
TEST_F(Preloading, ADisplayThatDoesNotCancelCompleteIsUnloadedAtOnce) {
    auto stage = std::make_shared<Stage>(64, 64);
    PlainDisplay display;
    stage->setFocus(display.sprite);
    DisplayPreloader wrapper(stage, display.sprite);
    int starts = 0;
    wrapper.onComplete = [&] { ++starts; };
    EXPECT_EQ(display.sprite->parent(), stage.get());
    wrapper.update(3, 9);
    wrapper.start();
    EXPECT_EQ(display.events, (std::vector<std::string>{"progress 3/9", "complete"}));
    EXPECT_FALSE(wrapper.showing());
    EXPECT_EQ(display.sprite->parent(), nullptr);
    EXPECT_EQ(stage->focus(), nullptr) << "the keyboard focus is cleared";
    EXPECT_EQ(starts, 1);
    // Once the display has left, later updates, starts and even a stray UNLOAD must have no
    // effect: the event list stays at two entries and the start count at one.
    wrapper.update(9, 9);
    wrapper.start();
    Event unload(Event::UNLOAD);
    display.sprite->dispatchEvent(unload);
    EXPECT_EQ(display.events.size(), 2u);
    EXPECT_EQ(starts, 1);
}

// The start of a headless application waits for both the libraries and the display.
class HeldStart : public Preloading {
protected:
    void TearDown() override {
        // The application goes first, while the hooks, clock and message sink it ran with are
        // still in place. Its handlers capture locals of the test body by reference, and those are
        // already gone, so it must not run again from here on.
        app_.reset();
        resetHarnessHooks();
        setClock(nullptr);
        setMessageSink(nullptr);
        Preloading::TearDown();
    }
    std::shared_ptr<Application> app_;
};

// Frame 0 carries the whole chain. The queued library result is delivered, the preloader
// completes, and wrapper.start() sends COMPLETE. The display cancels that, gets its first
// ENTER_FRAME and dispatches UNLOAD, upon which the wrapper's onComplete starts the game.
TEST_F(HeldStart, TheGameStartsOnceOnTheFrameTheDisplayLeaves) {
    manifest("songs", emptyManifest("songs"));
    app_ = Application::create(gameMetadata(), {}, Application::Mode::Headless);
    std::vector<std::string> log;
    auto frameNow = [&] { return std::to_string(app_->loop().frameCount()); };
    app_->setStartHandler([&](Stage& stage) {
        log.push_back("start " + frameNow() + (Assets::getLibrary("songs") ? " with songs" : ""));
        // The listener is added inside the start handler, so the "resize" entry in the log proves
        // that the event is sent after the handler has run.
        stage.addEventListener(Event::RESIZE, [&](Event&) { log.push_back("resize"); });
    });
    app_->holdStart();

    // A display that leaves on its first frame, as the engine's preloader does.
    auto display = std::make_shared<Sprite>();
    ListenerToken cancel = display->listen(Event::COMPLETE, [&](Event& e) {
        // Cancelling keeps the display on the stage, so that it can leave by its own UNLOAD later.
        e.preventDefault();
        log.push_back("complete " + frameNow());
    });
    ListenerToken leave;
    leave = display->listen(Event::ENTER_FRAME, [&](Event&) {
        log.push_back("display frame " + frameNow());
        // Dropping the token makes this listener run once, so the later frames add nothing to the
        // log.
        leave.reset();
        Event unload(Event::UNLOAD);
        display->dispatchEvent(unload);
    });
    DisplayPreloader wrapper(app_->stage(), display);
    LibraryPreloader libraries(app_->mainThreadQueue());
    libraries.onProgress = [&](double loaded, double total) { wrapper.update(loaded, total); };
    libraries.onComplete = [&] { wrapper.start(); };
    wrapper.onComplete = [&] { app_->start(); };
    libraries.addLibraryName("songs");
    libraries.load();
    // Reading is finished before the run begins, which fixes the delivery to frame 0; otherwise
    // the frame numbers in the log would depend on disk speed.
    libraries.waitUntilRead();

    HeadlessPlan plan;
    plan.frames = 3;
    std::ostringstream out;
    EXPECT_EQ(runHeadless(*app_, plan, out), 0) << out.str();
    EXPECT_EQ(log, (std::vector<std::string>{"complete 0", "display frame 0", "start 0 with songs", "resize"}));
    EXPECT_EQ(app_->loop().frameCount(), 3u);
}

// The opposite order to the test above: the display is gone first, and the libraries finish
// afterwards. Either condition alone must not start the game.
TEST_F(HeldStart, LibrariesFinishingLaterStartTheGameAtTheirUpdate) {
    app_ = Application::create(gameMetadata(), {}, Application::Mode::Headless);
    int starts = 0;
    app_->setStartHandler([&](Stage&) { ++starts; });
    app_->holdStart();
    auto display = std::make_shared<Sprite>();
    DisplayPreloader wrapper(app_->stage(), display);
    wrapper.onComplete = [&] { app_->start(); };
    Event unload(Event::UNLOAD);
    display->dispatchEvent(unload);  // the display leaves before anything loaded

    HeadlessPlan plan;
    plan.frames = 2;
    std::ostringstream out;
    EXPECT_EQ(runHeadless(*app_, plan, out), 0);
    EXPECT_EQ(starts, 0) << "held until the libraries are in";
    // Called by hand in place of a library preloader's completion. The first call finds the
    // display already gone and starts the game; the second must not start it again.
    wrapper.start();
    wrapper.start();
    EXPECT_EQ(starts, 1);
}

}  // namespace
