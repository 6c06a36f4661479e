/*
 * Drives the game's frame loop with frames of chosen length and checks how many updates and draws
 * follow, what elapsed time a step gets and in which order signals and services are called. Tables
 * of cases cover rates, time modes and focus loss. For the order tests, recording doubles and
 * signal listeners append names to one shared log, which a test usually clears after start so that
 * it holds just the frames under test. Switches, resets and filters are requested first and
 * checked after a further frame, because the loop applies them at a step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/camera/CameraFrontEnd.h"
#include "engine/camera/VxCamera.h"
#include "engine/camera/VxDrawItems.h"
#include "engine/game/PluginFrontEnd.h"
#include "engine/game/VxSubState.h"
#include "engine/input/VCRFrontEnd.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "platform/runtime/FreedMemory.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundSystem.h"
#include "platform/sound/VirtualSoundBackend.h"

using namespace vx;
using namespace vxtest;

namespace {

// One row of the rate table. Entry i of stepsPerFrame is the count expected for entry i of
// frameMs, so the two lists must have the same length. The name appears in failure messages, while
// the test's own name is built from the index, since GoogleTest accepts no slashes or spaces
// there.
struct StepCase {
    const char* name;
    int updateRate, drawRate;
    std::vector<double> frameMs;
    std::vector<int> stepsPerFrame;
};

class VxGameFixedStepTest : public VxGameTest, public ::testing::WithParamInterface<StepCase> {};

// The counts fit an accumulator that starts one step full and is cut to the cap before steps are
// taken. At 120/60 a step is 8.33 ms and the cap 32.33 ms: 8.33 + 10 = 18.33 gives two steps and
// leaves 1.67, then 11.67 gives one and leaves 3.33, then 503.33 is cut to 32.33 and gives three.
TEST_P(VxGameFixedStepTest, StepsPerFrame) {
    const StepCase& c = GetParam();
    auto state = makeState("A");
    start(state, c.updateRate, c.drawRate);
    ASSERT_EQ(state->updates, 0);
    for (std::size_t i = 0; i < c.frameMs.size(); ++i) {
        int before = state->updates;
        frame(c.frameMs[i]);
        EXPECT_EQ(state->updates - before, c.stepsPerFrame[i]) << c.name << " frame " << i;
        EXPECT_EQ(state->draws, static_cast<int>(i) + 1) << "one draw per frame";
    }
}

INSTANTIATE_TEST_SUITE_P(VxGameRates, VxGameFixedStepTest,
                         ::testing::Values(
                             // Equal rates: the cap is under two steps, so a frame never catches up.
                             StepCase{"60/60", 60, 60, {17, 16, 17, 17, 16, 500, 17}, {1, 1, 1, 1, 1, 1, 1}},
                             StepCase{"120/120 at 60 fps", 120, 120, {17, 16, 17, 500, 17}, {1, 1, 1, 1, 1}},
                             // Faster updates than draws: several steps, at most the cap's worth after a stall.
                             StepCase{"120/60", 120, 60, {10, 10, 500}, {2, 1, 3}},
                             // A frame shorter than the remaining step runs none but still draws.
                             StepCase{"60/60 short frames", 60, 60, {1, 1, 1}, {1, 0, 0}}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// The cap is two draw frames less 1 ms, but never under one update step. At 120 that is 16.67 - 1
// = 15.67 ms. At 500 draws it would be 4 - 1 = 3 ms, below the 8.33 ms step, so the step is used
// instead. Changing the update rate works the cap out again, which is why it ends at 16.67.
TEST_F(VxGameTest, FrameRateSettersSetStepAndCap) {
    start(makeState("A"), 120, 120);
    EXPECT_NEAR(game->_stepMS, 1000.0 / 120, 1e-9);
    EXPECT_NEAR(game->_maxAccumulation, 2000.0 / 120 - 1, 1e-9);
    EXPECT_EQ(stage->frameRate(), 120);
    VxG::set_drawFramerate(500);
    EXPECT_NEAR(game->_maxAccumulation, 1000.0 / 120, 1e-9) << "raised to one step";
    VxG::set_updateFramerate(60);
    EXPECT_NEAR(game->_stepMS, 1000.0 / 60, 1e-9);
    EXPECT_NEAR(game->_maxAccumulation, 1000.0 / 60, 1e-9);
}

// A rate of 0 counts as 1, giving a step of 1000 ms and a cap of 2000 - 1. Negative rates lose
// their sign.
TEST_F(VxGameTest, ZeroOrNegativeRatesStillStep) {
    auto a = makeState("A");
    start(a);
    VxG::set_updateFramerate(0);
    VxG::set_drawFramerate(0);
    EXPECT_EQ(game->_stepMS, 1000);
    EXPECT_EQ(game->_maxAccumulation, 1999);
    VxG::set_updateFramerate(-120);
    VxG::set_drawFramerate(-60);
    EXPECT_EQ(VxG::drawFramerate, 60);
    EXPECT_NEAR(game->_stepMS, 1000.0 / 120, 1e-9);
    int before = a->updates;
    frame(5000);
    // The cap is 2000 / 60 - 1 = 32.33 ms, so three steps of 8.33 ms fit and a fourth, at 33.33,
    // does not.
    EXPECT_EQ(a->updates - before, 3) << "the cap of a 60 fps draw rate bounds the catch-up";
}

// With a fixed timestep a step's elapsed is the step length times timeScale, however long the
// frame was. With a variable one it is the real frame time, held to 0.1 s and then scaled: 250 ms
// at scale 2 gives 0.1 * 2 = 0.2, not 0.5.
struct ElapsedCase {
    bool fixed;
    int rate;
    double timeScale;
    double frameMs;
    double elapsed;
};

class VxGameElapsedTest : public VxGameTest, public ::testing::WithParamInterface<ElapsedCase> {};

TEST_P(VxGameElapsedTest, ElapsedOfAStep) {
    const ElapsedCase& c = GetParam();
    auto state = makeState("A");
    // Using one rate for updates and draws keeps the cap under two steps, so even the 250 ms frame
    // runs a single step and lastElapsed belongs to it.
    start(state, c.rate, c.rate);
    VxG::fixedTimestep = c.fixed;
    VxG::timeScale = c.timeScale;
    frame(c.frameMs);
    ASSERT_EQ(state->updates, 1);
    EXPECT_NEAR(state->lastElapsed, c.elapsed, 1e-9);
    EXPECT_NEAR(VxG::elapsed, c.elapsed, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(VxGameModes, VxGameElapsedTest,
                         ::testing::Values(ElapsedCase{true, 60, 1, 17, 1.0 / 60},
                                           ElapsedCase{true, 60, 0.5, 17, 0.5 / 60},
                                           ElapsedCase{true, 60, 1, 250, 1.0 / 60}, ElapsedCase{false, 60, 1, 250, 0.1},
                                           ElapsedCase{false, 60, 2, 250, 0.2}, ElapsedCase{false, 60, 1, 50, 0.05},
                                           ElapsedCase{false, 120, 1, 17, 0.017}),
                         [](const ::testing::TestParamInfo<ElapsedCase>& info) {
                             const ElapsedCase& c = info.param;
                             // The index keeps the names unique, as GoogleTest requires: two
                             // variable rows share 60 fps and 250 ms. The cast to int keeps a
                             // decimal point out of the name.
                             return std::string(c.fixed ? "fixed" : "variable") + std::to_string(c.rate) + "fps_" +
                                    std::to_string(static_cast<int>(c.frameMs)) + "ms_case" +
                                    std::to_string(info.index);
                         });

// Records the calls the loop makes on the services, in order.
struct Recorder {
    Log log;
};

class RecordingInput : public InputManagerStub {
public:
    explicit RecordingInput(Log log) : log(std::move(log)) {}
    std::string className() const override { return "RecordingInput"; }
    void update() override { log->push_back("input.update"); }
    void reset() override { log->push_back("input.reset"); }
    void onFocus() override { log->push_back("input.onFocus"); }
    void onFocusLost() override { log->push_back("input.onFocusLost"); }
    Log log;
};

// Music whose steps the sound front end runs: logged as the front end's update.
class RecordingMusic : public VxSound {
public:
    // Log is a shared handle, so the copy kept here writes to the same list the test reads.
    explicit RecordingMusic(Log log) : log(std::move(log)) {}
    void update(double elapsed) override {
        log->push_back("sound.update");
        // The base update still runs after the entry is made, so the music goes on behaving as
        // real music. The camera below does the same.
        VxSound::update(elapsed);
    }
    Log log;
};

// Ten seconds of silence-level PCM, enough to stay playing through a test.
std::shared_ptr<platform::Sound> longSound() {
    platform::PcmData pcm;
    pcm.rate = 1000;
    pcm.samples.assign(10000, 0);
    return std::make_shared<platform::Sound>(std::move(pcm));
}

// Plays recording music through VxG::sound on the virtual sound backend.
std::shared_ptr<RecordingMusic> playRecordingMusic(const Log& log) {
    platform::SoundSystem::instance().setBackend(std::make_shared<platform::VirtualSoundBackend>());
    auto music = std::make_shared<RecordingMusic>(log);
    // The recording object takes the music slot before playMusic is called, so that the front
    // end's steps reach its update.
    VxG::sound->music = music;
    VxG::sound->playMusic(longSound());
    return music;
}

class RecordingPlugin : public VxBasic {
public:
    RecordingPlugin(Log log, std::string name) : log(std::move(log)), name(std::move(name)) {}
    std::string className() const override { return name; }
    void update(double) override { log->push_back(name + ".update"); }
    void draw() override { log->push_back(name + ".draw"); }
    Log log;
    std::string name;
};

class RecordingCamera : public VxCamera {
public:
    RecordingCamera(Key key, Log log) : VxCamera(key, 0, 0, 1280, 720), log(std::move(log)) {}
    void update(double elapsed) override {
        log->push_back("camera.update");
        VxCamera::update(elapsed);
    }
    Log log;
};

// Listeners hold their own copy of the log handle and may outlive this call. Each call adds a new
// set, so calling it twice in a test would double the entries. Call it before start to catch the
// start signals, or after start to leave them out.
void logSignals(const Log& log) {
    auto& s = *VxG::signals;
    auto on = [&](VxSignal0& signal, std::string name) { signal.add([log, name] { log->push_back(name); }); };
    on(s.preUpdate, "preUpdate");
    on(s.postUpdate, "postUpdate");
    on(s.preDraw, "preDraw");
    on(s.postDraw, "postDraw");
    on(s.preStateSwitch, "preStateSwitch");
    on(s.postStateSwitch, "postStateSwitch");
    on(s.preGameReset, "preGameReset");
    on(s.postGameReset, "postGameReset");
    on(s.preGameStart, "preGameStart");
    on(s.postGameStart, "postGameStart");
    on(s.focusLost, "focusLost");
    on(s.focusGained, "focusGained");
    s.preStateCreate.add([log](std::shared_ptr<VxState> st) { log->push_back("preStateCreate " + st->className()); });
}

TEST_F(VxGameTest, OrderOfOneStepAndDraw) {
    auto state = makeState("A");
    // The hook must be set before start, because start already creates the state. The camera is
    // replaced there so that its update shows up in the order below.
    state->onCreate = [this] { VxG::cameras->reset(VxCamera::create<RecordingCamera>(log)); };
    start(state);
    VxG::inputs->add(std::make_shared<RecordingInput>(log));
    playRecordingMusic(log);
    VxG::plugins->add(std::make_shared<RecordingPlugin>(log, "plugin"));
    logSignals(log);
    log->clear();

    frame(17);
    EXPECT_EQ(*log, (std::vector<std::string>{"preUpdate", "input.update", "sound.update", "plugin.update", "A.update",
                                              "camera.update", "postUpdate", "preDraw", "plugin.draw", "A.draw",
                                              "postDraw"}));
}

TEST_F(VxGameTest, GameStartSignalsWrapTheFirstCreate) {
    logSignals(log);
    start(makeState("A"));
    EXPECT_EQ(*log, (std::vector<std::string>{"preGameReset", "postGameReset", "preStateSwitch", "preGameStart",
                                              "preStateCreate A", "A.create", "postGameStart", "postStateSwitch"}));
}

TEST_F(VxGameTest, DeferredSwitchHonoursOnlyTheLastRequest) {
    auto a = makeState("A"), b = makeState("B"), c = makeState("C");
    // The request is made inside A's first update, which tests the case of a switch asked for in
    // the middle of a step: A must still finish that step and be drawn.
    a->onUpdate = [&] {
        if (a->updates == 1) {
            VxG::switchState(b);
            VxG::switchState(c);
        }
    };
    start(a);
    logSignals(log);
    log->clear();

    frame(17);
    EXPECT_EQ(*log, (std::vector<std::string>{"preUpdate", "A.update", "postUpdate", "preDraw", "A.draw", "postDraw"}))
        << "the request waits for the next step";
    log->clear();

    frame(17);
    // The switch comes ahead of preUpdate, so A gets no second update and C is created, updated
    // and drawn within one frame.
    EXPECT_EQ(*log, (std::vector<std::string>{"preStateSwitch", "A.destroy", "preStateCreate C", "C.create",
                                              "postStateSwitch", "preUpdate", "C.update", "postUpdate", "preDraw",
                                              "C.draw", "postDraw"}));
    EXPECT_TRUE(b->exists) << "B was never created nor destroyed";
    EXPECT_EQ(VxG::get_state(), c);
}

TEST_F(VxGameTest, RequestDuringCreateWaitsForTheNextStep) {
    auto a = makeState("A"), b = makeState("B"), c = makeState("C");
    b->onCreate = [&] { VxG::switchState(c); };
    start(a);
    VxG::switchState(b);
    frame(17);
    EXPECT_EQ(VxG::get_state(), b);
    // B's own request does not cut its frame short: it gets one update before C replaces it.
    EXPECT_EQ(b->updates, 1);
    frame(17);
    EXPECT_EQ(VxG::get_state(), c);
}

class VetoState : public LoggingState {
public:
    using LoggingState::LoggingState;
    bool switchTo(const std::shared_ptr<VxState>&) override { return false; }
};

TEST_F(VxGameTest, VetoedSwitchRecordsNothing) {
    auto a = std::make_shared<VetoState>(log, "A");
    start(a);
    VxG::switchState(makeState("B"));
    // With no switch pending, the requested state is the current one, so finding A here means that
    // the veto left nothing to act on.
    EXPECT_EQ(game->_requestedState, a);
}

TEST_F(VxGameTest, InactiveScreenHoldsUpdatesAndSwitches_InvisibleHoldsDraws) {
    auto a = makeState("A");
    start(a);
    a->set_active(false);
    VxG::switchState(makeState("B"));
    frame(17);
    EXPECT_EQ(a->updates, 0);
    EXPECT_EQ(VxG::get_state(), a) << "the pending switch waits";
    // Drawing does not depend on the active flag, so the frame that held the update still drew
    // once. Hiding the screen then keeps the count at 1.
    EXPECT_EQ(a->draws, 1);
    a->set_visible(false);
    frame(17);
    EXPECT_EQ(a->draws, 1);
}

TEST_F(VxGameTest, ResetGameStartsAFreshInitialScreen) {
    int made = 0;
    // The game is built by hand because the reset needs a factory that makes a new screen each
    // time. The counter names them S0 and S1, so the log can tell the old screen from the new one.
    game = VxGame::make(
        *stage, 0, 0, [&] { return makeState("S" + std::to_string(made++)); }, 1, 60, 60, true);
    stage->addChild(game);
    frame(17);
    auto first = VxG::get_state();
    // A value other than the default, so that the check after the reset can tell that the globals
    // were set back.
    VxG::timeScale = 3;
    logSignals(log);
    log->clear();
    VxG::resetGame();
    frame(17);
    EXPECT_EQ(VxG::timeScale, 1) << "VxG.reset ran";
    EXPECT_NE(VxG::get_state(), first);
    EXPECT_FALSE(first->exists);
    // The comparison stops after the first eight entries, which cover the reset and the new
    // screen's creation. The end of the switch and the frame's ordinary step follow them in the
    // log.
    EXPECT_EQ(std::vector<std::string>(log->begin(), log->begin() + 8),
              (std::vector<std::string>{"preGameReset", "postGameReset", "preStateSwitch", "S0.destroy", "preGameStart",
                                        "preStateCreate S1", "S1.create", "postGameStart"}));
}

// Stage rate and step count expected while the focus is away. With auto pause the stage drops to
// 10 and five frames give no step. Without it the rate stays 60 and each 100 ms frame, cut to the
// cap, gives one step, five in all.
struct FocusCase {
    bool autoPause;
    int stepsWhileUnfocused;
    double rateWhileUnfocused;
};

class VxGameFocusTest : public VxGameTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(VxGameFocusTest, FocusLossPausesOnlyWithAutoPause) {
    const FocusCase& c = GetParam();
    auto a = makeState("A");
    start(a);
    VxG::autoPause = c.autoPause;
    VxG::inputs->add(std::make_shared<RecordingInput>(log));
    auto music = playRecordingMusic(log);
    logSignals(log);
    log->clear();

    // The focus change takes effect inside this call, so the music and the stage rate can be
    // checked before another frame runs.
    stage->setActive(false);
    EXPECT_EQ(music->get_playing(), !c.autoPause) << "the music pauses with the game";
    EXPECT_EQ(stage->frameRate(), c.rateWhileUnfocused);
    int before = a->updates, drawsBefore = a->draws;
    for (int i = 0; i < 5; ++i) frame(100);
    EXPECT_EQ(a->updates - before, c.stepsWhileUnfocused);
    EXPECT_EQ(a->draws - drawsBefore, c.stepsWhileUnfocused);

    stage->setActive(true);
    EXPECT_EQ(stage->frameRate(), 60);
    before = a->updates;
    frame(17);
    // The five unfocused frames add up to 500 ms. With auto pause none of it may be made up for
    // now, so one 17 ms frame must give one step.
    EXPECT_EQ(a->updates - before, 1) << "no catch-up after focus returns";
    EXPECT_TRUE(music->get_playing());

    if (c.autoPause)
        EXPECT_EQ(*log, (std::vector<std::string>{"focusLost", "input.onFocusLost", "focusGained", "input.onFocus",
                                                  "preUpdate", "input.update", "sound.update", "A.update", "postUpdate",
                                                  "preDraw", "A.draw", "postDraw"}));
    else {
        // Here the frames in between fill the log, so the test looks for single entries instead of
        // a whole list. The signals fire in both modes, but the inputs hear of the loss just when
        // the game pauses.
        EXPECT_EQ(log->front(), "focusLost");
        EXPECT_NE(std::find(log->begin(), log->end(), "focusGained"), log->end());
        EXPECT_EQ(std::find(log->begin(), log->end(), "input.onFocusLost"), log->end());
    }
}

INSTANTIATE_TEST_SUITE_P(VxGameAutoPause, VxGameFocusTest,
                         ::testing::Values(FocusCase{true, 0, 10}, FocusCase{false, 5, 60}),
                         [](const ::testing::TestParamInfo<FocusCase>& info) {
                             return std::string(info.param.autoPause ? "autoPause" : "noAutoPause");
                         });

TEST_F(VxGameTest, PausedReplayHoldsFramesUnlessStepOrSwitch) {
    auto a = makeState("A");
    start(a);
    VxG::vcr->pause();
    frame(17);
    EXPECT_EQ(a->updates, 0);
    EXPECT_EQ(a->draws, 0);
    // The request lets a single frame through the pause and is used up by it, so the flag must be
    // down again afterwards.
    VxG::vcr->stepRequested = true;
    frame(17);
    EXPECT_EQ(a->updates, 1);
    EXPECT_FALSE(VxG::vcr->stepRequested);
    auto b = makeState("B");
    VxG::switchState(b);
    frame(17);
    EXPECT_EQ(VxG::get_state(), b) << "a pending switch still happens";
}

TEST_F(VxGameTest, FiltersApplyAfterTheNextStep) {
    start(makeState("A"));
    platform::FilterList filters{std::make_shared<platform::BitmapFilter>(
        std::make_shared<platform::Shader>("void main(void) {}", "void main(void) {}"))};
    game->setFilters(filters);
    // setFilters stores the list without showing it. The frame copies it to the visible list, and
    // with filtersEnabled off the next frame empties that list again.
    EXPECT_TRUE(game->filters().empty());
    frame(17);
    EXPECT_EQ(game->filters(), filters);
    game->filtersEnabled = false;
    frame(17);
    EXPECT_TRUE(game->filters().empty());
}

TEST_F(VxGameTest, ResizeReachesScreenCamerasAndSignal) {
    struct Sized : LoggingState {
        using LoggingState::LoggingState;
        void onResize(int w, int h) override {
            log->push_back("onResize " + std::to_string(w) + "x" + std::to_string(h));
        }
    };
    start(std::make_shared<Sized>(log, "A"));
    VxG::signals->gameResized.add(
        [this](int w, int h) { log->push_back("gameResized " + std::to_string(w) + "x" + std::to_string(h)); });
    log->clear();
    stage->resize(800, 600);
    // No frame is needed: the resize reaches the screen first and the signal's listeners after it,
    // within the call.
    EXPECT_EQ(*log, (std::vector<std::string>{"onResize 800x600", "gameResized 800x600"}));
}

}  // namespace

TEST_F(VxGameTest, DrawCallsCountOneFrameInTileMode) {
    auto a = makeState("A");
    start(a);
    VxG::renderTile = true;
    VxG::renderBlit = false;
    // The 5 stands in for a stale count. The preDraw listener must still see it, and the reset
    // must come after that, so the frame ends at 0, as this screen draws no items.
    VxDrawBaseItem::drawCalls = 5;  // left from an earlier frame
    VxG::signals->preDraw.add([] { EXPECT_EQ(VxDrawBaseItem::drawCalls, 5) << "reset after preDraw"; });
    frame(17);
    EXPECT_EQ(a->draws, 1);
    EXPECT_EQ(VxDrawBaseItem::drawCalls, 0);
}

namespace {

// The renderer lets go of what it kept for the old screen (its textures) before the new
// screen loads its own, so the two screens' graphics are never held at once.
TEST_F(VxGameTest, TheRendererReleasesBetweenTheOldScreenAndTheNewOnesCreation) {
    auto a = makeState("A"), b = makeState("B");
    // A weak pointer lets the release callback report whether the old screen still exists without
    // keeping it alive.
    std::weak_ptr<LoggingState> old = a;
    std::vector<std::string> releases;
    platform::setRendererRelease([&] { releases.push_back(old.expired() ? "old gone" : "old alive"); });
    b->onCreate = [&] { releases.push_back("B.create"); };
    // Not the first screen, which the game keeps to start again from.
    start(makeState("First"));
    VxG::switchState(a);
    frame(17);
    // The test's own reference has to go, or the old screen could not expire when the game drops
    // it. The log is then cleared of what the switch to A released.
    a.reset();
    releases.clear();
    VxG::switchState(b);
    frame(17);
    // The callback refers to this test's locals, so it is removed before the checks, where a
    // failed ASSERT would leave the function early.
    platform::setRendererRelease(nullptr);
    ASSERT_FALSE(releases.empty());
    EXPECT_EQ(releases.front(), "old gone");
    // Position 1 means that exactly one release came before B's creation. Later releases are not
    // restricted.
    EXPECT_EQ(std::find(releases.begin(), releases.end(), "B.create") - releases.begin(), 1)
        << "released once before the creation";
}

}  // namespace
