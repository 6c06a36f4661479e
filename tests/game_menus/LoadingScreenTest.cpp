/*
 * Covers the screen shown while a song and its week's library load, and the MultiCallback join it
 * waits on. The join is tested alone first, by firing its signals by hand. The screen tests then
 * run LoadingState in the fixture's game loop: enter switches to it, its callbacks tell what was
 * loaded, and framesShown counts the frames until it gives way to LoadTarget. Failing manifests
 * and the picture it draws are checked as well; the picture needs a GL context and is skipped
 * without one.
 */
#include <SDL.h>
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/addons/TransitionData.h"
#include "engine/addons/VxTransitionableState.h"
#include "engine/animation/VxAnimationController.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/OffscreenContext.h"
#include "sourceQRV/chart/Song.h"
#include "sourceQRV/play/LoadingState.h"
#include "sourceQRV/play/MultiCallback.h"
#include "tests/game_menus/MenuFixture.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// next_permutation goes through all 3! = 6 orders because the array starts out sorted. An id is
// the signal's index in order of adding, a colon and its name, or "untitled" when none was given.
TEST(MultiCallbackTest, ThreeSignalsInAnyOrderCallBackOnceAfterTheLast) {
    std::array<int, 3> order = {0, 1, 2};
    do {
        int calls = 0;
        auto join = MultiCallback::alloc([&] { ++calls; });
        const std::vector<MultiCallback::Callback> signals = {join->add(), join->add(), join->add("introComplete")};
        const std::vector<std::string> ids = {"0:untitled", "1:untitled", "2:introComplete"};
        EXPECT_EQ(join->getUnfired(), ids);
        std::vector<std::string> fired;
        for (int i : order) {
            EXPECT_EQ(calls, 0);
            signals[std::size_t(i)]();
            fired.push_back(ids[std::size_t(i)]);
        }
        EXPECT_EQ(calls, 1);
        // getFired lists the ids in the order they fired, whereas getUnfired above lists them in
        // the order they were added.
        EXPECT_EQ(join->getFired(), fired);
        EXPECT_TRUE(join->getUnfired().empty());
        EXPECT_EQ(join->numRemaining, 0);
    } while (std::next_permutation(order.begin(), order.end()));
}

// The trace function is replaced by one that refers to the local `traces`, so the standard one is
// put back before the test ends.
TEST(MultiCallbackTest, LogsUnderItsIdIgnoresASecondFiringAndRearms) {
    std::vector<std::string> traces;
    vx::traceFunction() = [&](const std::string& line, const vx::TracePosition&) { traces.push_back(line); };
    int calls = 0;
    auto join = MultiCallback::alloc([&] { ++calls; }, "load");
    auto intro = join->add("introComplete");
    intro();
    intro();
    EXPECT_EQ(calls, 1);
    auto late = join->add("late");
    late();
    EXPECT_EQ(calls, 2) << "a signal added after the call arms the join again";
    // A signal must not keep its join alive: if it did, firing it after the reset would count a
    // third call and add lines to the log.
    auto orphan = join->add();
    join.reset();
    orphan();
    EXPECT_EQ(calls, 2) << "a signal outliving its join does nothing";
    vx::traceFunction() = vx::standardTrace;
    EXPECT_EQ(traces, (std::vector<std::string>{"load: fired 0:introComplete, 0 remaining", "load: all callbacks fired",
                                                "load: already fired 0:introComplete",
                                                "load: fired 1:late, 0 remaining", "load: all callbacks fired"}));
}

// Where the loading screen goes when it is done.
class LoadTarget : public MusicBeatState {
public:
    std::string className() const override { return "LoadTarget"; }
};

class LoadingScreenTest : public MenuTest {
protected:
    // The screen works out its song paths and the week's library from PlayState's statics, so a
    // chart has to be in place before one is made. The library paths are set here because the
    // loader finds a library through its manifest.
    void SetUp() override {
        MenuTest::SetUp();
        for (const char* library : {"songs", "shared", "tutorial", "week1"})
            platform::Assets::libraryPaths()[library] = manifest(library).string();
        PlayState::SONG = std::make_shared<ChartSong>(Song::loadFromJson("tutorial", "tutorial"));
    }
    static fs::path manifest(const std::string& library) {
        return fs::path(VEXO_ASSET_TREE) / "manifest" / (library + ".json");
    }
    // The game running on a plain screen, as a menu would be.
    void startGame() {
        start(std::make_shared<LoadTarget>());
        started = true;
    }
    // Switches to a new loading screen and runs until it is current.
    std::shared_ptr<LoadingState> enter(bool stopMusic = false) {
        if (!started) startGame();
        auto screen = std::make_shared<LoadingState>(std::make_shared<LoadTarget>(), stopMusic);
        vx::VxG::switchState(screen);
        EXPECT_TRUE(runUntil("LoadingState", 5));
        return screen;
    }
    // Frames the screen stays current for, up to `limit`.
    int framesShown(int limit = 600) {
        int frames = 0;
        while (current() == "LoadingState" && frames < limit) {
            driver.frame();
            ++frames;
        }
        return frames;
    }

    bool started = false;
};

// The loads have already signalled by the time the screen is current, so the fade-in's
// introComplete is the one signal still open.
TEST_F(LoadingScreenTest, LoadsTheSongAndTheWeekThenLeavesAfterItsFadeAndMinimumTime) {
    startGame();
    vx::VxG::sound->playMusic(Paths::music("freakyMenu"));
    auto music = vx::VxG::sound->music;
    ASSERT_TRUE(music && music->get_playing());
    auto screen = enter(true);
    ASSERT_EQ(current(), "LoadingState");
    EXPECT_EQ(screen->callbacks->getUnfired(), std::vector<std::string>{"0:introComplete"});
    const auto fired = screen->callbacks->getFired();
    // Ids begin with the index of their signal, which depends on the order of loading, so just
    // their ends are compared.
    for (const std::string id : {"song:songs:assets/songs/tutorial/Inst.ogg", "library:shared", "library:tutorial"})
        EXPECT_TRUE(std::any_of(fired.begin(), fired.end(), [&](const std::string& f) { return f.ends_with(id); }))
            << id;
    EXPECT_TRUE(platform::Assets::getLibrary("tutorial"));
    EXPECT_TRUE(music->get_playing()) << "the music plays on while loading";

    // 0.5 s of fade-in, then MIN_TIME: 90 frames of 1/60 s.
    const int shown = framesShown();
    // Two frames of slack either way allow for those spent in switching to the screen and away
    // from it.
    EXPECT_GE(shown, 88);
    EXPECT_LE(shown, 92);
    EXPECT_EQ(current(), "LoadTarget");
    EXPECT_FALSE(music->get_playing()) << "stopped on leaving";
}

// Holding the instrumental in `held` keeps it loaded while the screen looks for it. The voices are
// not held and must still be signalled, which shows that the search would have found the
// instrumental's signal had there been one.
TEST_F(LoadingScreenTest, ASongTheSoundCacheHoldsIsNotLoadedAgain) {
    startGame();
    const auto held = platform::Assets::getSound(LoadingState::getSongPath());
    ASSERT_TRUE(held);
    ASSERT_TRUE(PlayState::SONG->needsVoices());
    auto screen = enter();
    const auto fired = screen->callbacks->getFired();
    const auto signalled = [&](const std::string& path) {
        return std::any_of(fired.begin(), fired.end(),
                           [&](const std::string& f) { return f.ends_with("song:" + path); });
    };
    EXPECT_FALSE(signalled(LoadingState::getSongPath())) << "held by the cache";
    EXPECT_TRUE(signalled(LoadingState::getVocalPath()));
}

// The screen fades its camera in itself: the default in-transition does not play over it.
TEST_F(LoadingScreenTest, ShowsNoDefaultTransitionOnTheWayIn) {
    startGame();
    vx::VxTransitionableState::defaultTransIn = std::make_shared<vx::TransitionData>("fade", 0xFF000000, 1);
    auto screen = enter();
    EXPECT_EQ(screen->subState, nullptr) << "a transition opened over the loading screen";
    vx::VxTransitionableState::defaultTransIn = nullptr;
}

// In the first case week 3 has no manifest though the song's library does; in the second not even
// "songs" is known. Either way the failure is traced and counts as done, so the screen stays no
// longer than the usual 92 frames.
TEST_F(LoadingScreenTest, WhatCannotLoadIsReportedAndTheScreenStillGoesOn) {
    struct Case {
        int week;
        std::vector<std::string> known;  // libraries with a manifest
        const char* message;
    };
    for (const Case& c : {Case{3, {"songs", "shared"}, "Loading: Missing library: week3"},
                          Case{1, {}, "Loading: There is no asset library with an ID of \"songs\""}}) {
        SCOPED_TRACE(c.message);
        traces.clear();
        // The reset drops what the round before had loaded, so a library missing from `known`
        // cannot be found from there.
        platform::Assets::reset();
        platform::Assets::setBaseFolder(VEXO_ASSET_TREE);
        for (const auto& library : c.known) platform::Assets::libraryPaths()[library] = manifest(library).string();
        PlayState::storyWeek = c.week;
        enter();
        EXPECT_TRUE(traced(c.message));
        EXPECT_LE(framesShown(), 92);
        EXPECT_EQ(current(), "LoadTarget");
    }
}

// The three cases fail at different steps: no file at the path, a file that is not JSON, and valid
// JSON that has a name but does not describe a library.
TEST_F(LoadingScreenTest, EachSongsManifestFailureHasItsOwnMessage) {
    const vx::test::TempFolder temp("vexo-songs");
    const fs::path bad = temp.path() / "songs.json";
    struct Case {
        const char* manifest;  // null: no file
        const char* message;
    };
    for (const Case& c : {Case{nullptr, "There is no asset library with an ID of \"songs\""},
                          Case{"{not a manifest", "Cannot parse asset manifest for library \"songs\""},
                          Case{"{\"name\": \"songs\"}", "Cannot open library \"songs\""}}) {
        SCOPED_TRACE(c.message);
        fs::remove(bad);
        // The temporary stream closes at the end of the statement, so the whole text is written
        // before the manifest is read.
        if (c.manifest) std::ofstream(bad) << c.manifest;
        platform::Assets::reset();
        platform::Assets::libraryPaths()["songs"] = bad.string();
        try {
            LoadingState::initSongsManifest();
            ADD_FAILURE() << "no failure";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
    // No reset comes between the last failure and this path, so the load also shows that a failed
    // attempt is not remembered.
    platform::Assets::libraryPaths()["songs"] = manifest("songs").string();
    auto songs = LoadingState::initSongsManifest();
    ASSERT_TRUE(songs);
    EXPECT_EQ(LoadingState::initSongsManifest(), songs) << "a loaded library is kept";
}

// Beats are given by hand instead of waiting for the music. The flag flips with each one: after
// three it is true, while the dancer is in danceRight.
TEST_F(LoadingScreenTest, TheLogoBumpsAndTheDancerSwapsOnEachBeat) {
    auto screen = enter();
    for (const char* dance : {"danceRight", "danceLeft", "danceRight"}) {
        screen->beatHit();
        EXPECT_EQ(screen->gfDance->animation->get_curAnim()->name, dance);
        EXPECT_EQ(screen->logo->animation->get_curAnim()->name, "bump");
    }
    EXPECT_TRUE(screen->danceLeft);
    EXPECT_EQ(LoadingState::getVocalPath(), "songs:assets/songs/tutorial/Voices.ogg");
}

// One 1280 x 720 hidden GL window for the run, kept to the end (see the leak suppressions).
platform::OffscreenContext& window() {
    static platform::OffscreenContext gl = platform::openOffscreenContext("loading test", 1280, 720);
    return gl;
}

// The screen after its fade-in, written into the build folder for a person to look at.
TEST_F(LoadingScreenTest, Screenshot) {
    auto& gl = window();
    if (!gl.ok()) GTEST_SKIP() << "no GL 3.3 context: " << gl.error;
    // The renderer makes its GL objects in the current context, so the context has to be current
    // before the renderer is built.
    SDL_GL_MakeCurrent(gl.window, gl.context);
    auto renderer = std::make_unique<platform::GlRenderer>();
    enter();
    // 45 frames are 0.75 s: past the 0.5 s fade-in and well before the screen leaves at about 90
    // frames.
    driver.frames(45);
    ASSERT_EQ(current(), "LoadingState");
    renderer->render(stage);
    ASSERT_TRUE(renderer->screenshot((fs::path(VEXO_ASSET_TREE) / "loading.png").string()));
    auto shot = renderer->capture();
    ASSERT_TRUE(shot);
    // Something of the dancer shows in her area, right of the middle.
    int lit = 0;
    // Every tenth pixel is looked at, 50 rows of 54, which makes 2700 points, of which more than
    // 100 must be lit. The mask drops the alpha byte, since opaque black would otherwise count as
    // lit.
    for (int y = 100; y < 600; y += 10)
        for (int x = 560; x < 1100; x += 10) lit += (shot->getPixel32(x, y) & 0xFFFFFF) != 0;
    EXPECT_GT(lit, 100);
    renderer->destroy();
}

}  // namespace
}  // namespace game
